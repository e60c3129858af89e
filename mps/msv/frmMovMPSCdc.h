#pragma once
// Menu 1.3.2.2: copy of the MSV. Lists, per product and revision, the total ordered quantity
// of the deliveries of one application, and copies each listed product revision into a new
// MSV of another application: one header and one delivery at a new contractual date. A
// product revision that already has an MSV in the target is refused on its row.

#include "common/quadro/FormConsulta.h"

namespace qor {

using namespace Qt::Literals::StringLiterals;

class frmMovMPSCdc : public FormConsulta {
    Q_OBJECT
public:
    explicit frmMovMPSCdc(Contexto& c, QWidget* pai = nullptr);

    void cmdCopiar_Click() { executaAcao(u"cmdCopiar"_s); }
    // The ordered quantity of the listed rows.
    double total() const { return soma(u"QUANTIDADE"_s); }
};

} // namespace qor
