#pragma once
// The rows the MRP events' detail forms show on a written plant beyond what the MRP run writes:
// an event whose delivery was deleted after the run and an order link whose order is gone.

namespace plat {
class BancoDados;
}

namespace qor::gerador {

// After the plant is written, inside the caller's transaction: event 0000009001 (on a larger plant
// the number after its last event), a copy of the first bought leaf event as a root of its own
// whose delivery (contractual date 31/12/1999) does not exist; the first event linked to a production order also links order 9999999999, which
// CPRAOPSF lacks.
void EventosDaDemonstracao(plat::BancoDados& bd);

} // namespace qor::gerador
