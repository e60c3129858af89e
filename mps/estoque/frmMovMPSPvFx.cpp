/*
 * Moves planned dates in bulk: the user gives a start, an end and a new date, and one write
 * applies them to the order list passed to the constructor. Each date box has a check that returns
 * a refusal or an empty Conferencia, and later checks lean on earlier ones. The check of the new
 * date is what enables the button, and the click handler hands the write to grava as a function.
 * pedidos_ and funcao_ are set once and go unchanged into that write.
 */
#include "mps/estoque/frmMovMPSPvFx.h"

#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "mps/estoque/EntregasPV.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qor {

namespace V = ModEntregasPV;

namespace {

QString N(const char* t) { return QString::fromUtf8(t); }

// A date box that must hold a date: blank and invalid refused with their messages; the
// digits (six get their century) written back.
Conferencia DataExigida(QLineEdit* caixa, const QString& branco, const QString& invalida)
{
    // Tested before the expansion so that an empty box gets its own message and not the one for an
    // invalid date.
    if (DigitosData(caixa).trimmed().isEmpty())
        return Recusa{branco, caixa};
    // ExpandeCaixaData rewrites the box and returns its digits, so the validity test sees the date
    // with its century.
    if (!DataValida(ExpandeCaixaData(caixa)))
        return Recusa{invalida, caixa};
    return {};
}

// Converts the digits the box holds at the call. The checks call it only after DataExigida has
// passed and the box holds the full date.
QString Data(const QLineEdit* caixa) { return DataSql(DigitosData(caixa)); }

} // namespace

frmMovMPSPvFx::frmMovMPSPvFx(Contexto& c, const QStringList& pedidos, const QString& funcao, const QString& nome,
                             QWidget* pai)
    : FormEntrada(c, nome, N("Alteração de Datas de previsão de PV por Faixa"), pai), pedidos_(pedidos), funcao_(funcao)
{
    txtInicial = CriaCaixaData(this, N("txtInicial"));
    txtFinal = CriaCaixaData(this, N("txtFinal"));
    txtNovaData = CriaCaixaData(this, N("txtNovaData"));
    cmdCalcular = adicionaBotao(N("cmdCalcular"), N("&Alterar"),
                                N("Alterar a data de previsão dos PVs a partir de parâmetros informados"));
    cmdLimpar()->setToolTip(N("Cancelar a operação em andamento"));
    cmdFim()->setToolTip(N("Terminar a execução do programa"));

    auto* faixa = new QLabel(N("Faixa de Datas de Previsão"), this);
    faixa->setObjectName(N("lblFaixa"));
    entradas()->addWidget(faixa, 0, 0, 1, 4);
    linhaEntrada({N("Inicial"), txtInicial, N("Final"), txtFinal});
    linhaEntrada({N("Nova Data de Previsão"), txtNovaData});
    // The rows above use columns 0 to 3 (two pairs of label and box), so column 4 takes the spare
    // width and the boxes stay to the left.
    entradas()->setColumnStretch(4, 1);

    entrada(txtInicial, N("Informe a data de previsão dos PVs inicial. F2 - Consulta Calendário."),
            [this] { return confereInicial(); });
    entrada(txtFinal, N("Informe a data de previsão dos PVs final. F2 - Consulta Calendário."),
            [this] { return confereFinal(); });
    entrada(txtNovaData, N("Informe a nova data de previsão para a faixa de datas informada. F2 - Consulta Calendário."),
            [this] { return confereNovaData(); }, {cmdCalcular});
    for (QLineEdit* e : {txtInicial, txtFinal, txtNovaData})
        LigaCalendarioData(c, e);
    // The button goes off together with the dates, since emptied boxes hold nothing that was
    // checked; confereNovaData turns it on again.
    aoLimpar(
        [this] {
            cmdCalcular->setEnabled(false);
            txtInicial->clear();
            txtFinal->clear();
            txtNovaData->clear();
        },
        txtInicial);
    connect(cmdCalcular, &QPushButton::clicked, this, &frmMovMPSPvFx::cmdCalcular_Click);
    cmdCalcular->setEnabled(false);
    posiciona(520, 180);
}

Conferencia frmMovMPSPvFx::confereInicial()
{
    return DataExigida(txtInicial, V::kMsgInicialBranco, V::kMsgInicialInvalida);
}

// The end date is checked by itself first, then the start date again, because ConfereFaixa
// compares the two and needs both valid. A refusal of the start therefore points to txtInicial,
// while a refusal of the range points to txtFinal.
Conferencia frmMovMPSPvFx::confereFinal()
{
    if (Conferencia r = DataExigida(txtFinal, V::kMsgFinalBranco, V::kMsgFinalInvalida))
        return r;
    if (Conferencia r = confereInicial())
        return r;
    const QString recusa = V::ConfereFaixa(ctx(), Data(txtInicial), Data(txtFinal));
    if (!recusa.isEmpty())
        return Recusa{recusa, txtFinal};
    return {};
}

// Tests the new date by itself, without comparing it to the two range boxes.
Conferencia frmMovMPSPvFx::confereNovaData()
{
    if (Conferencia r = DataExigida(txtNovaData, V::kMsgPrevisaoBranco, V::kMsgDataInvalida))
        return r;
    const QString recusa = V::ConfereDataFaixa(ctx(), Data(txtNovaData));
    if (!recusa.isEmpty())
        return Recusa{recusa, txtNovaData};
    cmdCalcular->setEnabled(true);
    return {};
}

void frmMovMPSPvFx::cmdCalcular_Click()
{
    if (QLabel* l = linhaDica())
        l->setText(N("Alterando datas"));
    // The three dates are read when grava runs the function, not at the click, so the write takes
    // what the boxes hold at that moment.
    const Gravacao g = grava([this](Contexto& c) {
        V::AlteraFaixa(c, pedidos_, funcao_, Data(txtInicial), Data(txtFinal), Data(txtNovaData));
        return QString();
    });
    if (QLabel* l = linhaDica())
        l->clear();
    // Any outcome but Invalida turns the button off, so a second run needs the new date to pass
    // its check again. After Invalida it stays as it was and the user can correct and retry.
    if (g != Gravacao::Invalida)
        cmdCalcular->setEnabled(false);
}

} // namespace qor
