#pragma once
// Menu 1.5.5.4: the structure comparison of 1.5.5.3 with the made components of type "F"
// compared too (the product itself when it is one), the procedence in column "P".

#include "mps/posicao/frmConMPSSum.h"

namespace qor {

class frmConMPSSuT : public frmConMPSSum {
    Q_OBJECT
public:
    explicit frmConMPSSuT(Contexto& c, QWidget* pai = nullptr);

    static QString tituloMenu() { return QString::fromUtf8("1.5.5.4-. Compara Estrutura x MRP"); }
};

} // namespace qor
