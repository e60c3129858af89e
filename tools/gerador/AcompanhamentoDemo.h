#pragma once
// The production follow-up (menu 3.3.4) on a written plant: an order that ended without
// delivering anything, a month of this year in which more orders ended than were issued, and an
// order in process ahead of plan.

class QDate;

namespace plat {
class BancoDados;
}

namespace qor::gerador {

// After the plant is written (both scales), in one transaction:
// - the ended order with the highest number delivered nothing (no stock entries, nothing made);
// - of the months of this year up to this one, the one in which the issued orders less the ended
//   ones ("SALDO DE ORDENS EM ABERTO" of VIEWSFCOPRES) is smallest ends at -1: as many of the
//   ended orders issued in it as needed were issued a year earlier;
// - one order in process on time is ahead of plan instead (started the day before its start
//   date), so the order summary counts orders late, ahead and on time.
void AcompanhamentoDaDemonstracao(plat::BancoDados& bd, const QDate& hoje);

} // namespace qor::gerador
