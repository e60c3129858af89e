#pragma once
// The shop-floor reports of the follow-up queries (menu 3.3.5) on a written plant: the machines
// with their short names, more reports on some orders in process, days apart, one still open,
// and the hours of reports and of orders.

class QDate;

namespace plat {
class BancoDados;
}

namespace qor::gerador {

// After the plant is written (both scales), in one transaction:
// - GRLAMAQN: every machine of company 01, unit UN01, except the last machine no report used;
// - of the first two ended orders whose first report started more than a week before today,
//   the first gets three more reports on its next operations, two and four days after its
//   first one ended (the middle one on the machine without a GRLAMAQN row, the last ending at
//   "2400"), the second a report three days later; the first order in process gets a report
//   started after its first one ended and never ended (status "A" in VIEWSFCAPON);
// - CPRAAPOD: hours of the first ended order's first two reports and a row of 0 hours of
//   the second's new report; CPRAPAAP: hours of both ended orders.
void ApontamentosDaDemonstracao(plat::BancoDados& bd, const QDate& hoje);

} // namespace qor::gerador
