#pragma once
// The schema version of the database a program opens against the version the program knows:
// an older database must be upgraded first (the message names the command), a newer one needs
// the programs that came with it. Checked right after the database is opened, before anything
// reads it.

#include "common/base/Contexto.h"

#include <QString>

namespace qor {

// The message for a database of version `banco` opened by a program of version `programa`
// through the connection file `arquivoConexao`; empty when the two are equal.
QString MensagemVersaoBanco(int banco, int programa, const QString& arquivoConexao);

// Reads the version of the open database; true when the program may use it, else false after
// the message.
bool VersaoBancoAceita(Contexto& c);

} // namespace qor
