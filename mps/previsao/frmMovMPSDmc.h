#pragma once
// Menu 1.4.8: copy of forecasts. Lists, per product of the selected forecast rows (product and
// delivery range, firm and/or to be firmed), the sum of the original or adjusted quantity, and
// copies each listed product into one new unfirmed row on a new production day; a product
// that has a row on that day is left alone and marked in red.

#include "common/quadro/FormConsulta.h"
#include "mps/previsao/PrevisaoVendas.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovMPSDmc : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovMPSDmc(Contexto& c, QWidget* pai = nullptr);

    void cmdCopiar_Click() { executaAcao(u"cmdCopiar"_s); }
    // The quantity of the listed rows.
    double total() const { return soma(u"QUANTIDADE"_s); }

private:
    // The selection of the list shown: the copy sums the same rows.
    previsao::FiltroCopia listado_;
};

} // namespace qor
