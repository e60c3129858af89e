#pragma once
// Menu 4.3.1: the pending and closed sales orders (PedidosVenda.h). Under three heading rows,
// per order a bold order row, per line a bold line row with its ordered, open and available
// quantities (the available one red when negative), then the line's instalments (the planned
// date red when late); a blank row between orders. Printed one line per grid row.

#include "common/quadro/FormConsulta.h"
#include "slp/pedidos/PedidosVenda.h"

class QAbstractButton;

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmConSLPPSt : public FormConsulta {
    Q_OBJECT
public:
    explicit frmConSLPPSt(Contexto& c, QWidget* pai = nullptr);

    QAbstractButton* chkPendentes() const { return marca(u"chkTipoRec0"_s); }
    QAbstractButton* chkEncerrados() const { return marca(u"chkTipoRec1"_s); }
    // The filter as the boxes hold it (after the checks).
    slp::FiltroPedidos filtro() const;
};

} // namespace qor
