#pragma once
// The yearly production and shipping position and the structure comparison with the MRP
// events (menus 1.5.5.1, 1.5.5.3 and 1.5.5.4) on a written plant.

class QDate;

namespace plat {
class BancoDados;
}

namespace qor::gerador {

// After the plant is written (both scales), in one transaction: for the first four products
// with a sales and a materials family, production order entries and invoices in every month
// of last year and of this year up to today, in companies 01 and 02, every third month
// shipping more than was produced; for the open delivery of the product with the deepest
// events, its upper events firm and one bought component's event above the structure.
void ProducaoExpedicaoDaDemonstracao(plat::BancoDados& bd, const QDate& hoje);

} // namespace qor::gerador
