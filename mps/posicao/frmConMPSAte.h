#pragma once
// Menu 1.5.5.2: for one month, per sales family and product, the quantity ordered in the MSV,
// the month's shipments and forecast sales, and the real and projected fulfilment percentages,
// with their averages over the products ordered; sorting, report and export.

#include "common/quadro/FormConsulta.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmConMPSAte : public FormConsulta {
    Q_OBJECT
public:
    explicit frmConMPSAte(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return u"1.5.5.2-. Atendimento sobre Vendas Previstas"_s; }
};

} // namespace qor
