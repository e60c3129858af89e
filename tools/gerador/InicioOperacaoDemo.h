#pragma once
// The limit rows of the programming (menus 3.1.2 and 3.1.3) on a written plant: the newest open
// orders of sequenced products arrived after the last adequacy, without limit rows, and one
// order gained an operation since its rows were made.

namespace plat {
class BancoDados;
}

namespace qor::gerador {

// Of the open orders (not released) of products with a production sequence, the two newest lose
// every limit row and the next newest with more than one operation the row of its last
// operation; inside the caller's transaction. The orders in process, the derived orders and the
// orders of the event network keep theirs.
void InicioOperacaoDaDemonstracao(plat::BancoDados& bd);

} // namespace qor::gerador
