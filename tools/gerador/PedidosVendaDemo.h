#pragma once
// The sales orders of the instalment status change and the pending and closed sales-orders
// query (menus 4.2.2 and 4.3.1) on a written plant.

class QDate;

namespace plat {
class BancoDados;
}

namespace qor::gerador {

// After the sales and stock demonstration rows, inside the caller's transaction: observation
// lines up to "07" on the first line of the order with an instalment in every status and up to
// "99" (where the numbering stops) on its second; an order of four lines of the sold product
// with the least free stock (at least 10), asking 60, 50, 30 and 20 % of it (small, so the
// other screens' sales stay as they were); an order whose lines have no instalment (closed).
void PedidosVendaDaDemonstracao(plat::BancoDados& bd, const QDate& hoje);

// After those, for the sales-order planning (menu 4.1) and the item forms it opens: an order
// of the component allocated to most open production orders (with stock and purchase-order
// deliveries, given a substitute), one instalment fully delivered and one released, and of an
// item without virtual-stock rows whose status counts only for "VNDPR"; for that component
// three requisitions (one free with an attended instalment beside an open one, one held by a
// purchase-order line whose delivery is open, one in a quotation).
void PlanejamentoDaDemonstracao(plat::BancoDados& bd, const QDate& hoje);

} // namespace qor::gerador
