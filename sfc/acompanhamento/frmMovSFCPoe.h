#pragma once
// "Consulta OPs em Espera" (3.3.5.3): the orders of an order and application range whose
// shop-floor reports waited at least a number of days after the previous report ended; each
// listed order in bold with those reports (their wait in red), then an empty row.

#include "sfc/acompanhamento/FormAcompanhamento.h"
#include "sfc/acompanhamento/OrdensEspera.h"

namespace qor::sfc {

class frmMovSFCPoe : public FormAcompanhamento {
    Q_OBJECT
public:
    explicit frmMovSFCPoe(Contexto& c, QWidget* pai = nullptr);
    const ResultadoEspera& resultado() const { return resultado_; }

private:
    FiltroEspera filtro() const;
    bool valida();
    QVector<LinhaCalculada> linhas();
    ResultadoEspera resultado_;
};

} // namespace qor::sfc
