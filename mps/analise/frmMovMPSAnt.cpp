#include "mps/analise/frmMovMPSAnt.h"

#include "common/base/TextoOps.h"
#include "common/base/Datas.h"
#include "common/planejamento/ModEspMPS.h"
#include "common/quadro/CamposConsulta.h"
#include "common/sessao/MostraErro.h"
#include "mps/msv/ModMSV.h"
#include "platform/Erro.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qor {

namespace {

const QString kMsgForaDoPeriodo = QStringLiteral("Data fora do período informado. Verifique e corrija.");


bool RecusaCampo(QLineEdit* caixa, const QString& mensagem)
{
    Aviso(mensagem);
    caixa->setFocus();
    return false;
}

} // namespace

frmMovMPSAnt::frmMovMPSAnt(Contexto& c, const analise::PeriodoSubcentro& periodo, QWidget* pai)
    : FormBase(c, QStringLiteral("frmMovMPSAnt"), QStringLiteral("Alteração de Datas Previstas por Faixa"), pai),
      periodo_(periodo)
{
    txtEntregaInicial = CriaCaixaData(this, QStringLiteral("txtEntregaInicial"));
    txtEntregaFinal = CriaCaixaData(this, QStringLiteral("txtEntregaFinal"));
    txtSubCentro = CriaCaixaTexto(this, QStringLiteral("txtSubCentro"), analise::kLargSubcentro);
    DefineDigitosData(txtEntregaInicial, DataTela(periodo.dataIni));
    DefineDigitosData(txtEntregaFinal, DataTela(periodo.dataFim));
    txtSubCentro->setText(periodo.subcentro);
    for (QLineEdit* e : {txtEntregaInicial, txtEntregaFinal, txtSubCentro}) {
        e->setReadOnly(true);
        e->setEnabled(false);
    }
    txtInicial = CriaCaixaData(this, QStringLiteral("txtInicial"));
    txtFinal = CriaCaixaData(this, QStringLiteral("txtFinal"));
    txtNovaData = CriaCaixaData(this, QStringLiteral("txtNovaData"));
    cmdCalcular = criaBotao(QStringLiteral("&Alterar"), QStringLiteral("cmdCalcular"));
    cmdLimpar = criaBotao(QStringLiteral("&Limpar"), QStringLiteral("cmdLimpar"));
    cmdFim = criaBotao(QStringLiteral("&Voltar"), QStringLiteral("cmdFim"));
    cmdCalcular->setToolTip(QStringLiteral("Alterar as entregas previstas a partir de parâmetros informados"));
    cmdLimpar->setToolTip(QStringLiteral("Cancelar a operação em andamento"));
    cmdFim->setToolTip(QStringLiteral("Terminar a execução do programa"));

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Entrega Inicial"), this), 0, 0);
    g->addWidget(txtEntregaInicial, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("até"), this), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Entrega Final"), this), 0, 3);
    g->addWidget(txtEntregaFinal, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Sub Centro"), this), 1, 0);
    g->addWidget(txtSubCentro, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Faixa de Datas de Previsão"), this), 2, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Inicial"), this), 3, 0);
    g->addWidget(txtInicial, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Final"), this), 3, 3);
    g->addWidget(txtFinal, 3, 4);
    g->addWidget(new QLabel(QStringLiteral("Nova Data de Previsão"), this), 4, 0);
    g->addWidget(txtNovaData, 4, 1);
    g->setColumnStretch(5, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(g);
    lay->addStretch(1);
    poeDicaEBotoes(lay, {cmdCalcular, cmdLimpar, cmdFim});

    campo(txtInicial, QStringLiteral("Informe a data de previsão inicial. F2 - Consulta Calendário."),
          [this] { return validaInicial(); });
    campo(txtFinal, QStringLiteral("Informe a data de previsão final. F2 - Consulta Calendário."),
          [this] { return validaFinal(); });
    campo(txtNovaData, QStringLiteral("Informe a nova data de previsão para a faixa informada. F2 - Consulta Calendário."),
          [this] { return validaNovaData(); });
    for (QLineEdit* e : {txtInicial, txtFinal, txtNovaData})
        LigaCalendarioData(c, e);
    const QList<QWidget*> ordem{txtInicial, txtFinal, txtNovaData, cmdCalcular, cmdLimpar, cmdFim};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    connect(cmdCalcular, &QPushButton::clicked, this, &frmMovMPSAnt::cmdCalcular_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovMPSAnt::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &FormBase::fecha);
    resize(560, 240);
}

bool frmMovMPSAnt::validaInicial()
{
    if (!DataDigitada(txtInicial))
        return RecusaCampo(txtInicial, QStringLiteral("Data Inválida. Verifique e corrija."));
    if (DataSql(DigitosData(txtInicial)) < periodo_.dataIni)
        return RecusaCampo(txtInicial, kMsgForaDoPeriodo);
    return true;
}

bool frmMovMPSAnt::validaFinal()
{
    if (!DataDigitada(txtFinal))
        return RecusaCampo(txtFinal, QStringLiteral("Data final inválida. Verifique e corrija."));
    if (!validaInicial())
        return false;
    const QString fim = DataSql(DigitosData(txtFinal));
    if (fim < DataSql(DigitosData(txtInicial)))
        return RecusaCampo(txtFinal, QStringLiteral("Data final deverá ser maior ou igual a inicial. Verifique e corrija."));
    if (fim > periodo_.dataFim)
        return RecusaCampo(txtFinal, kMsgForaDoPeriodo);
    return true;
}

bool frmMovMPSAnt::validaNovaData()
{
    if (!DataDigitada(txtNovaData))
        return RecusaCampo(txtNovaData, kMsgDataInvalida);
    const QString nova = DataSql(DigitosData(txtNovaData));
    if (nova < DataServidor(ctx()).toString(QStringLiteral("yyyyMMdd")))
        return RecusaCampo(txtNovaData, QStringLiteral("Data deverá ser maior ou igual a hoje. Corrija e tente novamente."));
    if (ModEspMPS::ProximoDiaUtil(ctx(), QStringLiteral("P"), nova) != nova)
        return RecusaCampo(txtNovaData, kMsgDataImprodutiva);
    return true;
}

void frmMovMPSAnt::cmdCalcular_Click()
{
    TravaLimparFim trava(this);
    if (!validaCampos())
        return;
    cmdCalcular->setEnabled(false);
    if (linhaDica())
        linhaDica()->setText(QStringLiteral("Alterando datas"));
    int alteradas = -1;
    {
        Ampulheta ampulheta;
        try {
            alteradas = ModMSV::AlteraDatasFaixa(ctx(), periodo_.subcentro, DataSql(DigitosData(txtInicial)),
                                                 DataSql(DigitosData(txtFinal)), DataSql(DigitosData(txtNovaData)));
        } catch (const plat::Erro& e) {
            if (e.numero() == plat::ErroRegistroBloqueado)
                Aviso(kMsgRegistroBloqueado);
            else if (ErroExclusaoRecusada(e))
                Aviso(QStringLiteral("Não pode ser excluído, há registros associados a ele."));
            else if (ErroEncerra(this, e))
                return;
        }
    }
    MostraFalhas(ctx());
    if (alteradas == 0) {
        Aviso(QStringLiteral("Não existem entregas a alterar. Verifique e corrija"));
        txtInicial->setFocus();
    }
    if (linhaDica())
        linhaDica()->clear();
}

void frmMovMPSAnt::cmdLimpar_Click()
{
    for (QLineEdit* e : {txtInicial, txtFinal, txtNovaData})
        e->clear();
    cmdCalcular->setEnabled(true);
    txtInicial->setFocus();
}

} // namespace qor
