#pragma once
// The SQLite library under a connection of the SQLite ODBC driver, for what the driver does
// slowly: it compiles a writing statement again on every execution of a prepared one (it keeps
// only reads compiled) and it compiles BEGIN, COMMIT and the busy-wait settings each time they
// are sent. The same connection (same transaction, locks, busy wait, foreign keys, journal and
// loaded extension, all as the connection string set them up) runs those statements compiled
// once; values bind as the driver binds them and failures read as the driver reports them.
// Internal to the data layer.

#include "platform/CursorOdbc.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>
#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;

namespace plat {

// Catches the library connection the driver opens on this thread while it lives (the driver
// opens it inside SQLDriverConnect); null when the driver opened none (another driver, or one
// with the library built in).
class CapturaSqlite {
public:
    CapturaSqlite();
    ~CapturaSqlite();
    CapturaSqlite(const CapturaSqlite&) = delete;
    CapturaSqlite& operator=(const CapturaSqlite&) = delete;
    sqlite3* conexao() const;
};

// The library connection under one ODBC connection of the SQLite driver and the statements
// compiled on it, found by the ODBC connection handle. The statements go before the driver closes
// the connection (retira), whoever still holds them.
class ConexaoSqlite {
public:
    explicit ConexaoSqlite(sqlite3* db) : db_(db) {}
    ~ConexaoSqlite() { fecha(); }
    ConexaoSqlite(const ConexaoSqlite&) = delete;
    ConexaoSqlite& operator=(const ConexaoSqlite&) = delete;

    // The library connection of an ODBC connection handle, from its opening (registra) to its
    // closing (retira); null for a connection of another driver.
    static void registra(void* hdbc, sqlite3* db);
    static std::shared_ptr<ConexaoSqlite> de(void* hdbc);
    static void retira(void* hdbc);

    sqlite3* db() const { return db_; }

    // Turns the planner's Bloom filters off on a library connection. The library (3.40 here)
    // hashes a value's bytes for the filter whatever the column's collation, so under COLLATE
    // RTRIM, the collation of every fixed-width text column here, a key bound without its
    // trailing blanks misses the row stored with them: a join or an UPDATE ... FROM a list of
    // keys silently finds fewer rows. The planner chooses a filter once statistics call the
    // leading key columns selective; building it also scans those rows for every statement.
    static void semFiltrosBloom(sqlite3* db);

    // Runs a statement without values through the compiled statement kept for its text (the
    // transaction statements). Throws FalhaOdbc.
    void executa(const QString& sql);
    // Runs a statement without values, compiled for this execution only, and reads the rows it
    // returns whole: a write's RETURNING rows, which the driver runs without handing back (it
    // gives rows only of a statement it takes for a read). Values typed by what the library
    // holds: an integer, a double, a text, null. Throws FalhaOdbc.
    LinhasLidas leTudo(const QString& sql);
    // The busy wait of the connection in milliseconds (as PRAGMA busy_timeout sets it).
    void esperaOcupado(int ms);

private:
    friend class ComandoSqlite;
    void fecha();
    sqlite3_stmt* compila(const QString& sql);
    void finaliza(sqlite3_stmt* st);

    sqlite3* db_;
    std::unordered_set<sqlite3_stmt*> abertos_;
    QHash<QString, sqlite3_stmt*> fixos_;
};

// A writing statement compiled once and run many times with positional parameters, bound as
// ComandoOdbc binds them through the driver. Throws FalhaOdbc.
class ComandoSqlite {
public:
    ComandoSqlite(std::shared_ptr<ConexaoSqlite> conexao, const QString& sql);
    ~ComandoSqlite();
    ComandoSqlite(const ComandoSqlite&) = delete;
    ComandoSqlite& operator=(const ComandoSqlite&) = delete;

    // Runs with the values (one per '?', in order); returns the rows the statement changed.
    long long executa(const QVector<QVariant>& valores);

private:
    std::shared_ptr<ConexaoSqlite> conexao_;
    sqlite3_stmt* st_ = nullptr;
};

} // namespace plat
