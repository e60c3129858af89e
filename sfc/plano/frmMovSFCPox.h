#pragma once
// "Consulta Plano de Produção Explodido" (3.3.3.3): per subcentre each order with operations
// there and under it the orders one level below (child events' orders, the rest of the
// generation run it started), the subcentre's status totals, the grand totals in the second
// grid and the printed report. The imploded plan (3.3.3.6) is the same window with the orders
// one level above.

#include "sfc/plano/FormExplosao.h"
#include "sfc/plano/PlanoExplodido.h"

namespace qor {
class Relatorio;
}

namespace qor::sfc {

class frmMovSFCPox : public FormExplosao {
    Q_OBJECT
public:
    explicit frmMovSFCPox(Contexto& c, QWidget* pai = nullptr);

protected:
    frmMovSFCPox(Contexto& c, SentidoExplosao s, QWidget* pai);
    void imprime() override;

private:
    // The rows of the plan as the filters stand, in steps; keeps its totals rows once the last
    // came.
    ParteLinhas linhas();
    void cabecalho(Relatorio& r);
    SentidoExplosao sentido_;
    QVector<LinhaCalculada> totais_;
};

} // namespace qor::sfc
