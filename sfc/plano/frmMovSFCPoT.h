#pragma once
// "Consulta Plano de Produção Explodido por Turnos" (3.3.3.4): per subcentre each order of the
// exploded plan walked over the subcentre's shifts from its first start (its first row, then a
// row per further shift with the quantity made and the hours used), its related orders one
// level below, the status totals with production and setup hours, the grand totals in the
// second grid and the printed report.

#include "sfc/plano/FormExplosao.h"

namespace qor {
class Relatorio;
}

namespace qor::sfc {

class frmMovSFCPoT : public FormExplosao {
    Q_OBJECT
public:
    explicit frmMovSFCPoT(Contexto& c, QWidget* pai = nullptr);

protected:
    void imprime() override;

private:
    // The rows of the plan by shifts as the filters stand, in steps; keeps its totals rows
    // once the last came.
    ParteLinhas linhas();
    void cabecalho(Relatorio& r);
    QVector<LinhaCalculada> totais_;
};

} // namespace qor::sfc
