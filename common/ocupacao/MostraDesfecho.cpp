/*
 * Shows the failure held by a capacity recalculation or demand reload result, and does nothing
 * when there is none.
 */
#include "common/ocupacao/MostraDesfecho.h"

#include "common/sessao/MostraErro.h"

namespace qor {

void capacidade::MostraDesfecho(const Contexto& c, const Resultado& r)
{
    if (const auto f = FalhaDe(r))
        MostraFalha(c, *f);
}

void ocupacao::MostraDesfecho(const Contexto& c, const ResultadoCarga& r)
{
    if (const auto f = FalhaDe(r))
        MostraFalha(c, *f);
}

} // namespace qor
