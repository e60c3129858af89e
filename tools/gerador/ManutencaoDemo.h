#pragma once
// What the production-order maintenance shows on a written plant: an allocation issued beyond
// what the order requires (a negative balance in the order's allocations), and an open order
// that serves two open deliveries of one contractual date with different priorities, so the
// change of an operation's subcentre moves their shared routing demand.

namespace plat {
class BancoDados;
}

namespace qor::gerador {

// Inside the caller's transaction. The over-issued line is the first issued line of the released
// order in process with most issued allocation lines; the lower-priority delivery of the first
// pair of open deliveries on one date whose higher-priority one is served by an open, unreleased
// order with routing demand of that date (first those with an operation the routing allows on
// another subcentre) has its first event linked to that order instead of its own.
void ManutencaoDaDemonstracao(plat::BancoDados& bd);

} // namespace qor::gerador
