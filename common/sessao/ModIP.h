#pragma once
// The connection registry: one row of InfoConex per user and running module program, with
// the workstation's address and the time its main window was last activated. The tables
// program's query of active connections reads it.

#include "common/base/Contexto.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace qor {

// The four bytes of an IPv4 address, in their stored order, as dotted decimal text.
QString IpTexto(const QByteArray& endereco);
// The first address of the list other than 127.0.0.1, as text; empty when there is none.
QString IpEstacao(const QList<QByteArray>& enderecos);
// The workstation's address (its interfaces' IPv4 addresses in ascending order).
QString IpEstacao();

// Creates or updates this user's and program's row with the address and the server time
// (whole minutes). A database error other than "no current record" is thrown (plat::Erro):
// the main window's activation shows it and stops there.
void RegistraConexao(Contexto& c, const QString& ip);
// Removes this user's and program's row. False after the standard error box.
bool ExcluiConexao(Contexto& c);

} // namespace qor
