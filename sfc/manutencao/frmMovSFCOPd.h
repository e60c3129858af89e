#pragma once
// 3.2.7 "Altera Ordens de Produção": the open production orders (neither closed nor ended) by
// application, item, start date, need date and status, with the quantity received into stock;
// with "Explode OP" each order is followed by the orders of its generation run and a separator
// row. A double-click on an order row opens its pop-up (frmGridSel1); "&Alterar Datas por Faixa"
// hands the filters to the range date change (frmMovSFCAnO), and the list is read again when
// that form closes. The window writes nothing itself.
//
// "&Imprimir" prints the list as shown and sorted; "&Alterar Qtd. da OP" hands the current order
// row to the quantity change (frmMovSFCOPq), and the list is read again when it closes.

#include "common/quadro/FormConsulta.h"
#include "sfc/manutencao/frmGridSel1.h"

namespace qor {

// An order row as the order lists print it (155 columns), from the texts the grid shows: the
// orders of a generation run under their first order and the separator rows included (a
// separator prints its lone "-"). The exploded orders of the production follow-up print theirs
// the same way.
QString LinhaRelatorioOrdemExplodida(const FormConsulta& f, int linha);

class frmMovSFCOPd : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovSFCOPd(Contexto& c, QWidget* pai = nullptr);

    // The pop-up open now (null when none).
    frmGridSel1* popup() const { return qobject_cast<frmGridSel1*>(detalhe()); }
    // The allocations or operation sheet the pop-up opened (null when none is open).
    FormBase* detalheOP() const { return detalheOP_; }

private:
    QPointer<FormBase> detalheOP_;
};

} // namespace qor
