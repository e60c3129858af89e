#pragma once
// The production calendar's distribution (menu 1.5.1.1) on a written plant: a calibration bench
// that works shifts but has no capacity rows, one of its days a non-production day.

#include <QDate>

namespace plat {
class BancoDados;
}

namespace qor::gerador {

// A subcentre "AFERICAO-01" (two people) with one machine of its own work centre, shift 1 on
// every production day of the month of `hoje` and shifts 1 and 2 on the month's first
// non-production day, and no capacity rows; inside the caller's transaction.
void CalendarioDaDemonstracao(plat::BancoDados& bd, const QDate& hoje);

} // namespace qor::gerador
