#pragma once
// The rows the documents of the MRP events show on a written plant beyond what the MRP run and
// purchasing write: a purchase order raised from an event's requisition instalment.

#include <QDate>

namespace plat {
class BancoDados;
}

namespace qor::gerador {

// After the plant is written, inside the caller's transaction: the first requisition
// instalment linked to an event that still has a quantity to attend gets an open purchase
// order ("9000000001", issued and authorised today) for that quantity in two instalments,
// the first half received and accepted.
void PlanoMrpDaDemonstracao(plat::BancoDados& bd, const QDate& hoje);

} // namespace qor::gerador
