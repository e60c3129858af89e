#pragma once
// The stock and follow-up queries of menus 1.5.4 and 1.5.5 on a written plant.

class QDate;

namespace plat {
class BancoDados;
}

namespace qor::gerador {

// After the plant is written (both scales), in one transaction: a second company ("02") with
// stock, an open sales order and an invoice not yet out of stock for the first products of a
// sales family (so the item position has company ranges and total rows); an invoice of company
// 01 not yet out of stock; three products with routing demand put above their stock by their
// reorder point, on the first, the order of a
// delivery's first event puts stock in today.
void PosicaoDaDemonstracao(plat::BancoDados& bd, const QDate& hoje);

} // namespace qor::gerador
