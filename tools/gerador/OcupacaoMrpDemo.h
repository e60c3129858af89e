#pragma once
// The rows the occupation analysis of the MRP program shows on a written plant beyond what the
// routings, the MRP run and the capacity rows give: a routing operation without a lot, and order
// hours above the capacity on a day of the busiest subcentre.

#include <QDate>

namespace plat {
class BancoDados;
}

namespace qor::gerador {

// After the plant is written, inside the caller's transaction. The busiest subcentre is the one
// with the most routing demand rows (lot other than 0) of the open MRP events that start in the
// ten weeks from hoje.
// - Lot 0: the first component (an item no delivery sells) with demand on it and primary
//   operations on other subcentres too gets lot 0 on its operations there, in its routing and in
//   its routing demand rows alike (as "Carga Demanda" would load them again).
// - Order hours: on the first day of the ten weeks on which its events start and it has capacity,
//   its orders take 4 hours more than that capacity (the subcentre's row and its work centre's).
void OcupacaoMrpDaDemonstracao(plat::BancoDados& bd, const QDate& hoje);

} // namespace qor::gerador
