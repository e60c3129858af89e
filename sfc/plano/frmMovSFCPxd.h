#pragma once
// "Consulta Plano de Produção Explodido/Diário" (3.3.3.5): per subcentre its orders placed day
// by day on its shift windows by the daily simulation, with a qualification row before an
// order's setup, the child orders under each order row and each day's objective; the printed
// report with each order's observation, and the weekly production programme.

#include "sfc/plano/FormExplosao.h"

namespace qor {
class Relatorio;
}

namespace qor::sfc {

struct LinhaDiario;

class frmMovSFCPxd : public FormExplosao {
    Q_OBJECT
public:
    explicit frmMovSFCPxd(Contexto& c, QWidget* pai = nullptr);
    // "&Relatório  Semanal": the weekly programme of the rows the grid holds.
    void cmdImprimirSem_Click();

protected:
    void imprime() override;

private:
    // The rows of the plan by day as the filters stand, in steps.
    ParteLinhas linhas();
    // The rows the grid lists, from their records (their kinds and cells); none for "Sem movimento".
    QVector<LinhaDiario> linhasListadas() const;
    void imprimeSemanal();
    bool planoLido_ = false; // the last query's plan had orders (placed or not)
};

} // namespace qor::sfc
