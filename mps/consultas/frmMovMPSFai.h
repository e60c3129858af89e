#pragma once
// Menu 1.5.3.3: for a period of planned delivery dates and a range of sales families, per family
// or per product of each family: ordered, delivered, in stock, produced, late and still to
// produce, the quantity needed and the projected stock, with family totals (per product), a
// grand total under the grid, a selection by need or projected stock, sorting of the families
// by a column, the report in two layouts and the export.

#include "common/quadro/FormConsulta.h"
#include "mps/consultas/AnaliseMSV.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovMPSFai : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovMPSFai(Contexto& c, QWidget* pai = nullptr);
    static QString tituloMenu() { return u"1.5.3.3-. Situação de Prod. por Família de Vendas"_s; }

    const analisemsv::SituacaoFamilias& situacao() const { return situacao_; }

private:
    analisemsv::SituacaoFamilias situacao_;
};

} // namespace qor
