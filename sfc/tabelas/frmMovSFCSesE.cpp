/*
 * Takes a file name from the user and has ExportaTemposPreparo write the company's setup times to
 * it. The constructor leaves the generate button off and hands it, with the name box, to the
 * shared file-name helper. A run switches the button off again, then reports one of three
 * outcomes: no rows, a file made, or an error. Clearing brings the form back to its opening state.
 */
#include "sfc/tabelas/frmMovSFCSesE.h"

#include "common/formas/EscolhaArquivo.h"
#include "common/quadro/Ampulheta.h"
#include "common/quadro/CamposConsulta.h"
#include "common/sessao/MostraErro.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"
#include "sfc/tabelas/TemposPreparo.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

plat::PedidoArquivo PedidoNome(const QString& titulo)
{
    plat::PedidoArquivo p;
    p.titulo = titulo;
    // Two label and pattern pairs in one string, so filtroInicial 2, counted from 1, is the *.txt
    // pair.
    p.filtro = u"Todos os Arquivos (*.*)|*.*|Arquivos Texto"_s + u"(*.txt)|*.txt"_s;
    p.filtroInicial = 2;
    p.grava = true;
    return p;
}

} // namespace

frmMovSFCSesE::frmMovSFCSesE(Contexto& c, QWidget* pai)
    : FormBase(c, u"frmMovSFCSesE"_s, u"Gera Arquivo de Tempos de Preparo entre Produtos"_s, pai)
{
    txtArqLog = new QLineEdit(this);
    txtArqLog->setObjectName(u"txtArqLog"_s);
    txtArqLog->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('X')) * 50);
    cmdIncluir = criaBotao(u"&Gera Arquivo"_s, u"cmdIncluir"_s);
    cmdIncluir->setToolTip(u"Gera Arquivo de Tempos de Preparo entre Produtos conforme parâmetros informados"_s);
    cmdLimpar = criaBotao(u"&Limpar"_s, u"cmdLimpar"_s);
    cmdFim = criaBotao(u"&Fim"_s, u"cmdFim"_s);
    cmdFim->setToolTip(u"Terminar a execução do programa"_s);

    auto* lay = new QVBoxLayout(this);
    auto* nome = new QHBoxLayout;
    auto* lblArquivo = new QLabel(u"Nome do Arquivo"_s, this);
    lblArquivo->setObjectName(u"lblArquivo"_s);
    nome->addWidget(lblArquivo);
    nome->addWidget(txtArqLog, 1);
    lay->addLayout(nome);
    poeDicaEBotoes(lay, {cmdIncluir, cmdLimpar, cmdFim});

    cmdIncluir->setEnabled(false);
    campo(txtArqLog, u"Clique duas vezes informar nome e local do arquivo onde deverá ser gerada a informação."_s);
    // The request is built in the lambda at each call, so the dialog takes the window title of
    // that moment.
    LigaNomeArquivo(txtArqLog, cmdIncluir, [this] { return PedidoNome(windowTitle()); });
    connect(cmdIncluir, &QPushButton::clicked, this, &frmMovSFCSesE::cmdIncluir_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovSFCSesE::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &FormBase::fecha);
}

void frmMovSFCSesE::escolheArquivo() { EscolheNomeArquivo(txtArqLog, cmdIncluir, PedidoNome(windowTitle())); }

void frmMovSFCSesE::keyPressEvent(QKeyEvent* e)
{
    // F2 is accepted and does nothing here; passed on, it would reach the key handling of
    // FormBase.
    if (e->key() == Qt::Key_F2) {
        e->accept();
        return;
    }
    FormBase::keyPressEvent(e);
}

void frmMovSFCSesE::cmdIncluir_Click()
{
    QString gerado;
    if (linhaDica())
        linhaDica()->clear(); // no word of an earlier file stays
    {
        TravaLimparFim trava(this);
        // Nothing in this method switches the button back on, whatever the outcome: a further run
        // has to wait for the name helper to enable it.
        cmdIncluir->setEnabled(false);
        try {
            int linhas = 0;
            {
                // The inner block ends the wait cursor before any message box opens; an exception
                // leaves the block too, so the catch branches also run without it.
                Ampulheta a;
                linhas = sfc::ExportaTemposPreparo(ctx(), txtArqLog->text());
            }
            if (linhas == 0)
                adverte(kMsgSemTemposPreparo, plat::Icone::Nenhum);
            else
                gerado = txtArqLog->text();
        } catch (const plat::Erro& e) {
            if (e.numero() == plat::ErroRegistroBloqueado) {
                adverte(kMsgRegistroBloqueado);
            } else if (e.numero() == plat::ErroArquivo) {
                // A file that cannot be written: said, and another name can be chosen.
                MostraErro(ctx(), e, u"Erro gerando arquivo "_s + txtArqLog->text());
            } else if (ErroEncerra(this, e)) {
                // When ErroEncerra returns true the method stops at once, without the focus and
                // hint steps below.
                return;
            }
        }
    }
    foca({txtArqLog});
    // Where the file went, in the hint line (over the hint of the box that took the focus).
    if (!gerado.isEmpty() && linhaDica())
        linhaDica()->setText(u"Arquivo gerado: "_s + gerado);
}

void frmMovSFCSesE::cmdLimpar_Click()
{
    // Switched off together with the emptied box, so no run can start without a name.
    cmdIncluir->setEnabled(false);
    txtArqLog->clear();
    foca({txtArqLog});
}

} // namespace qor
