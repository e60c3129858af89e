#pragma once
// The database the programs expect: DDL of every table and view, kept as plain SQL files
// ("*.pg.sql" and "*.sqlite.sql" files only for that engine), its version and the upgrade
// that brings an older database to it, and the connection strings of the database kinds this
// platform offers.
//
// schema/ddl holds the schema as it stood at version 1 (applied in name order) and is never
// changed again; every later change is an upgrade step in schema/passos: files named
// "NNN_name.sql" (and ".pg.sql", ".sqlite.sql"), NNN the version the step brings the database
// to, whose statements run again harmlessly where the engine allows (IF NOT EXISTS, DROP ...
// IF EXISTS first), plus, where the step needs it, code that computes derived rows from the
// rows present (the table in Esquema.cpp). A new database runs the same steps as an upgrade.

#include "platform/Db.h"

#include <QString>
#include <QStringList>

#include <functional>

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

// The statements of the whole current schema for an engine, in order (version 1, then every
// step).
QStringList comandosDdl(Motor motor);
// The statements of the "*.sql" files of a folder for an engine, in name order (a schema kept
// elsewhere, such as an older one).
QStringList comandosDaPasta(const QString& pasta, Motor motor);

// The version of the schema this program knows: the number of its last step.
int versaoEsquema();
// The version of a database's schema: the row of QORVERSAO; 1 for a database made before the
// version was kept (the programs' tables without QORVERSAO); 0 for an empty one.
int versaoBanco(plat::BancoDados& bd);

struct Atualizacao {
    int de = 0;   // the version found
    int para = 0; // the version left (equal to de: nothing was done)
};
// Brings the database to versaoEsquema(), in one transaction (it joins the caller's): the
// version is read again under a lock on QORVERSAO, then every step above it runs in order and
// the version is written. Rows are kept; derived rows are computed from them. A database of a
// newer version than the program's is refused (plat::Erro) and left as it is. `aoAplicar` is
// called before each step with its number and file name.
Atualizacao atualizaEsquema(plat::BancoDados& bd, Motor motor,
                            const std::function<void(int numero, const QString& nome)>& aoAplicar = {});

// Creates every table, index and view in an empty database, in one transaction: version 1 and
// every step (atualizaEsquema from version 0).
void criaEsquema(plat::BancoDados& bd, Motor motor);

// A bulk load of deliveries and routing demand (the plant generator): the triggers that keep
// the demand summary DEMANDAMSVDIA current are suspended while it writes, and the summary is
// then computed once from both tables and the triggers put back. Inside the load's transaction.
void suspendeResumoDemanda(plat::BancoDados& bd, Motor motor);
void refazResumoDemanda(plat::BancoDados& bd, Motor motor);
// The triggers put back without computing the summary (a writer that computed the rows it
// touched itself).
void retomaResumoDemanda(plat::BancoDados& bd, Motor motor);
// The statement that adds to the summary the rows of the pairs of open delivery and
// routing-demand row the triggers would have added, summed per key, for the deliveries that
// meet `condicao` (SQL over VNDAMSET's columns; empty: every delivery). `antes`: tables read
// before VNDAMSET, ending in a join (a list of keys the condition meets, "(VALUES ...) G CROSS
// JOIN "). `sinal` -1 takes the same hours and counts away instead (SQLite only).
QString sqlResumoDemanda(const QString& condicao, const QString& antes = QString(), int sinal = 1);
// The summary computed afresh from the deliveries and routing demand present (the triggers
// left as they are).
void recalculaResumoDemanda(plat::BancoDados& bd);

// Path of the SQLite extension that supplies CONV_NULL (next to the executables).
QString caminhoExtensao();

// ODBC connection string of a SQLite database file: WAL journal, a busy timeout so that
// several programs can share the file, foreign keys on, and our extension loaded.
QString stringConexaoSqlite(const QString& arquivo, int timeoutMs = 5000);

} // namespace qor::esquema
