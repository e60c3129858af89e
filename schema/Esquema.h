#pragma once
// The database the programs expect: DDL of every table and view, kept as plain SQL files
// in schema/ddl (applied in name order; "*.pg.sql" and "*.sqlite.sql" files only for that
// engine), and the connection strings of the database kinds
// this platform offers.

#include "platform/Db.h"

#include <QString>
#include <QStringList>

namespace qor::esquema {

enum class Motor { SQLite, PostgreSQL };

// The engine behind an ODBC connection string: PostgreSQL when its driver is PostgreSQL's.
Motor motorDaConexao(const QString& stringConexao);
// The kind name of the connection file ("SQLITE", "POSTGRESQL").
QString tipoBanco(Motor motor);

struct ColunaTabela {
    QString nome; // upper case
    QString tipo; // as declared, upper case: "CHAR(8)", "VARCHAR(40)", "NUMERIC", "INT", "DATE"...
};
// The columns of a table in table order (empty: no such table), read from the catalogue of
// the connection's engine.
QList<ColunaTabela> colunasTabela(plat::BancoDados& bd, const QString& tabela);

// The statements of the whole schema for an engine, in order.
QStringList comandosDdl(Motor motor);

// Creates every table, index and view in an empty database, in one transaction.
void criaEsquema(plat::BancoDados& bd, Motor motor);

// A bulk load of deliveries and routing demand (the plant generator): the triggers that keep
// the demand summary DEMANDAMSVDIA current are suspended while it writes, and the summary is
// then computed once from both tables and the triggers put back. Inside the load's transaction.
void suspendeResumoDemanda(plat::BancoDados& bd, Motor motor);
void refazResumoDemanda(plat::BancoDados& bd, Motor motor);

// Path of the SQLite extension that supplies CONV_NULL (next to the executables).
QString caminhoExtensao();

// ODBC connection string of a SQLite database file: WAL journal, a busy timeout so that
// several programs can share the file, foreign keys on, and our extension loaded.
QString stringConexaoSqlite(const QString& arquivo, int timeoutMs = 5000);

} // namespace qor::esquema
