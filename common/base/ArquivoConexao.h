#pragma once
// Writing a connection file: the launcher's editor and the plant generator write it the same way.

#include <QString>

namespace qor {

using namespace Qt::Literals::StringLiterals;

// Writes the three settings of a connection file (values scrambled, one "key=value" line each).
// The file holds the connection string, a server password included: it is readable by its owner
// only (0600), or less when the existing file was tighter, and the mode is set before anything
// is written. Written whole or not at all: a failed write keeps the old file (throws plat::Erro 75
// with `origem` as its source).
void GravaArquivoConexao(const QString& caminho, const QString& servidor, const QString& conexao,
                         const QString& separador, const QString& origem = u"Arquivo"_s);

} // namespace qor
