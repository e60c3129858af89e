#pragma once
// Menu 1.5.3.4: the products with open MSV deliveries, optionally planned in a period, that can
// be made (a routing, or a production order with operations) but have no production sequence
// in any subcentre, so that the planner completes their sequences. One row per application and
// product; sorting by a column, the portrait report and the export.

#include "common/quadro/FormConsulta.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmConMPSEis : public FormConsulta {
    Q_OBJECT
public:
    explicit frmConMPSEis(Contexto& c, QWidget* pai = nullptr);
    static QString tituloMenu() { return u"1.5.3.4-. Produtos sem Seqüência de Produção"_s; }
};

} // namespace qor
