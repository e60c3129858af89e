#pragma once
// Figures the purchasing side of the business system reads, kept by the requisition entry:
// the monthly requisition statistics (SUPARCEC, by the month of an instalment's need date) and
// the approvers' monthly approval totals (SUPALIAP) that a withdrawn approval gives back.
//
// Both write inside the caller's transaction (the requisition's own), so a failure leaves
// neither the requisition nor its figures; they open none of their own and show nothing.

#include "common/base/Contexto.h"

#include <QString>

namespace qor::ModEstatisticaRC {

// Counts an instalment of requisition rc into the month of dataNova ("YYYYMMDD") and, after a
// change, out of the month of dataAnterior (empty after an inclusion):
// - inclusion: the new month's issued count + 1;
// - change of an approved requisition (efetivada): the previous month's issued count − 1,
//   the new month's open count + 1;
// - change of one without approval: the previous month's open count − 1, the new month's + 1.
// A count already at 0 is not lowered; a row missing for the new month is created (a row
// another user created meanwhile is added to). Nothing happens when the requisition is missing.
void AtualizaEstatisticaRC(Contexto& c, const QString& rc, const QString& dataNova, const QString& dataAnterior,
                           bool inclusao, bool efetivada);

// Gives back to the approver of requisition rc, in the month of dataAnterior, what the approval
// took: each of the three approval totals that covers the item's unit stock value of its cost
// set (stock in active locations, cost components of CSTACITM) is lowered by it; a total that
// does not cover it stays. Unit values are 0 without stock or cost row.
void EstornaAprovacaoRC(Contexto& c, const QString& rc, const QString& item, const QString& dataAnterior);

} // namespace qor::ModEstatisticaRC
