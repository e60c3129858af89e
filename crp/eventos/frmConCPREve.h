#pragma once
// "Consulta Eventos do MRP" (menu 2.3.3 of the MRP program), declared on the query frame: the
// MRP events of the company and unit by application, product, procedence, delivery, start and
// need dates and kind (ConsultaEventos.h), two fixed columns; the event kinds ("Planejados",
// "Firmes": a change re-runs a shown result) and, beside the filters, the planned and firm
// events listed and the distinct products and components the filter selects.
//
// "&Imprimir" prints the rows in the grid's order, two lines per event, never one split over
// two pages, under the kinds and the filters, with the four totals at the end. A double-click
// on an event row opens the selection pop-up frmGridSel7 on the row's component (from the
// columns "Cod. Item", "Rv", "Descrição" and "U/M", with the event's limit date, or its
// delivery date when the limit has none) or on its product (any other column, with the
// delivery date), and on the event; nothing behind it writes, so the grid stays as it was
// when the detail closes.

#include "common/formas/frmGridSel.h"
#include "common/quadro/FormConsulta.h"
#include "crp/eventos/ConsultaEventos.h"

#include <optional>

class QAbstractButton;
class QLineEdit;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmConCPREve : public FormConsulta, public ComSelecao {
    Q_OBJECT
public:
    explicit frmConCPREve(Contexto& c, QWidget* pai = nullptr);

    QAbstractButton* chkPlanejados() const { return marca(u"chkTipoRec0"_s); }
    QAbstractButton* chkFirmes() const { return marca(u"chkTipoRec1"_s); }
    QLineEdit* txtTotalEvP() const { return caixa(u"txtTotalEvP"_s); }
    QLineEdit* txtTotalEvF() const { return caixa(u"txtTotalEvF"_s); }
    QLineEdit* txtTotalProd() const { return caixa(u"txtTotalProd"_s); }
    QLineEdit* txtTotalComp() const { return caixa(u"txtTotalComp"_s); }

    // What a double-click on the row's column (field name) hands over; nothing (false) for a
    // row without application, product or product description.
    static std::optional<ItemSelecao> SelecaoDoEvento(const Registro& r, const QString& coluna);
};

} // namespace qor
