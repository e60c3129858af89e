#pragma once
// The limit rows of a production order's operations (INFOOPFO): the earliest date and hour at
// which each operation may start. The finite-capacity programming reads them; the order
// generation and the adequacy and recalculation of QorSfc write them, through these two
// statements. Neither opens a transaction: both join the caller's (the order's unit of work).
// Each takes one order or a list of orders (company and unit of the connection), one statement
// for the list.

#include "common/base/Contexto.h"

#include <QString>
#include <QStringList>

namespace qor::ModEspMPS {

// Where a new limit row takes its date and hour from.
enum class OrigemLimite {
    Ordem,   // the order's start (AOPSF_DATA_INI, AOPSF_HORA_INI)
    Operacao // the operation's own start (AOPFO_DATA_INI, AOPFO_HORA_INI)
};

// Gives a limit row to every operation of the orders that has none, in one INSERT ... SELECT;
// rows already there are kept. Returns the rows inserted.
int IncluiLimitesOP(Contexto& c, const QString& op, OrigemLimite origem);
int IncluiLimitesOP(Contexto& c, const QStringList& ops, OrigemLimite origem);

// Each order's first operation (the smallest operation and priority among its limit rows) may
// start at any time: its limit becomes "00000000" / "0000000000". One statement.
void ZeraPrimeiroLimite(Contexto& c, const QString& op);
void ZeraPrimeiroLimite(Contexto& c, const QStringList& ops);

} // namespace qor::ModEspMPS
