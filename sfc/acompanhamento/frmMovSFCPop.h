#pragma once
// "Ordens de Produção Explodidas" (3.3.4.5): the production orders chosen by application, item,
// start and need dates and status, each with its quantity to produce and what it delivered;
// under an order that opened a generation run the run's other orders and a blank row; the
// report.

#include "sfc/acompanhamento/FormAcompanhamento.h"
#include "sfc/acompanhamento/OrdensExplodidas.h"

namespace qor::sfc {

class frmMovSFCPop : public FormAcompanhamento {
    Q_OBJECT
public:
    explicit frmMovSFCPop(Contexto& c, QWidget* pai = nullptr);
    FiltroExplodidas filtro() const;
};

} // namespace qor::sfc
