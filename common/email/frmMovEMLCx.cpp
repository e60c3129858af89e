/*
 * Lets the user gather addresses for the compose form from a grid of users, one grid row per query
 * row. The constructor builds the widgets and fills the grid at once, so the sender must already
 * have been read by the compose form. Each user row carries its address in a record, which
 * escolhe() reads when one of the three list buttons is pressed. An accepted close sends the lists
 * back a single time through devolve(). The compose form is held by a QPointer, so it may be
 * destroyed first.
 */
#include "common/email/frmMovEMLCx.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/email/frmMovEMLEn.h"
#include "common/quadro/CamposConsulta.h"
#include "common/quadro/Grade.h"
#include "common/quadro/GradeUtil.h"
#include "platform/Db.h"
#include "platform/Erro.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

namespace {
QString N(const char* t) { return QString::fromUtf8(t); }
// The record of a listed user: the address a choice appends.
const QString kEndereco = N("Endereco");
}

frmMovEMLCx::frmMovEMLCx(Contexto& c, frmMovEMLEn* envio, QWidget* pai)
    : FormBase(c, N("frmMovEMLCx"), N("Catalogo de Endereços"), pai), envio_(envio)
{
    resize(760, 520);
    setWindowTitle(N("Catalogo de Endereços"));
    grade_ = new Grade(this);
    grade_->setObjectName(N("grdconsulta"));
    grade_->setToolTip(N("E-mails de usuários, selecione a coluna para ordenação. F2-Copia seleção"));
    auto lista = [this](const char* nome) {
        auto* e = new QPlainTextEdit(this);
        e->setObjectName(N(nome));
        e->setTabChangesFocus(true);
        e->setMaximumHeight(60);
        return e;
    };
    txtPara = lista("txtPara");
    txtCC = lista("txtCC");
    txtCCo = lista("txtCCo");
    cmdPara = criaBotao(N("&Para >"), N("cmdPara"));
    cmdCC = criaBotao(N("&Cc >"), N("cmdCC"));
    cmdCCo = criaBotao(N("Cc&o >"), N("cmdCCo"));
    cmdLimpar = criaBotao(N("&Limpar"), N("cmdLimpar"));
    cmdFim = criaBotao(N("&Voltar"), N("cmdFim"));
    cmdLimpar->setToolTip(N("Cancelar a operação em andamento"));
    cmdFim->setToolTip(N("Terminar a execução do programa"));
    auto* g = new QGridLayout;
    g->addWidget(cmdPara, 0, 0, Qt::AlignTop);
    g->addWidget(txtPara, 0, 1);
    g->addWidget(cmdCC, 1, 0, Qt::AlignTop);
    g->addWidget(txtCC, 1, 1);
    g->addWidget(cmdCCo, 2, 0, Qt::AlignTop);
    g->addWidget(txtCCo, 2, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cmdLimpar);
    botoes->addWidget(cmdFim);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(grade_, 1);
    raiz->addLayout(g);
    raiz->addWidget(criaLinhaDica());
    raiz->addLayout(botoes);
    campo(txtPara, QString());
    campo(txtCC, QString());
    campo(txtCCo, QString());
    connect(cmdPara, &QPushButton::clicked, this, [this] { escolhe(txtPara); });
    connect(cmdCC, &QPushButton::clicked, this, [this] { escolhe(txtCC); });
    connect(cmdCCo, &QPushButton::clicked, this, [this] { escolhe(txtCCo); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] {
        txtPara->clear();
        txtCC->clear();
        txtCCo->clear();
    });
    connect(cmdFim, &QPushButton::clicked, this, &FormBase::fecha);
    // The direction is shared by both columns: the first click sorts with false and the second
    // with true, even if it falls on the other column.
    connect(grade_, &Grade::cliqueCabecalho, this, [this](int col) {
        grade_->ordena(col, alterna_);
        alterna_ = !alterna_;
    });
    // Comes last because it uses the grid and the three list buttons created above.
    carregaCatalogo();
}

// The grid and the list buttons are off while the rows load. The buttons come back only if at
// least one user was listed.
void frmMovEMLCx::carregaCatalogo()
{
    for (QPushButton* b : {cmdPara, cmdCC, cmdCCo})
        b->setEnabled(false);
    Grade& g = *grade_;
    g.setEnabled(false);
    // Leaves just the heading row, so the first row added gets index 1.
    g.setLinhas(1);
    g.setColunas(2);
    g.setFormato(N("<Nome|<Endereço"));
    bool algum = false;
    try {
        // With no compose form, or with a blank sender address, the query is not run and the grid
        // gets the "Sem Contatos" row.
        if (envio_ && !envio_->xUsuario().trimmed().isEmpty()) {
            // Every user with an address (a blank one, stored padded or empty, is none).
            auto rs = ctx().bd().consulta(N(" SELECT AMATR_NOME, AMATR_EMAIL FROM GRLAMATR "
                                            " WHERE AMATR_EMAIL IS NOT NULL AND RTRIM(AMATR_EMAIL) <> '' "));
            for (; !rs.eof(); rs.proximo()) {
                g.adicionaLinha({rs.texto(0), rs.texto(1)});
                const int l = g.linhas() - 1;
                // The address is kept in the row's record, so a choice does not depend on the text
                // shown in the cell.
                g.defineRegistro(l, Registro{{kEndereco, rs.texto(1)}});
                AjustaCelula(g, l, 0, AlinEsquerda, SemBrancosFim(rs.texto(0)));
                AjustaCelula(g, l, 1, AlinEsquerda, SemBrancosFim(rs.texto(1)));
                algum = true;
            }
        }
    } catch (const plat::Erro& e) {
        // When ErroEncerra() returns true the method stops here, with the grid and the buttons
        // still off. Otherwise it goes on with the rows read before the error.
        if (ErroEncerra(this, e))
            return;
    }
    if (!algum) {
        // This row gets no record and the buttons stay off, so it cannot be chosen as an address.
        g.adicionaLinha({N("Sem Contatos"), QString()});
        AjustaCelula(g, 1, 0, AlinEsquerda, N("Sem Contatos"));
    } else {
        for (QPushButton* b : {cmdPara, cmdCC, cmdCCo})
            b->setEnabled(true);
    }
    g.setLinhasFixas(1);
    g.setColunasFixas(1);
    // Row 1 exists in either case: it is the first user or the "Sem Contatos" row.
    g.setCelulaAtual(1, 0);
    // Widens the address column to fill the space left. With a grid of 9000 and columns of 2000
    // and 3000, the usable width is 8600 and column 1 becomes 6600. Columns that already fill the
    // width are left alone.
    const int util = g.larguraTwips() - 400;
    if (g.largura(0) + g.largura(1) < util)
        g.setLargura(1, util - g.largura(0));
    g.setEnabled(true);
    g.show();
}

void frmMovEMLCx::escolhe(QPlainTextEdit* lista)
{
    // A selected row wins over the current one; row 0 is the heading and is never taken.
    const int l = grade_->linhaSel() > 0 ? grade_->linhaSel() : grade_->linha();
    if (l <= 0)
        return;
    const QString endereco = grade_->registro(l).aparado(kEndereco);
    if (endereco.isEmpty())
        return;
    const QString atual = lista->toPlainText();
    // A list holding "A" becomes "A;B" when B is chosen. A list with only blanks is replaced, so
    // it does not start with a separator.
    lista->setPlainText(atual.trimmed().isEmpty() ? endereco : atual + QLatin1Char(';') + endereco);
}

void frmMovEMLCx::devolve()
{
    if (devolvido_)
        return;
    // Set before the call, so another close event, even one raised during the call, does not hand
    // the lists back again.
    devolvido_ = true;
    if (envio_)
        envio_->retornoCatalogo(txtPara->toPlainText(), txtCC->toPlainText(), txtCCo->toPlainText());
}

void frmMovEMLCx::closeEvent(QCloseEvent* e)
{
    // The base class handles the event first. If it leaves the close refused, the window stays
    // open and nothing is handed back yet.
    FormBase::closeEvent(e);
    if (e->isAccepted())
        devolve();
}

} // namespace qor
