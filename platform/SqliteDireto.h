#pragma once
// The SQLite library under a connection of the SQLite ODBC driver, for what the driver does
// slowly: it compiles a writing statement again on every execution of a prepared one (it keeps
// only reads compiled), it compiles BEGIN, COMMIT and the busy-wait settings each time they
// are sent, and it hands every value of a read over as text, row by row and column by column.
// The same connection (same transaction, locks, busy wait, foreign keys, journal and loaded
// extension, all as the connection string set them up) runs those statements compiled once and
// reads the rows itself; values bind as the driver binds them, rows come typed, named and
// complete as the driver gives them, and failures read as the driver reports them.
// Internal to the data layer.

#include "platform/CursorOdbc.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace plat {

class LeituraSqlite;
class PassosSqlite;

// A value as the driver's text of it reads through CursorOdbc for a column the driver
// describes with this SQL type (CursorOdbc.cpp).
QVariant ValorDoTexto(short tipoSql, const QString& texto);
// The same for a whole number, without going through its text where the type reads it as one.
QVariant ValorInteiro(short tipoSql, qlonglong valor);
// Whether CursorOdbc reads a column of this SQL type as a number.
bool TipoNumerico(short tipoSql);

// The rows of a read run whole by the library, kept as the library gave them (a whole number, a
// real number, a text, a blob, null: a few bytes each) and typed one row at a time as they are
// read, as CursorOdbc types the driver's text of them.
class LinhasSqlite {
public:
    const QStringList& nomes() const { return nomes_; }
    qsizetype total() const { return qsizetype(inicios_.size()); }
    // The values of a row (0 the first), typed, into valores (sized to the columns).
    void tipa(qsizetype linha, QVector<QVariant>& valores) const;

private:
    friend class LeituraSqlite;
    QStringList nomes_;
    QVector<short> tipos_;
    std::string dados_;            // per value its storage class, then its bytes
    std::vector<size_t> inicios_; // where each row begins in dados_
};

// While one lives on this thread, reads opened on it go through the driver (the comparison of
// the two routes in the tests).
class LeiturasPeloDriver {
public:
    LeiturasPeloDriver();
    ~LeiturasPeloDriver();
    LeiturasPeloDriver(const LeiturasPeloDriver&) = delete;
    LeiturasPeloDriver& operator=(const LeiturasPeloDriver&) = delete;
};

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
    // How the reads of a connection run: through the driver; here, each run to its end when it
    // is executed (as the driver runs them); or here, row by row as they are read (as the driver
    // runs them when the connection string asks for StepAPI).
    enum class Leituras { PeloDriver, Inteiras, PassoAPasso };

    ConexaoSqlite(sqlite3* db, Leituras leituras) : db_(db), leituras_(leituras) {}
    ~ConexaoSqlite();
    ConexaoSqlite(const ConexaoSqlite&) = delete;
    ConexaoSqlite& operator=(const ConexaoSqlite&) = delete;

    // The library connection of an ODBC connection handle, from its opening (registra) to its
    // closing (retira); null for a connection of another driver. leituras: whether and how its
    // reads run here too (not on a connection whose string gives the columns other names).
    static void registra(void* hdbc, sqlite3* db, Leituras leituras);
    static std::shared_ptr<ConexaoSqlite> de(void* hdbc);
    // The same, when the reads of the connection run here (and are not sent to the driver now).
    static std::shared_ptr<ConexaoSqlite> deLeitura(void* hdbc);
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
    // A read without values as the driver runs it (CursorOdbc over SQL text): every row, typed
    // and named as the driver gives them. The statement stays compiled for its text while it is
    // among the last few read texts. Nothing when the driver is to run it (a statement the driver
    // does not read as a query, or rewrites). Throws FalhaOdbc.
    std::optional<LinhasSqlite> consulta(const QString& sql);
    // Whether the reads of this connection run row by row (abrePassos instead of consulta).
    bool passoAPasso() const { return leituras_ == Leituras::PassoAPasso; }
    // A read without values opened to be read row by row (PassosSqlite); nothing when the
    // driver is to run it, as for consulta. Throws FalhaOdbc.
    static std::unique_ptr<PassosSqlite> abrePassos(std::shared_ptr<ConexaoSqlite> conexao, const QString& sql);
    // The busy wait of the connection in milliseconds (as PRAGMA busy_timeout sets it).
    void esperaOcupado(int ms);

private:
    friend class ComandoSqlite;
    friend class LeituraSqlite;
    friend class PassosSqlite;
    void fecha();
    sqlite3_stmt* compila(const QString& sql, const char** resto = nullptr);
    void finaliza(sqlite3_stmt* st);

    sqlite3* db_;
    Leituras leituras_;
    std::unordered_set<sqlite3_stmt*> abertos_;
    QHash<QString, sqlite3_stmt*> fixos_;
    // The reads of the last texts read, the oldest first.
    QHash<QString, std::shared_ptr<LeituraSqlite>> leiturasPorTexto_;
    std::deque<QString> textosLidos_;
};

// A read compiled once and run many times with positional parameters (bound as ComandoSqlite
// binds them), its rows read whole when it runs, as the driver reads them: the driver runs a
// query to its end when it is executed and keeps every value as the library's text of it; a
// column is typed from its declared type, and one without (an expression) from its value in the
// first row, which stays the column's type for the later rows (and, for a read prepared once,
// for every later execution). Throws FalhaOdbc.
class LeituraSqlite {
public:
    // Compiles the statement on the connection, which outlives it; check valida() before
    // running it.
    LeituraSqlite(ConexaoSqlite& conexao, const QString& sql);
    ~LeituraSqlite();
    LeituraSqlite(const LeituraSqlite&) = delete;
    LeituraSqlite& operator=(const LeituraSqlite&) = delete;

    // Whether the driver reads this statement as a query, unchanged: it begins with SELECT,
    // WITH or PRAGMA, is one statement, returns columns and holds no ODBC escape.
    bool valida() const { return valida_; }
    // Runs with the values (one per '?'). fixaTipos: the types guessed on the first run stay for
    // the later ones (a read prepared once on the driver keeps them).
    LinhasSqlite le(const QVector<QVariant>& valores, bool fixaTipos);

private:
    friend class ConexaoSqlite;
    ConexaoSqlite& conexao_;
    sqlite3_stmt* st_ = nullptr;
    bool valida_ = false;
    QStringList nomes_;
    QVector<short> declarados_; // 0: guessed from the first row
    QVector<short> fixados_;    // guessed on the first run, when they stay
};

// A read stepped row by row as it is read, as the driver reads with StepAPI: the first row is
// stepped when the read opens (a failure to compile or to reach it throws there), each later one
// when it is asked for; a column is typed from its declared type, an expression as text (the
// driver describes the columns before the first row), and each value reads as LinhasSqlite
// types it. The read holds its
// statement (and, on a database with the write-ahead log, the snapshot it began on) until it
// ends or goes. Throws FalhaOdbc.
class PassosSqlite {
public:
    ~PassosSqlite();
    PassosSqlite(const PassosSqlite&) = delete;
    PassosSqlite& operator=(const PassosSqlite&) = delete;

    const QStringList& nomes() const { return nomes_; }
    // The next row's values into valores (sized to the columns); false after the last.
    bool proxima(QVector<QVariant>& valores);

private:
    friend class ConexaoSqlite;
    PassosSqlite(std::shared_ptr<ConexaoSqlite> conexao, sqlite3_stmt* st);
    // Steps to the next row, keeping the library's answer; throws its failure.
    void passo();

    std::shared_ptr<ConexaoSqlite> conexao_;
    sqlite3_stmt* st_ = nullptr;
    QStringList nomes_;
    QVector<short> tipos_;
    int rc_ = 0;              // the answer of the last step
    bool primeira_ = true;    // the first row, stepped when the read opened, not read yet
    std::string valor_;       // one row's values, kept as LinhasSqlite keeps them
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
