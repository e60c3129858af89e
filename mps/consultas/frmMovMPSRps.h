#pragma once
// Menu 1.5.3.2: per month or production week and per subcentre of a range, what the MSV
// deliveries planned in a period ordered from the subcentre, what the orders made for them put
// into stock, the balance and the fulfilment percentage; optionally the products under each
// subcentre and a total row per period. Sorting by a column (without those rows), the report
// and the export.

#include "common/quadro/FormConsulta.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovMPSRps : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovMPSRps(Contexto& c, QWidget* pai = nullptr);
    static QString tituloMenu() { return u"1.5.3.2-. Resumo por Período e Subcentro"_s; }
};

} // namespace qor
