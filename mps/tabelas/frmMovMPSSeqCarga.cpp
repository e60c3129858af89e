/*
 * Builds a dialog for one fixed subcentre and turns its fields into a single load request. The
 * constructor creates the widgets, lays them out and wires the checks, the F2 lookup and the two
 * buttons. The confirm handler normalises the product range, copies the screen state into a Carga,
 * hands it to CarregaSequencia and reports the outcome. Both the field checks and the handler go
 * through ajustaProduto, so the range has one form whichever path it takes.
 */
#include "mps/tabelas/frmMovMPSSeqCarga.h"

#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "common/formas/frmBuscaItem.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/Ampulheta.h"
#include "common/quadro/CamposConsulta.h"
#include "mps/tabelas/ModSequencia.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace Q = sequencia;

frmMovMPSSeqCarga::frmMovMPSSeqCarga(Contexto& c, const QString& subcentro, const QString& descricao, QWidget* pai)
    : FormBase(c, u"frmMovMPSSeqCarga"_s, u"Inclusão de sequência de produção por Subcentro"_s, pai)
{
    // Filled by the caller and disabled, as the load reads the subcentre back from this box.
    txtSubCentro = CriaCaixaTexto(this, u"txtSubCentro"_s, Q::kLargSubcentro, subcentro);
    txtSubCentro->setEnabled(false);
    txtDescricaoSubCentro = new QLabel(descricao, this);
    txtDescricaoSubCentro->setObjectName(u"txtDescriçãoSubCentro"_s);
    txtDescricaoSubCentro->setFrameShape(QFrame::Panel);
    txtDescricaoSubCentro->setFrameShadow(QFrame::Sunken);
    txtDescricaoSubCentro->setMinimumWidth(fontMetrics().horizontalAdvance(QString(30, QLatin1Char('W'))));

    auto* origem = new QGroupBox(u"Origem"_s, this);
    origem->setObjectName(u"frmOpcao"_s);
    auto* lo = new QVBoxLayout(origem);
    OptTipo[0] = new QRadioButton(u"Folha de Operação da Produção"_s, origem);
    OptTipo[1] = new QRadioButton(u"Folha de Operação da Engenharia"_s, origem);
    OptTipo[0]->setObjectName(u"OptTipo0"_s);
    OptTipo[1]->setObjectName(u"OptTipo1"_s);
    OptTipo[0]->setChecked(true);
    chkOPEncerrada = new QCheckBox(u"Considera OPs Encerradas"_s, origem);
    chkOPEncerrada->setObjectName(u"chkOPEncerrada"_s);
    chkOPEncerrada->setChecked(true);
    lo->addWidget(OptTipo[0]);
    lo->addWidget(OptTipo[1]);
    lo->addWidget(chkOPEncerrada);

    txtProdutoInicial = CriaCaixaTexto(this, u"txtProdutoInicial"_s, Q::kLargProduto);
    // The first product starts empty and the last one as a run of Z, so an untouched range is
    // meant to be wide.
    txtProdutoFinal = CriaCaixaTexto(this, u"txtProdutoFinal"_s, Q::kLargProduto,
                                     u"ZZZZZZZZZZZZZZZZ"_s);
    chkLimpa = new QCheckBox(u"Substitui as informações existentes"_s, this);
    chkLimpa->setObjectName(u"chkLimpa"_s);
    cmdConfirma = criaBotao(u"&Confirma"_s, u"cmdConfirma"_s);
    cmdFim = criaBotao(u"&Fim"_s, u"cmdFim"_s);

    auto* g = new QGridLayout;
    auto* lblSub = new QLabel(u"Subcentro"_s, this);
    lblSub->setObjectName(u"lblCommodityCode"_s);
    g->addWidget(lblSub, 0, 0);
    g->addWidget(txtSubCentro, 0, 1, Qt::AlignLeft);
    g->addWidget(txtDescricaoSubCentro, 0, 2, Qt::AlignLeft);
    g->addWidget(origem, 1, 0, 1, 3);
    auto* l1 = new QLabel(u"Produto Inicial"_s, this);
    l1->setObjectName(u"Label1"_s);
    auto* l2 = new QLabel(u"Produto Final"_s, this);
    l2->setObjectName(u"Label2"_s);
    g->addWidget(l1, 2, 0);
    g->addWidget(txtProdutoInicial, 2, 1, Qt::AlignLeft);
    g->addWidget(l2, 3, 0);
    g->addWidget(txtProdutoFinal, 3, 1, Qt::AlignLeft);
    g->addWidget(chkLimpa, 4, 0, 1, 3);
    g->setColumnStretch(3, 1);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(g);
    raiz->addStretch(1);
    poeDicaEBotoes(raiz, {cmdConfirma, cmdFim});

    campo(txtProdutoInicial, u"Informe o código do Produto inicial. F2 - Consulta Produtos"_s,
          [this] { return ajustaProduto(txtProdutoInicial); });
    campo(txtProdutoFinal, u"Informe o código do Produto final. F2 - Consulta Produtos"_s,
          [this] { return ajustaProduto(txtProdutoFinal); });
    // The lambda captures e by value because the loop variable is gone by the time the key is
    // pressed. Focus returns to the same field after the lookup.
    for (QLineEdit* e : {txtProdutoInicial, txtProdutoFinal})
        LigaTecla(e, Qt::Key_F2, [this, e] {
            foca({e});
            AbreBuscaItem(ctx(), this, true, {{ParSeqProd, 0}, {ParFO, 0}});
            foca({e});
        });
    connect(cmdConfirma, &QPushButton::clicked, this, &frmMovMPSSeqCarga::cmdConfirma_Click);
    connect(cmdFim, &QPushButton::clicked, this, &FormBase::fecha);
    // Each widget is chained to the next one, so eight entries make seven setTabOrder calls. A new
    // input has to be added here to get its place in the order.
    QWidget* ordem[] = {OptTipo[0], OptTipo[1], chkOPEncerrada, txtProdutoInicial, txtProdutoFinal, chkLimpa, cmdConfirma, cmdFim};
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    // Wide enough for the caption with the user, the company and the time.
    resize(fontMetrics().horizontalAdvance(QString(112, QLatin1Char('x'))), sizeHint().height());
    defineMolduraFixa(true);
}

// Replaces each apostrophe with a space before padding to the product width, so AB'1 becomes AB 1
// plus whatever Pad adds. It returns true in every case, so as a field check it adjusts the text
// but never rejects it.
bool frmMovMPSSeqCarga::ajustaProduto(QLineEdit* e)
{
    e->setText(Pad(e->text().replace(QLatin1Char('\''), QLatin1Char(' ')), Q::kLargProduto));
    return true;
}

void frmMovMPSSeqCarga::cmdConfirma_Click()
{
    // Declared outside the block so that the result outlives the Ampulheta, which ends before the
    // messages below are shown.
    Q::ResultadoCarga r;
    {
        Ampulheta a;
        // Both buttons stay disabled while the load runs, so every way out has to enable them
        // again, the early return in the catch included.
        cmdConfirma->setEnabled(false);
        cmdFim->setEnabled(false);
        // Repeated here so that the load gets adjusted codes even if a field's own check has not
        // run.
        ajustaProduto(txtProdutoInicial);
        ajustaProduto(txtProdutoFinal);
        Q::Carga k;
        k.subcentro = txtSubCentro->text();
        k.daProducao = OptTipo[0]->isChecked();
        k.encerradas = chkOPEncerrada->isChecked();
        k.produtoInicial = txtProdutoInicial->text();
        k.produtoFinal = txtProdutoFinal->text();
        k.substitui = chkLimpa->isChecked();
        try {
            r = Q::CarregaSequencia(ctx(), k);
        } catch (const plat::Erro& e) {
            // When the load throws, r was never assigned and keeps its initial values. The two
            // expected errors only add a message and go on to the common ending;
            // ErroSemRegistroAtual passes without one.
            if (ErroExclusaoRecusada(e)) {
                r.mensagem = Q::kMsgComRegistros;
            } else if (e.numero() == plat::ErroRegistroBloqueado) {
                r.mensagem = Q::kMsgBloqueado;
            } else if (e.numero() != plat::ErroSemRegistroAtual) {
                // Any other error ends here through ErroEncerra, skipping the common ending, hence
                // the separate enabling of the buttons.
                cmdConfirma->setEnabled(true);
                cmdFim->setEnabled(true);
                ErroEncerra(this, e);
                return;
            }
        }
    }
    cmdConfirma->setEnabled(true);
    cmdFim->setEnabled(true);
    // An empty result shows just its own message and puts the focus on the first product, ready
    // for another range.
    if (r.vazia) {
        adverte(r.mensagem);
        foca({txtProdutoInicial});
        return;
    }
    // One warning however many rows were locked: with bloqueados at 3 it appears once, and the
    // load's own message, if there is one, follows it.
    if (r.bloqueados > 0)
        adverte(Q::kMsgBloqueado);
    if (!r.mensagem.isEmpty())
        adverte(r.mensagem, plat::Icone::Nenhum);
}

} // namespace qor
