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

namespace qor {

namespace Q = sequencia;

frmMovMPSSeqCarga::frmMovMPSSeqCarga(Contexto& c, const QString& subcentro, const QString& descricao, QWidget* pai)
    : FormBase(c, QStringLiteral("frmMovMPSSeqCarga"), QStringLiteral("Inclusão de sequência de produção por Subcentro"), pai)
{
    txtSubCentro = CriaCaixaTexto(this, QStringLiteral("txtSubCentro"), Q::kLargSubcentro, subcentro);
    txtSubCentro->setEnabled(false);
    txtDescricaoSubCentro = new QLabel(descricao, this);
    txtDescricaoSubCentro->setObjectName(QStringLiteral("txtDescriçãoSubCentro"));
    txtDescricaoSubCentro->setFrameShape(QFrame::Panel);
    txtDescricaoSubCentro->setFrameShadow(QFrame::Sunken);
    txtDescricaoSubCentro->setMinimumWidth(fontMetrics().horizontalAdvance(QString(30, QLatin1Char('W'))));

    auto* origem = new QGroupBox(QStringLiteral("Origem"), this);
    origem->setObjectName(QStringLiteral("frmOpcao"));
    auto* lo = new QVBoxLayout(origem);
    OptTipo[0] = new QRadioButton(QStringLiteral("Folha de Operação da Produção"), origem);
    OptTipo[1] = new QRadioButton(QStringLiteral("Folha de Operação da Engenharia"), origem);
    OptTipo[0]->setObjectName(QStringLiteral("OptTipo0"));
    OptTipo[1]->setObjectName(QStringLiteral("OptTipo1"));
    OptTipo[0]->setChecked(true);
    chkOPEncerrada = new QCheckBox(QStringLiteral("Considera OPs Encerradas"), origem);
    chkOPEncerrada->setObjectName(QStringLiteral("chkOPEncerrada"));
    chkOPEncerrada->setChecked(true);
    lo->addWidget(OptTipo[0]);
    lo->addWidget(OptTipo[1]);
    lo->addWidget(chkOPEncerrada);

    txtProdutoInicial = CriaCaixaTexto(this, QStringLiteral("txtProdutoInicial"), Q::kLargProduto);
    txtProdutoFinal = CriaCaixaTexto(this, QStringLiteral("txtProdutoFinal"), Q::kLargProduto,
                                     QStringLiteral("ZZZZZZZZZZZZZZZZ"));
    chkLimpa = new QCheckBox(QStringLiteral("Substitui as informações existentes"), this);
    chkLimpa->setObjectName(QStringLiteral("chkLimpa"));
    cmdConfirma = criaBotao(QStringLiteral("&Confirma"), QStringLiteral("cmdConfirma"));
    cmdFim = criaBotao(QStringLiteral("&Fim"), QStringLiteral("cmdFim"));

    auto* g = new QGridLayout;
    auto* lblSub = new QLabel(QStringLiteral("Subcentro"), this);
    lblSub->setObjectName(QStringLiteral("lblCommodityCode"));
    g->addWidget(lblSub, 0, 0);
    g->addWidget(txtSubCentro, 0, 1, Qt::AlignLeft);
    g->addWidget(txtDescricaoSubCentro, 0, 2, Qt::AlignLeft);
    g->addWidget(origem, 1, 0, 1, 3);
    auto* l1 = new QLabel(QStringLiteral("Produto Inicial"), this);
    l1->setObjectName(QStringLiteral("Label1"));
    auto* l2 = new QLabel(QStringLiteral("Produto Final"), this);
    l2->setObjectName(QStringLiteral("Label2"));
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

    campo(txtProdutoInicial, QStringLiteral("Informe o código do Produto inicial. F2 - Consulta Produtos"),
          [this] { return ajustaProduto(txtProdutoInicial); });
    campo(txtProdutoFinal, QStringLiteral("Informe o código do Produto final. F2 - Consulta Produtos"),
          [this] { return ajustaProduto(txtProdutoFinal); });
    for (QLineEdit* e : {txtProdutoInicial, txtProdutoFinal})
        LigaTecla(e, Qt::Key_F2, [this, e] {
            e->setFocus();
            AbreBuscaItem(ctx(), this, true, {{ParSeqProd, 0}, {ParFO, 0}});
            e->setFocus();
        });
    connect(cmdConfirma, &QPushButton::clicked, this, &frmMovMPSSeqCarga::cmdConfirma_Click);
    connect(cmdFim, &QPushButton::clicked, this, &FormBase::fecha);
    QWidget* ordem[] = {OptTipo[0], OptTipo[1], chkOPEncerrada, txtProdutoInicial, txtProdutoFinal, chkLimpa, cmdConfirma, cmdFim};
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    // Wide enough for the caption with the user, the company and the time.
    resize(fontMetrics().horizontalAdvance(QString(112, QLatin1Char('x'))), sizeHint().height());
    defineMolduraFixa(true);
}

bool frmMovMPSSeqCarga::ajustaProduto(QLineEdit* e)
{
    e->setText(Pad(e->text().replace(QLatin1Char('\''), QLatin1Char(' ')), Q::kLargProduto));
    return true;
}

void frmMovMPSSeqCarga::cmdConfirma_Click()
{
    Q::ResultadoCarga r;
    {
        Ampulheta a;
        cmdConfirma->setEnabled(false);
        cmdFim->setEnabled(false);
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
            if (ErroExclusaoRecusada(e)) {
                r.mensagem = Q::kMsgComRegistros;
            } else if (e.numero() == plat::ErroRegistroBloqueado) {
                r.mensagem = Q::kMsgBloqueado;
            } else if (e.numero() != plat::ErroSemRegistroAtual) {
                cmdConfirma->setEnabled(true);
                cmdFim->setEnabled(true);
                ErroEncerra(this, e);
                return;
            }
        }
    }
    cmdConfirma->setEnabled(true);
    cmdFim->setEnabled(true);
    if (r.vazia) {
        Aviso(r.mensagem);
        txtProdutoInicial->setFocus();
        return;
    }
    if (r.bloqueados > 0)
        Aviso(Q::kMsgBloqueado);
    if (!r.mensagem.isEmpty())
        plat::MsgBox(r.mensagem, plat::Botoes::Ok);
}

} // namespace qor
