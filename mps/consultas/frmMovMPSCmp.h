#pragma once
// Menu 1.5.2.2: the free capacity of a subcentre day by day against the MSV demand planned for
// each day, with the day's availability (a deficit carried until later days cover it) and the
// running availability.

#include "mps/consultas/FormCapacidadeSubcentro.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovMPSCmp : public FormCapacidadeSubcentro {
    Q_OBJECT
public:
    explicit frmMovMPSCmp(Contexto& c, QWidget* pai = nullptr);
    static QString tituloMenu() { return u"1.5.2.2-. Capacidade de Prod. Disp. no Subcentro"_s; }
};

} // namespace qor
