#pragma once
// "Consulta Plano de Produção Implodido" (3.3.3.6): the exploded plan's window with, under
// each order, the orders one level above it (parent events' orders, the first order of the
// generation run that made it).

#include "sfc/plano/frmMovSFCPox.h"

namespace qor::sfc {

class frmMovSFCPoi : public frmMovSFCPox {
    Q_OBJECT
public:
    explicit frmMovSFCPoi(Contexto& c, QWidget* pai = nullptr) : frmMovSFCPox(c, SentidoExplosao::Implodido, pai) {}
};

} // namespace qor::sfc
