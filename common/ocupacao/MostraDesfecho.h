#pragma once
// The boxes of a failed capacity recalculation or demand reload (screen side: the domain
// reports the failure in its result; the screen shows it once the transaction has ended).

#include "common/capacidade/CapacidadeDiaria.h"
#include "common/capacidade/CargaDemanda.h"

namespace qor {

namespace capacidade {
void MostraDesfecho(const Contexto& c, const Resultado& r);
}

namespace ocupacao {
void MostraDesfecho(const Contexto& c, const ResultadoCarga& r);
}

} // namespace qor
