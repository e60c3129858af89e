#pragma once
// Menu 1.5.2.1: the capacity of a subcentre day by day (total, taken by production orders,
// free, programmed stoppages) over an optional period.

#include "mps/consultas/FormCapacidadeSubcentro.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovMPSCmo : public FormCapacidadeSubcentro {
    Q_OBJECT
public:
    explicit frmMovMPSCmo(Contexto& c, QWidget* pai = nullptr);
    static QString tituloMenu() { return u"1.5.2.1-. Capacidade de Prod. no Subcentro"_s; }
};

} // namespace qor
