#pragma once
// Menu 1.5.3.5: the open MSV deliveries of a range of sales families that the MRP run left
// without net need: deliveries with MRP events none of which still needs a quantity to be made
// ("Produção") or bought ("Compras"), in a period of contractual or planned dates. One row per
// delivery with its primary event; sorting by a column, the report and the export.

#include "common/quadro/FormConsulta.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmConMPSEic : public FormConsulta {
    Q_OBJECT
public:
    explicit frmConMPSEic(Contexto& c, QWidget* pai = nullptr);
    static QString tituloMenu() { return u"1.5.3.5-. Entregas no MSV não criticas"_s; }

protected:
    void limpaFiltros() override;
};

} // namespace qor
