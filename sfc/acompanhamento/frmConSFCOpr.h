#pragma once
// "Performance Anual de Ordens de Produção" (3.3.4.4): for one year, a row per order status with
// its twelve months, the total and the monthly average; negative figures in red.

#include "sfc/acompanhamento/FormAcompanhamento.h"
#include "sfc/acompanhamento/PerformanceAnual.h"

namespace qor::sfc {

class frmConSFCOpr : public FormAcompanhamento {
    Q_OBJECT
public:
    explicit frmConSFCOpr(Contexto& c, QWidget* pai = nullptr);
    const QVector<LinhaPerformance>& resultado() const { return resultado_; }
    int divisor() const { return divisor_; }

private:
    QVector<LinhaCalculada> linhas() const;
    QVector<LinhaPerformance> resultado_;
    QString ano_;
    int divisor_ = 12;
};

} // namespace qor::sfc
