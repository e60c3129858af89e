/*
 * Moves the planned date of a subcentre's deliveries from a range of dates to one new date. The
 * period and subcentre come from the caller and are shown in disabled boxes; the user types the
 * range and the new date. Each typed box has its own check, and cmdCalcular_Click runs them again
 * through validaCampos before it calls ModMSV::AlteraDatasFaixa. After that call the change button
 * stays off until cmdLimpar_Click clears the boxes and turns it on.
 */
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

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

const QString kMsgForaDoPeriodo = u"Data fora do período informado. Verifique e corrija."_s;

} // namespace

frmMovMPSAnt::frmMovMPSAnt(Contexto& c, const analise::PeriodoSubcentro& periodo, QWidget* pai)
    : FormBase(c, u"frmMovMPSAnt"_s, u"Alteração de Datas Previstas por Faixa"_s, pai),
      periodo_(periodo)
{
    txtEntregaInicial = CriaCaixaData(this, u"txtEntregaInicial"_s);
    txtEntregaFinal = CriaCaixaData(this, u"txtEntregaFinal"_s);
    txtSubCentro = CriaCaixaTexto(this, u"txtSubCentro"_s, analise::kLargSubcentro);
    DefineDigitosData(txtEntregaInicial, DataTela(periodo.dataIni));
    DefineDigitosData(txtEntregaFinal, DataTela(periodo.dataFim));
    txtSubCentro->setText(periodo.subcentro);
    // These three only show what the caller passed. The checks and the write read periodo_, not
    // these boxes.
    for (QLineEdit* e : {txtEntregaInicial, txtEntregaFinal, txtSubCentro}) {
        e->setReadOnly(true);
        e->setEnabled(false);
    }
    txtInicial = CriaCaixaData(this, u"txtInicial"_s);
    txtFinal = CriaCaixaData(this, u"txtFinal"_s);
    txtNovaData = CriaCaixaData(this, u"txtNovaData"_s);
    cmdCalcular = criaBotao(u"&Alterar"_s, u"cmdCalcular"_s);
    cmdLimpar = criaBotao(u"&Limpar"_s, u"cmdLimpar"_s);
    cmdFim = criaBotao(u"&Voltar"_s, u"cmdFim"_s);
    cmdCalcular->setToolTip(u"Alterar as entregas previstas a partir de parâmetros informados"_s);
    cmdLimpar->setToolTip(u"Cancelar a operação em andamento"_s);
    cmdFim->setToolTip(u"Terminar a execução do programa"_s);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(u"Entrega Inicial"_s, this), 0, 0);
    g->addWidget(txtEntregaInicial, 0, 1);
    g->addWidget(new QLabel(u"até"_s, this), 0, 2);
    g->addWidget(new QLabel(u"Entrega Final"_s, this), 0, 3);
    g->addWidget(txtEntregaFinal, 0, 4);
    g->addWidget(new QLabel(u"Sub Centro"_s, this), 1, 0);
    g->addWidget(txtSubCentro, 1, 1, 1, 2);
    g->addWidget(new QLabel(u"Faixa de Datas de Previsão"_s, this), 2, 0, 1, 2);
    g->addWidget(new QLabel(u"Inicial"_s, this), 3, 0);
    g->addWidget(txtInicial, 3, 1);
    g->addWidget(new QLabel(u"Final"_s, this), 3, 3);
    g->addWidget(txtFinal, 3, 4);
    g->addWidget(new QLabel(u"Nova Data de Previsão"_s, this), 4, 0);
    g->addWidget(txtNovaData, 4, 1);
    g->setColumnStretch(5, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(g);
    lay->addStretch(1);
    poeDicaEBotoes(lay, {cmdCalcular, cmdLimpar, cmdFim});

    campo(txtInicial, u"Informe a data de previsão inicial. F2 - Consulta Calendário."_s,
          [this] { return validaInicial(); });
    campo(txtFinal, u"Informe a data de previsão final. F2 - Consulta Calendário."_s,
          [this] { return validaFinal(); });
    campo(txtNovaData, u"Informe a nova data de previsão para a faixa informada. F2 - Consulta Calendário."_s,
          [this] { return validaNovaData(); });
    for (QLineEdit* e : {txtInicial, txtFinal, txtNovaData})
        LigaCalendarioData(c, e);
    // Tab order follows the order of the checks: validaFinal needs the initial date, so that box
    // comes first. Each pair of neighbours is linked, which makes five links for six widgets.
    const QList<QWidget*> ordem{txtInicial, txtFinal, txtNovaData, cmdCalcular, cmdLimpar, cmdFim};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    connect(cmdCalcular, &QPushButton::clicked, this, &frmMovMPSAnt::cmdCalcular_Click);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovMPSAnt::cmdLimpar_Click);
    connect(cmdFim, &QPushButton::clicked, this, &FormBase::fecha);
    resize(560, 240);
}

bool frmMovMPSAnt::recusaCampo(QLineEdit* caixa, const QString& mensagem)
{
    adverte(mensagem);
    foca({caixa});
    return false;
}

// Checks the lower bound only. The upper one follows from validaFinal, where initial <= final and
// final <= dataFim.
bool frmMovMPSAnt::validaInicial()
{
    if (!DataDigitada(txtInicial))
        return recusaCampo(txtInicial, u"Data Inválida. Verifique e corrija."_s);
    // Both sides are "YYYYMMDD" text, so comparing strings compares dates: "20250131" <
    // "20250201".
    if (DataSql(DigitosData(txtInicial)) < periodo_.dataIni)
        return recusaCampo(txtInicial, kMsgForaDoPeriodo);
    return true;
}

bool frmMovMPSAnt::validaFinal()
{
    if (!DataDigitada(txtFinal))
        return recusaCampo(txtFinal, u"Data final inválida. Verifique e corrija."_s);
    // The initial date may have been changed or left blank since its own check, so it is checked
    // again before the two are compared. Its refusal puts the focus on txtInicial, not on this
    // box.
    if (!validaInicial())
        return false;
    const QString fim = DataSql(DigitosData(txtFinal));
    if (fim < DataSql(DigitosData(txtInicial)))
        return recusaCampo(txtFinal, u"Data final deverá ser maior ou igual a inicial. Verifique e corrija."_s);
    if (fim > periodo_.dataFim)
        return recusaCampo(txtFinal, kMsgForaDoPeriodo);
    return true;
}

bool frmMovMPSAnt::validaNovaData()
{
    if (!DataDigitada(txtNovaData))
        return recusaCampo(txtNovaData, kMsgDataInvalida);
    const QString nova = DataSql(DigitosData(txtNovaData));
    // Today comes from the server, so a wrong clock on the workstation does not shift the limit.
    // Today itself is accepted, since only an earlier date is refused.
    if (nova < DataServidor(ctx()).toString(u"yyyyMMdd"_s))
        return recusaCampo(txtNovaData, u"Data deverá ser maior ou igual a hoje. Corrija e tente novamente."_s);
    // ProximoDiaUtil gives back the same date when that day can be used. For a Saturday that is
    // not worked it returns a later day, the two differ and the date is refused.
    if (ModEspMPS::ProximoDiaUtil(ctx(), u"P"_s, nova) != nova)
        return recusaCampo(txtNovaData, kMsgDataImprodutiva);
    return true;
}

void frmMovMPSAnt::cmdCalcular_Click()
{
    // Lives until the method returns, so the early returns below release it too.
    TravaLimparFim trava(this);
    if (!validaCampos())
        return;
    cmdCalcular->setEnabled(false);
    if (linhaDica())
        linhaDica()->setText(u"Alterando datas"_s);
    // Starts at -1 so that a failed call is not taken for a call that changed nothing: only a
    // returned 0 brings the "Não existem entregas" warning.
    int alteradas = -1;
    {
        Ampulheta ampulheta;
        try {
            alteradas = ModMSV::AlteraDatasFaixa(ctx(), periodo_.subcentro, DataSql(DigitosData(txtInicial)),
                                                 DataSql(DigitosData(txtFinal)), DataSql(DigitosData(txtNovaData)));
        } catch (const plat::Erro& e) {
            // The two known errors are warned about here and go on to the end of the method, which
            // clears the hint line. Others go to ErroEncerra, and when that returns true the
            // method leaves without touching the form again.
            if (e.numero() == plat::ErroRegistroBloqueado)
                adverte(kMsgRegistroBloqueado);
            else if (ErroExclusaoRecusada(e))
                adverte(u"Não pode ser excluído, há registros associados a ele."_s);
            else if (ErroEncerra(this, e))
                return;
        }
    }
    // Comes after the block so that the Ampulheta has ended before these messages wait for the
    // user.
    MostraFalhas(ctx());
    if (alteradas == 0) {
        adverte(u"Não existem entregas a alterar. Verifique e corrija"_s);
        foca({txtInicial});
    }
    if (linhaDica())
        linhaDica()->clear();
}

void frmMovMPSAnt::cmdLimpar_Click()
{
    for (QLineEdit* e : {txtInicial, txtFinal, txtNovaData})
        e->clear();
    // Undoes the disabling done by cmdCalcular_Click, so another range can be changed without
    // reopening the form.
    cmdCalcular->setEnabled(true);
    foca({txtInicial});
}

} // namespace qor
