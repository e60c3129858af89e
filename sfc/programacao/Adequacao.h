#pragma once
// The limit rows (INFOOPFO) the finite-capacity programming rests on, built and refreshed for
// the open orders of sequenced products, whose operations are then laid end to end from the
// order's start by the library's rescheduling:
// - the adequacy of new orders (menu 3.1.2): every operation without a limit row gets one (the
//   order's start), for all such orders;
// - the recalculation (menu 3.1.3): the orders of a range of start dates and numbers that have
//   limit rows get the missing ones (the operation's own start).
// Both first delete the limit rows whose operation no longer exists, of every company and unit
// (one statement, its own transaction), and zero the first operation's limit of each order.
//
// The orders are written OrdensPorUnidade to a transaction on SQLite, a thousand on PostgreSQL
// (one pass of the library reads their operations with their limit rows, a hundred orders a
// statement on SQLite and the unit's orders in one on PostgreSQL, and writes the new rows, the
// zeroed first limits and the rescheduled dates together, in statements of two hundred rows),
// with the outcome of one transaction per order: a unit that fails is undone and its orders run
// again one transaction each. The statements grow with the orders, not with their operations;
// on PostgreSQL they run on plans made once for the run (PlanosFixos).
// A locked order records its message in c.falhas, stays as it was and the run goes on; a failure the
// library recorded for the standard error box stops the run (the program ends; the orders before
// it keep their rows and dates); other database errors are thrown.
// An order whose start is no date gets its rows but no rescheduling (there is no start to lay
// the operations from).

#include "common/base/Contexto.h"

#include <QString>

namespace qor::sfc {

struct ResultadoAdequacao {
    int ordens = 0;    // orders selected
    int tratadas = 0;  // orders written
    bool falha = false;
};

// Deletes the limit rows without their operation (every company and unit); the rows deleted,
// or -1 when a lock refused it (message recorded).
int ExcluiLimitesOrfaos(Contexto& c);

// The adequacy of new orders (3.1.2).
QString SqlOrdensSemLimites(const Contexto& c);
ResultadoAdequacao AdequaNovasOrdens(Contexto& c);

struct FiltroRecalculo {
    QString dataIni, dataFim; // "YYYYMMDD", both inclusive
    QString opIni, opFim;     // padded to 10
};

// The recalculation (3.1.3).
QString SqlOrdensARecalcular(const Contexto& c, const FiltroRecalculo& f);
ResultadoAdequacao RecalculaDatas(Contexto& c, const FiltroRecalculo& f);

// The pick list of orders of the recalculation (CODIGO, NOME): open orders of sequenced products
// with limit rows, from and up to the start dates when given, by number.
QString SqlListaOrdensProgramadas(const Contexto& c, const QString& dataIni, const QString& dataFim);

} // namespace qor::sfc
