#pragma once
// The quantity adjustment of the forecast still to be firmed of a range handed over by the
// maintenance (its filters, or one listed product and date): the ticked stock parameters and
// the spacing of further lots (lots per production day of the month, or a number of days).
// "&Confirma" runs once per opening; closing makes the maintenance list query again.

#include "common/quadro/FormEntrada.h"
#include "common/formas/frmGridSel.h"
#include "mps/previsao/PrevisaoVendas.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qor {

class frmMovMPSAju : public FormEntrada, public RecebeItemSelecao {
    Q_OBJECT
public:
    // faixa: dates "YYYYMMDD" (empty: that end open) and products.
    explicit frmMovMPSAju(Contexto& c, const previsao::FaixaAjuste& faixa = {}, QWidget* pai = nullptr);

    // One listed delivery from the pop-up: its product and date as both ends of the range.
    void recebeItem(const ItemSelecao& item, const QString& chaveTela) override;

    void cmdCalcular_Click();
    const previsao::FaixaAjuste& faixa() const { return faixa_; }
    const previsao::ResultadoAjuste& ultimo() const { return ultimo_; }

    QLineEdit* txtEntregaInicial = nullptr;
    QLineEdit* txtEntregaFinal = nullptr;
    QLineEdit* txtProdutoInicial = nullptr;
    QLineEdit* txtProdutoFinal = nullptr;
    QCheckBox* chkLoteEconomico = nullptr;
    QCheckBox* chkLoteMaximo = nullptr;
    QCheckBox* chkPedidosMultiplos = nullptr;
    QRadioButton* optCalcData0 = nullptr;
    QRadioButton* optCalcData1 = nullptr;
    QLineEdit* txtDias = nullptr;
    QPushButton* cmdCalcular = nullptr;

private:
    void mostraFaixa();
    previsao::OpcoesAjuste opcoes() const;

    previsao::FaixaAjuste faixa_;
    previsao::ResultadoAjuste ultimo_;
};

} // namespace qor
