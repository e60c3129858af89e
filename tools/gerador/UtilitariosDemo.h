#pragma once
// The rows the tables program's queries show on a written plant: the permission query and the
// query of active connections.

class QDate;

namespace plat {
class BancoDados;
}

namespace qor::gerador {

// After the plant is written (company "02" among its companies), inside the caller's
// transaction: the restricted user's grants in the second company, and the connection
// registry of the reference day: a buyer connected to three programs, a planner to one, and a
// row of a user unknown to GRLAMATR (never listed).
void UtilitariosDaDemonstracao(plat::BancoDados& bd, const QDate& hoje);

} // namespace qor::gerador
