#pragma once
// Menu 1.5.4.1: the products with deliveries in a period (with routing demand) whose stock is
// below their reorder point, with what was ordered, delivered, produced, is late and is still
// to produce; sorting, report and export.

#include "common/quadro/FormConsulta.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovMPSSep : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovMPSSep(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return u"1.5.4.1-. Produtos com Estoque Critico"_s; }
};

} // namespace qor
