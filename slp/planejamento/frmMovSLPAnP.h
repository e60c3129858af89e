#pragma once
// Menu 4.1 "Planejamento de Pedido": the open instalments of the sales orders in the filters
// (PlanejamentoPedidos.h), each with its open quantity and its item's available and virtual
// stock (the virtual stock red when the item's balance brought forward is negative). The family
// option reads the family bounds as sales or material families; changing it runs a shown
// result again. A double-click on an instalment opens the pop-up frmGridSel1 for its item
// (the screen disabled until the pop-up or the detail form it opens closes; the menu entry is
// left as it is); a closing detail form runs the query again, since its children change dates
// and create orders. "&Gera Arq." hands the grid to the export; no print.

#include "common/formas/frmGridSel.h"
#include "common/quadro/FormConsulta.h"
#include "slp/planejamento/PlanejamentoPedidos.h"

namespace qor {

class frmMovSLPAnP : public FormConsulta, public ComSelecao {
    Q_OBJECT
public:
    explicit frmMovSLPAnP(Contexto& c, QWidget* pai = nullptr);

    // The filter as the boxes hold it (after the checks).
    slp::FiltroPlanejamento filtro() const;
    // The item the pop-up gets for a listed row (null record: none).
    static std::optional<ItemSelecao> SelecaoDaLinha(const Registro& r);
};

} // namespace qor
