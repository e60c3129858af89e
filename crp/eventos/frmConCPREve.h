#pragma once
// "Consulta Eventos do MRP" (menu 2.3.3 of the MRP program), declared on the query frame: the
// MRP events of the company and unit by application, product, procedence, delivery, start and
// need dates and kind (ConsultaEventos.h), two fixed columns; the event kinds ("Planejados",
// "Firmes": a change re-runs a shown result) and, beside the filters, the planned and firm
// events listed and the distinct products and components the filter selects.
//
// Not part of this form yet: the drill-down pop-up and the report ("&Imprimir" stays off).

#include "common/quadro/FormConsulta.h"
#include "crp/eventos/ConsultaEventos.h"

class QAbstractButton;
class QLineEdit;

namespace qor {

class frmConCPREve : public FormConsulta {
    Q_OBJECT
public:
    explicit frmConCPREve(Contexto& c, QWidget* pai = nullptr);

    QAbstractButton* chkPlanejados() const { return marca(QStringLiteral("chkTipoRec0")); }
    QAbstractButton* chkFirmes() const { return marca(QStringLiteral("chkTipoRec1")); }
    QLineEdit* txtTotalEvP() const { return caixa(QStringLiteral("txtTotalEvP")); }
    QLineEdit* txtTotalEvF() const { return caixa(QStringLiteral("txtTotalEvF")); }
    QLineEdit* txtTotalProd() const { return caixa(QStringLiteral("txtTotalProd")); }
    QLineEdit* txtTotalComp() const { return caixa(QStringLiteral("txtTotalComp")); }
};

} // namespace qor
