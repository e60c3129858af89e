#pragma once
// Reading and completing ODBC connection strings, and the mode of a new database file.
//
// - Logs. A PostgreSQL connection string gets CommLog=0;Debug=0; unless it sets them
//   (CompletaStringPostgresql): the driver's installed defaults may log every connection into
//   a file of the temporary folder that any account reads. BancoDados::abre completes every
//   string it opens; the connection strings the programs write are completed too.
// - Files. A SQLite database file BancoDados::abre makes (OpcoesAbertura::criaArquivo) is
//   created with ModoArquivoBancoNovo before the driver opens it, and its journal files take
//   the same mode from it.

#include <QString>

namespace plat {

// The value of one attribute of an ODBC connection string (key in any letter case, a value
// wrapped in braces taken without them); empty when absent.
QString AtributoConexao(const QString& conexao, const QString& chave);
// Whether the string names the attribute (with any value, an empty one too).
bool TemAtributoConexao(const QString& conexao, const QString& chave);
// Whether a connection string is one of the PostgreSQL driver: its DRIVER names it, or it
// names a data source (DSN) alone, whose driver the string does not say.
bool StringPostgresql(const QString& conexao);
// A PostgreSQL connection string with the driver's logs off: CommLog=0 and Debug=0 (also
// known as B3 and B2) added for each of the pair the string gives no value. Any other string
// comes back as it is.
QString CompletaStringPostgresql(const QString& conexao);

// The mode of a database file made in a folder: 0600; 0660 when the folder is shared by a
// group (group-writable with set-group-ID, so the file belongs to the folder's group).
int ModoArquivoBancoNovo(const QString& pasta);

} // namespace plat
