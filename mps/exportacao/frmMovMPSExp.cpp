#include "mps/exportacao/frmMovMPSExp.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/formas/frmGridAll.h"
#include "common/quadro/CamposConsulta.h"
#include "common/sessao/MostraErro.h"
#include "platform/Erro.h"
#include "platform/Mensagens.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

using namespace exportacao;

namespace {

const QString kSubcentroFinal = QStringLiteral("ZZZZZZZZZZZZZZZ");

// A date box that must hold a date: blank or invalid is refused.
bool ValidaDataObrigatoria(QLineEdit* caixa)
{
    const QString d = ExpandeCaixaData(caixa);
    if (d.size() != 8 || !DataValida(d)) {
        Aviso(kMsgDataInvalidaFormato);
        caixa->setFocus();
        return false;
    }
    return true;
}

// A subcentre box: apostrophes become blanks; the code as SQL takes it (15 characters).
QString Subcentro(QLineEdit* caixa)
{
    QString s = caixa->text();
    TiraApostrofo(s);
    caixa->setText(s);
    return Pad(s, analise::kLargSubcentro);
}

} // namespace

frmMovMPSExp::frmMovMPSExp(Contexto& c, QWidget* pai)
    : FormBase(c, QStringLiteral("frmMovMPSExp"), QStringLiteral("Exportação do Plano Mestre de Produção"), pai)
{
    txtEntregaInicial = CriaCaixaData(this, QStringLiteral("txtEntregaInicial"));
    txtEntregaFinal = CriaCaixaData(this, QStringLiteral("txtEntregaFinal"));
    txtSubCentroInicial = CriaCaixaTexto(this, QStringLiteral("txtSubCentroInicial"), analise::kLargSubcentro);
    txtSubCentroFinal = CriaCaixaTexto(this, QStringLiteral("txtSubCentroFinal"), analise::kLargSubcentro, kSubcentroFinal);
    chkEstoque = new QCheckBox(QStringLiteral("Produtos sem Estoque"), this);
    chkEstoque->setObjectName(QStringLiteral("chkEstoque"));
    chkAntecipa = new QCheckBox(QStringLiteral("Antecipar as datas das Entregas Previstas"), this);
    chkAntecipa->setObjectName(QStringLiteral("chkAntecipa"));
    cmdGerarArq = criaBotao(QStringLiteral("&Gerar Arq."), QStringLiteral("cmdGerarArq"));
    cmdLimpar = criaBotao(QStringLiteral("&Limpar"), QStringLiteral("cmdLimpar"));
    cmdFim = criaBotao(QStringLiteral("&Fim"), QStringLiteral("cmdFim"));

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Entrega"), this), 0, 0);
    g->addWidget(txtEntregaInicial, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("até"), this), 0, 2);
    g->addWidget(txtEntregaFinal, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Subcentro"), this), 1, 0);
    g->addWidget(txtSubCentroInicial, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("até"), this), 1, 2);
    g->addWidget(txtSubCentroFinal, 1, 3);
    g->addWidget(chkEstoque, 2, 1, 1, 3);
    g->addWidget(chkAntecipa, 3, 1, 1, 3);
    g->setColumnStretch(4, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(g);
    lay->addStretch(1);
    poeDicaEBotoes(lay, {cmdGerarArq, cmdLimpar, cmdFim});

    campo(txtEntregaInicial, QStringLiteral("Informe a data de Entrega inicial. F2 - Consulta Calendário."),
          [this] { return validaInicial(); });
    campo(txtEntregaFinal, QStringLiteral("Informe a data de Entrega final. F2 - Consulta Calendário."),
          [this] { return validaFinal(); });
    campo(txtSubCentroInicial, QStringLiteral("Informe o código do Subcentro inicial. F2 - Consulta os Subcentros."),
          [this] { return validaSubcentros(); });
    campo(txtSubCentroFinal, QStringLiteral("Informe o código do Subcentro final. F2 - Consulta os Subcentros."));
    defineDica(cmdGerarArq, QStringLiteral("Inicia a consulta com os parâmetros solicitados"));
    defineDica(cmdLimpar, QStringLiteral("Cancelar a operação em andamento"));
    defineDica(cmdFim, QStringLiteral("Termina o programa"));
    for (QLineEdit* e : {txtEntregaInicial, txtEntregaFinal})
        LigaCalendarioData(c, e);
    for (QLineEdit* e : {txtSubCentroInicial, txtSubCentroFinal})
        LigaListaSelecao(c, e, QStringLiteral("Selecione um Subcentro"), [this] {
            return SqlListaSubcentros(ctx(), DataSql(DigitosData(txtEntregaInicial)), DataSql(DigitosData(txtEntregaFinal)));
        });
    const QList<QWidget*> ordem{txtEntregaInicial, txtEntregaFinal, txtSubCentroInicial, txtSubCentroFinal,
                                cmdGerarArq, cmdLimpar, cmdFim, chkEstoque, chkAntecipa};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    connect(cmdGerarArq, &QPushButton::clicked, this, &frmMovMPSExp::cmdGerarArq_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovMPSExp::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &FormBase::fecha);
    resize(fontMetrics().horizontalAdvance(QString(100, QLatin1Char('x'))), sizeHint().height());
}

bool frmMovMPSExp::validaInicial() { return ValidaDataObrigatoria(txtEntregaInicial); }

bool frmMovMPSExp::validaFinal()
{
    if (!ValidaDataObrigatoria(txtEntregaFinal) || !ValidaDataObrigatoria(txtEntregaInicial))
        return false;
    const QString ini = DataSql(DigitosData(txtEntregaInicial)), fim = DataSql(DigitosData(txtEntregaFinal));
    if (fim < ini) {
        Aviso(kMsgDataFinalMenor);
        txtEntregaFinal->setFocus();
        return false;
    }
    if (analise::DiasPeriodo(ini, fim) > analise::kMaxDiasPeriodo) {
        Aviso(QStringLiteral("Intervalo de datas deverá ser até 3 meses."));
        txtEntregaFinal->setFocus();
        return false;
    }
    return true;
}

// Run only by "&Gerar Arq." (Enter in a subcentre box moves on without a check).
bool frmMovMPSExp::validaSubcentros()
{
    if (!emValidacao())
        return true;
    if (Subcentro(txtSubCentroInicial) > Subcentro(txtSubCentroFinal)) {
        Aviso(QStringLiteral("Subcentro inicial deverá ser menor ou igual ao final. Verifique e corrija"));
        txtSubCentroInicial->setFocus();
        return false;
    }
    return true;
}

void frmMovMPSExp::cmdGerarArq_Click()
{
    TravaLimparFim trava(this);
    if (!validaCampos())
        return;
    filtros_ = {DataSql(DigitosData(txtEntregaInicial)), DataSql(DigitosData(txtEntregaFinal)),
                Subcentro(txtSubCentroInicial), Subcentro(txtSubCentroFinal), chkEstoque->isChecked(),
                chkAntecipa->isChecked()};
    for (QWidget* w : std::initializer_list<QWidget*>{chkEstoque, chkAntecipa, cmdGerarArq})
        w->setEnabled(false);
    bool encerra = false;
    {
        Ampulheta ampulheta;
        try {
            resultado_ = Exporta(ctx(), filtros_);
        } catch (const plat::Erro& e) {
            resultado_ = {};
            encerra = ErroEncerra(this, e);
        }
    }
    if (encerra)
        return;
    if (resultado_.semSubcentros)
        plat::MsgBox(QStringLiteral("Não existem produtos seqüencializados no Master Scheduler de Vendas para a seleção "
                                    "de Subcentros."),
                     plat::Botoes::Ok);
    for (QWidget* w : std::initializer_list<QWidget*>{chkEstoque, chkAntecipa, cmdGerarArq})
        w->setEnabled(true);
}

void frmMovMPSExp::cmdLimpar_Click()
{
    for (QLineEdit* e : {txtEntregaInicial, txtEntregaFinal, txtSubCentroInicial})
        e->clear();
    txtSubCentroFinal->setText(kSubcentroFinal);
    for (QCheckBox* b : {chkEstoque, chkAntecipa}) {
        b->setEnabled(true);
        b->setChecked(false);
    }
    cmdGerarArq->setEnabled(true);
    txtEntregaInicial->setFocus();
}

} // namespace qor
