#pragma once
// The rows the production plans by operation (kanban) and by order show on a written plant: an
// order with two kanban cards, and orders whose allocations sit on several operations.

namespace plat {
class BancoDados;
}

namespace qor::gerador {

// After the plant is written, inside the caller's transaction: the order of the first kanban
// card gets a second card (revision "02"); in the first twenty orders with more than one
// allocation and an operation after their first allocation's, the allocations after the first
// move to the order's last operation.
void PlanoDaDemonstracao(plat::BancoDados& bd);

} // namespace qor::gerador
