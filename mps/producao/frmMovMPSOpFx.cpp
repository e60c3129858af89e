/*
 * Takes a range of past dates and one new start date and hands them, with the orders given at
 * construction, to AlocacoesItem::AlteraFaixa. The checks lean on each other: the final date's
 * check also runs the initial one's, and the new date's check is what releases "&Alterar". The
 * boxes hold typed digits, which DataSql turns into text before they are compared or passed on.
 * The click does its work inside grava and leaves the result in movidas_.
 */
#include "mps/producao/frmMovMPSOpFx.h"

#include "common/base/Datas.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "mps/producao/AlocacoesItem.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

// Today by the server's clock, not the workstation's. With year first and fixed width, comparing
// the texts compares the dates: "20240131" < "20240201".
QString Hoje(Contexto& c) { return DataServidor(c).date().toString(N("yyyyMMdd")); }

// A date box that must hold a date: blank and invalid each with its message.
Conferencia ConfereDataExigida(QLineEdit* caixa, const QString& branco, const QString& invalida)
{
    // Blank is answered before ConfereData sees the box, so it gets its own message and not the
    // one for an invalid date.
    if (DigitosData(caixa).trimmed().isEmpty())
        return Recusa{branco, caixa};
    return ConfereData(caixa, invalida);
}

} // namespace

frmMovMPSOpFx::frmMovMPSOpFx(Contexto& c, const QStringList& ops, const QString& nome, QWidget* pai)
    : FormEntrada(c, nome, N("Alteração de Datas de início da OP por Faixa"), pai), ops_(ops)
{
    txtInicial = CriaCaixaData(this, N("txtInicial"));
    txtFinal = CriaCaixaData(this, N("txtFinal"));
    txtNovaData = CriaCaixaData(this, N("txtNovaData"));
    cmdCalcular = adicionaBotao(N("cmdCalcular"), N("&Alterar"),
                                N("Alterar a data de início das OPs a partir de parâmetros informados"));
    cmdLimpar()->setToolTip(N("Cancelar a operação em andamento"));
    cmdFim()->setText(N("&Voltar"));
    cmdFim()->setToolTip(N("Terminar a execução do programa"));

    auto* faixa = new QLabel(N("Faixa de Datas de Previsão"), this);
    linhaEntrada({{faixa, 4}});
    linhaEntrada({N("Inicial"), txtInicial, N("Final"), txtFinal});
    linhaEntrada({N("Nova Data de Previsão"), txtNovaData});
    entrada(txtInicial, N("Informe a data de início das OPs inicial. F2 - Consulta Calendário."),
            [this] { return confereInicial(); }, {txtFinal});
    entrada(txtFinal, N("Informe a data de início das OPs final. F2 - Consulta Calendário."),
            [this] { return confereFinal(); }, {txtNovaData});
    entrada(txtNovaData,
            N("Informe a nova data de previsão de início para a faixa de datas informada. F2 - Consulta Calendário."),
            [this] { return confereNovaData(); }, {cmdCalcular});
    for (QLineEdit* e : {txtInicial, txtFinal, txtNovaData})
        LigaCalendarioData(c, e);
    // Clearing takes back the release together with the dates, so an emptied form cannot be run
    // until a new date passes its check again.
    aoLimpar(
        [this] {
            cmdCalcular->setEnabled(false);
            txtInicial->clear();
            txtFinal->clear();
            txtNovaData->clear();
        },
        txtInicial);
    connect(cmdCalcular, &QPushButton::clicked, this, &frmMovMPSOpFx::cmdCalcular_Click);
    cmdCalcular->setEnabled(false);
    resize(560, 200);
}

Conferencia frmMovMPSOpFx::confereInicial()
{
    return ConfereDataExigida(txtInicial, kMsgFaixaInicialBranco, kMsgFaixaInicialInvalida);
}

// The range ends before today, not before its first date.
Conferencia frmMovMPSOpFx::confereFinal()
{
    if (Conferencia r = ConfereDataExigida(txtFinal, kMsgFaixaFinalBranco, kMsgFaixaFinalInvalida))
        return r;
    // The range needs both ends: the initial date may have been changed since its own check, and
    // the comparison below relies on it being a real date.
    if (Conferencia r = confereInicial())
        return r;
    const QString final = DataSql(DigitosData(txtFinal));
    // Equal dates pass, which gives a range of one day.
    if (final < DataSql(DigitosData(txtInicial)))
        return Recusa{kMsgFaixaFinalMenor, txtFinal};
    // Today itself is refused: on 20240115 the latest final date accepted is 20240114. As the
    // initial date is not after the final one, the whole range then lies in the past.
    if (final >= Hoje(ctx()))
        return Recusa{kMsgFaixaNaoPassada, txtFinal};
    return {};
}

// The new start: today or later, a production day; "&Alterar" released.
Conferencia frmMovMPSOpFx::confereNovaData()
{
    if (Conferencia r = ConfereDataExigida(txtNovaData, kMsgPrevisaoBranco, kMsgDataInvalida))
        return r;
    const QString nova = DataSql(DigitosData(txtNovaData));
    if (nova < Hoje(ctx()))
        return Recusa{kMsgPrevisaoPassada, txtNovaData};
    if (!DiaProdutivo(ctx(), nova))
        return Recusa{kMsgDataImprodutiva, txtNovaData};
    cmdCalcular->setEnabled(true);
    return {};
}

void frmMovMPSOpFx::cmdCalcular_Click()
{
    grava([this](Contexto& c) {
        // The hint line may be absent, so it is tested before each use; the change itself does not
        // depend on it.
        if (linhaDica())
            linhaDica()->setText(N("Alterando datas"));
        movidas_ = AlocacoesItem::AlteraFaixa(c, ops_,
                                              {DataSql(DigitosData(txtInicial)), DataSql(DigitosData(txtFinal))},
                                              DataSql(DigitosData(txtNovaData)));
        if (linhaDica())
            linhaDica()->clear();
        return QString();
    });
}

} // namespace qor
