#pragma once
// The MSV analysis queries (menu 1.5.3) at their best on a written plant.

namespace plat {
class BancoDados;
}

namespace qor::gerador {

// Of the open deliveries of the plant's company and unit with something left to deliver, a
// sales family and MRP events, the first four planned from the earliest on: the events of the
// first three need nothing more (the non-critical deliveries of both plan kinds), and the
// fourth keeps one need, of a bought procedence (non-critical for production only). Inside
// the caller's transaction.
void AnaliseMSVDaDemonstracao(plat::BancoDados& bd);

} // namespace qor::gerador
