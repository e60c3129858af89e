/*
 * Runs the quantity adjustment of unfirmed deliveries over a range that the user sees but cannot
 * edit. The range lives in faixa_, set by the constructor or replaced by recebeItem, and
 * mostraFaixa copies it to the boxes; the adjustment reads faixa_, not the boxes. The check boxes
 * and radio buttons become an OpcoesAjuste only when the confirm button runs, and
 * AjustaQuantidades then works inside grava. Its counts stay in ultimo_, from which the message to
 * the user is chosen.
 */
#include "mps/previsao/frmMovMPSAju.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/quadro/CamposConsulta.h"
#include "mps/msv/CamposMSV.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace qor {

using namespace previsao;

namespace {

// Decodes as UTF-8 because the captions carry accented letters, which a Latin-1 reading would
// garble.
QString S(const char* s) { return QString::fromUtf8(s); }

const QString kMsgNenhumParametro = u"Pelo menos uma opção deverá ser selecionada."_s;
const QString kMsgDiasInvalido = u"Número de dias inválido, verifique e corrija"_s;
const QString kMsgAjustando = u"Ajustando Quantidades"_s;

} // namespace

frmMovMPSAju::frmMovMPSAju(Contexto& c, const FaixaAjuste& faixa, QWidget* pai)
    : FormEntrada(c, u"frmMovMPSAju"_s, u"Ajuste de Quantidade de Entregas a Firmar"_s, pai),
      faixa_(faixa)
{
    txtEntregaInicial = CriaCaixaData(this, S("txtEntregaInicial"));
    txtEntregaFinal = CriaCaixaData(this, S("txtEntregaFinal"));
    txtProdutoInicial = CriaCaixaTexto(this, S("txtProdutoInicial"), kLargProduto);
    txtProdutoFinal = CriaCaixaTexto(this, S("txtProdutoFinal"), kLargProduto);
    // The range is the opener's.
    SoExibe({txtEntregaInicial, txtEntregaFinal, txtProdutoInicial, txtProdutoFinal});
    auto* parametros = new QGroupBox(S("Selecione os parâmetros a considerar no reajuste de quantidade:"), this);
    chkLoteEconomico = new QCheckBox(S("Lote Econômico"), parametros);
    chkLoteEconomico->setObjectName(S("chkLoteEconomico"));
    chkLoteMaximo = new QCheckBox(S("Lote Máximo"), parametros);
    chkLoteMaximo->setObjectName(S("chkLoteMaximo"));
    chkPedidosMultiplos = new QCheckBox(S("Pedidos Múltiplos"), parametros);
    chkPedidosMultiplos->setObjectName(S("chkPedidosMultiplos"));
    auto* lp = new QHBoxLayout(parametros);
    for (QCheckBox* b : {chkLoteEconomico, chkLoteMaximo, chkPedidosMultiplos})
        lp->addWidget(b);
    lp->addStretch();
    auto* datas = new QGroupBox(S("Selecione a opção adequada a geração de datas:"), this);
    optCalcData0 = new QRadioButton(S("Data Calculada pelo Nro. de Lotes/Dias úteis no mês da entrega"), datas);
    optCalcData0->setObjectName(S("optCalcData0"));
    optCalcData1 = new QRadioButton(S("Data Calculada pelo intervalo de dias"), datas);
    optCalcData1->setObjectName(S("optCalcData1"));
    // Ticked before the toggled handlers are connected further down, so no handler runs here; that
    // is why the days box gets its "0" and its disabled state by hand below.
    optCalcData0->setChecked(true);
    txtDias = CriaCaixaTexto(datas, S("txtDias"), 2, S("0"));
    // The mask takes digits only, two at most, with a space as the blank, so neither a sign nor a
    // decimal point can be typed and the interval cannot pass 99.
    txtDias->setInputMask(S("99; "));
    txtDias->setFixedWidth(fontMetrics().horizontalAdvance(S("000")) + 16);
    txtDias->setEnabled(false);
    auto* ld = new QVBoxLayout(datas);
    ld->addWidget(optCalcData0);
    auto* linhaDias = new QHBoxLayout;
    linhaDias->addWidget(optCalcData1);
    linhaDias->addSpacing(16);
    linhaDias->addWidget(new QLabel(S("Nro. de Dias de Intervalo"), datas));
    linhaDias->addWidget(txtDias);
    linhaDias->addStretch();
    ld->addLayout(linhaDias);
    cmdCalcular = adicionaBotao(S("cmdCalcular"), S("&Confirma"),
                                S("Alterar as entregas previstas a partir de parâmetros informados"));

    const Qt::Alignment esquerda = Qt::AlignLeft;
    linhaEntrada({S("Entrega Inicial"), {txtEntregaInicial, 1, esquerda}, S("Entrega Final"), {txtEntregaFinal, 1, esquerda}});
    linhaEntrada({S("Produto Inicial"), {txtProdutoInicial, 1, esquerda}, S("Produto Final"), {txtProdutoFinal, 1, esquerda}});
    linhaEntrada({{parametros, 4}});
    linhaEntrada({{datas, 4}});

    campo(chkLoteEconomico, S("Selecione os parâmetros a considerar no reajuste de quantidade."));
    campo(chkLoteMaximo, S("Selecione os parâmetros a considerar no reajuste de quantidade."));
    campo(chkPedidosMultiplos, S("Selecione os parâmetros a considerar no reajuste de quantidade."));
    campo(optCalcData0, S("Selecione a opção adequada a geração de datas."));
    campo(optCalcData1, S("Selecione a opção adequada a geração de datas."));
    // The days count only under the interval option. With optCalcData1 ticked, an unreadable text
    // or "0" is refused and "5" passes; with optCalcData0 the resting "0" is accepted, since it is
    // not used.
    entrada(txtDias, S("Informe o número de dias de intervalo entre as entregas."), [this]() -> Conferencia {
        const auto dias = NumeroDigitado(txtDias->text().trimmed());
        if (optCalcData1->isChecked() && (!dias || static_cast<int>(*dias) <= 0))
            return Recusa{kMsgDiasInvalido, txtDias};
        return {};
    }, {cmdCalcular});
    tabulacao({chkLoteEconomico, chkLoteMaximo, chkPedidosMultiplos, optCalcData0, optCalcData1, txtDias, cmdCalcular,
               cmdLimpar(), cmdFim()});
    // Switching options makes both radio buttons emit toggled, one with false and one with true.
    // Only the true signal acts here, putting the box back to the "0" it had at the start.
    connect(optCalcData0, &QRadioButton::toggled, this, [this](bool sim) {
        if (!sim)
            return;
        txtDias->setText(S("0"));
        txtDias->setEnabled(false);
    });
    // Enabling has to precede the focus call, because a disabled widget cannot take the keyboard
    // focus.
    connect(optCalcData1, &QRadioButton::toggled, this, [this](bool sim) {
        txtDias->setEnabled(sim);
        if (sim)
            foca({txtDias});
    });
    connect(cmdCalcular, &QPushButton::clicked, this, &frmMovMPSAju::cmdCalcular_Click);
    // Clearing unticks the three parameters and nothing else in this callback: the range belongs
    // to the opener and faixa_ is left as it is.
    aoLimpar(
        [this] {
            for (QCheckBox* b : {chkLoteEconomico, chkLoteMaximo, chkPedidosMultiplos})
                b->setChecked(false);
        },
        chkLoteEconomico);
    mostraFaixa();
    posiciona(640, 300);
}

// The item brings its date in screen form while faixa_ keeps the stored form, so "15032024"
// becomes "20240315" at both ends. The product is padded to kLargProduto and also used twice,
// which narrows the range to one product on one day.
void frmMovMPSAju::recebeItem(const ItemSelecao& item, const QString&)
{
    const QString data = DataSql(item.data);
    faixa_ = {data, data, Pad(item.item, kLargProduto), Pad(item.item, kLargProduto)};
    mostraFaixa();
}

// Works in the opposite direction to recebeItem: stored dates are turned into screen dates. Call
// it after each change of faixa_, or the boxes show a range other than the one adjusted.
void frmMovMPSAju::mostraFaixa()
{
    DefineDigitosData(txtEntregaInicial, DataTela(faixa_.dataInicial));
    DefineDigitosData(txtEntregaFinal, DataTela(faixa_.dataFinal));
    txtProdutoInicial->setText(faixa_.produtoInicial);
    txtProdutoFinal->setText(faixa_.produtoFinal);
}

// Under the lots option diasIntervalo is 0 whatever the box holds; an unreadable text under the
// interval option also yields 0.
OpcoesAjuste frmMovMPSAju::opcoes() const
{
    OpcoesAjuste o;
    o.loteEconomico = chkLoteEconomico->isChecked();
    o.loteMaximo = chkLoteMaximo->isChecked();
    o.pedidosMultiplos = chkPedidosMultiplos->isChecked();
    o.porIntervalo = optCalcData1->isChecked();
    o.diasIntervalo = o.porIntervalo ? static_cast<int>(NumeroDigitado(txtDias->text().trimmed()).value_or(0)) : 0;
    return o;
}

void frmMovMPSAju::cmdCalcular_Click()
{
    if (!chkLoteEconomico->isChecked() && !chkLoteMaximo->isChecked() && !chkPedidosMultiplos->isChecked()) {
        MostraRecusa(*this, Recusa{kMsgNenhumParametro, chkLoteEconomico});
        return;
    }
    if (linhaDica())
        linhaDica()->setText(kMsgAjustando);
    // The function given to grava answers with a message, or with an empty text when there is
    // nothing to report. ultimo_ is assigned before the message is chosen, so it holds the counts
    // of the run in either case. Having no deliveries is tested first and hides the calendar
    // message.
    const Gravacao g = grava([this](Contexto& c) {
        ultimo_ = AjustaQuantidades(c, faixa_, opcoes());
        if (ultimo_.entregas == 0)
            return kMsgSemEntregasAlterar;
        // A delivery whose further lots found no production day stays as it was.
        return ultimo_.semDiaProdutivo > 0 ? kMsgErroCalendario : QString();
    });
    // The progress text goes away whatever the outcome, but the button is turned off only after
    // Gravacao::Feita, so a run that ended otherwise can be tried again with other options.
    if (linhaDica())
        linhaDica()->clear();
    // Once per opening.
    if (g == Gravacao::Feita)
        cmdCalcular->setEnabled(false);
}

} // namespace qor
