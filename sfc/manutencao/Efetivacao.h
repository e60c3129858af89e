#pragma once
// Release ("efetivar") and un-release of production orders: the one module that writes an
// order's effective date and time.
//
// Each order is one statement in its own transaction that repeats its condition, so a list
// read a while ago never decides alone: a release stamps only an order that is still open
// (neither ended nor closed) and not released; an un-release clears only an open, released
// order without cost allocations and stock transactions. The stamp is the server's date and
// time read once, so both halves come from the same instant.
//
// A row locked by another user records kMsgRegistroBloqueado in c.falhas (the screen shows it
// after the work) and the order is left as it was; any other database error is thrown.

#include "common/base/Contexto.h"

#include <QStringList>

namespace qor::ManutencaoOP {

// True when the order was stamped.
bool EfetivaOP(Contexto& c, const QString& op);
// True when the order's stamp was cleared.
bool DesefetivaOP(Contexto& c, const QString& op);

// The same for several orders, each in its own transaction; the orders changed.
int EfetivaOPs(Contexto& c, const QStringList& ops);
int DesefetivaOPs(Contexto& c, const QStringList& ops);

} // namespace qor::ManutencaoOP
