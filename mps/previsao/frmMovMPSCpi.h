#pragma once
// Menu 1.4.4: per product of the forecast in a product and delivery range, the forecast
// (original or adjusted, firm, to be firmed or both) beside its eight balances over the same
// period and the available stock projected, with the totals under their columns; the list
// prints and exports. A change of an option runs a shown result again. Changes no data.

#include "common/quadro/FormConsulta.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovMPSCpi : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovMPSCpi(Contexto& c, QWidget* pai = nullptr);
    static QString tituloMenu() { return u"1.4.4-. Situação de Prod. na Previsão de Vendas"_s; }
};

} // namespace qor
