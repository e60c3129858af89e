#pragma once
// Forward-only reading of a result set straight through the ODBC API, on the connection
// handle of a QODBC database. Every value is fetched as text and typed here from the
// column's described type and the text itself, so a driver that guesses an expression's
// type from its first row (the SQLite driver does) cannot cut the values of later rows.
// A driver that can fills each row's texts into buffers bound to the columns as it fetches the
// row (a value longer than its buffer is read again whole); a number written plainly is read
// straight from those characters.
// On a connection of the SQLite driver the library under the driver reads the rows instead,
// giving the same names, values and types (SqliteDireto.h).

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <string>

namespace plat {

struct FalhaOdbc {
    QString nativo; // native error number as text
    QString estado; // SQLSTATE
    QString texto;
};

// The name of the database product of a connection (SQL_DBMS_NAME): "SQLite", "PostgreSQL"...
QString NomeSgbd(void* hdbc);

class ComandoSqlite;
class ConexaoSqlite;
class LeituraOdbc;
class LeituraSqlite;
class LinhasSqlite;
class PassosSqlite;

// A result read whole: its column names and rows.
struct LinhasLidas {
    QStringList nomes;
    QVector<QVector<QVariant>> linhas;
};

class CursorOdbc {
public:
    // hdbc: the SQLHDBC of an open connection. Throws FalhaOdbc.
    CursorOdbc(void* hdbc, const QString& sql);
    // Opens a prepared read with the values (one per '?'); the read is in use until the cursor
    // ends. Throws FalhaOdbc.
    CursorOdbc(LeituraOdbc& leitura, const QVector<QVariant>& valores);
    // Goes over rows already read (no statement behind it).
    explicit CursorOdbc(LinhasLidas lidas);
    // Reads a server cursor already declared on the connection (PostgreSQL: DECLARE name CURSOR
    // FOR ...) in blocks: FETCH of `primeiro` rows, each next block four times the last, up to
    // `maximo` rows, each block read whole by the driver; the rows end with the first block that
    // comes short. The cursor stays declared (its transaction ends it). Throws FalhaOdbc.
    CursorOdbc(void* hdbc, const QString& cursor, int primeiro, int maximo);
    ~CursorOdbc();
    // The rest of the rows, read whole.
    LinhasLidas leTudo();
    CursorOdbc(const CursorOdbc&) = delete;
    CursorOdbc& operator=(const CursorOdbc&) = delete;

    const QStringList& nomes() const { return nomes_; }
    // Moves to the next row; false at end of data. Throws FalhaOdbc.
    bool proxima();
    const QVector<QVariant>& linha() const { return linha_; }

private:
    struct Colunas;
    struct Blocos;
    QVariant le(int coluna);
    // Sends a block's FETCH (Blocos).
    void pedeBloco(int linhas);
    // Sends the next block's FETCH; false when the last block came short.
    bool proximoBloco();
    void descreve(bool ligaColunas);

    void* hstmt_ = nullptr;
    LeituraOdbc* leitura_ = nullptr;    // the prepared read this cursor runs on (not owned)
    std::shared_ptr<void> parametros_;   // its bound values
    QStringList nomes_;
    QVector<short> tipos_;
    QVector<QVariant> linha_;
    QVector<QVector<QVariant>> lidas_; // the rows of a cursor over rows already read
    qsizetype proximaLida_ = 0;
    std::unique_ptr<LinhasSqlite> sqlite_; // the rows the library read, typed as they are read
    std::unique_ptr<PassosSqlite> passos_; // a read the library steps row by row
    std::unique_ptr<Colunas> colunas_;      // the buffers bound to the columns, when the driver fills them
    std::unique_ptr<Blocos> blocos_;        // a server cursor read in blocks
};

// While one lives on this thread, cursors opened through the driver fetch each value apart
// (SQLGetData), as on a driver that fills no bound buffers: the comparison of the two ways in the
// tests.
class CamposUmAUm {
public:
    CamposUmAUm();
    ~CamposUmAUm();
    CamposUmAUm(const CamposUmAUm&) = delete;
    CamposUmAUm& operator=(const CamposUmAUm&) = delete;
};

// A statement prepared once on a connection handle and executed many times with positional
// parameters bound from values: a null value (or a null text) binds NULL, numbers bind as
// integers or doubles, dates and times as such, anything else as text. The statement stays
// compiled between executions: the server keeps it, and on a connection of the SQLite driver
// (which would compile a writing statement again on every execution) the library under the
// driver runs it (SqliteDireto.h). On PostgreSQL its first execution sends the text with its
// values (one round trip, where the first execution of a prepared statement costs three: its
// parse, its description and its run); it is prepared when it runs a second time. Throws
// FalhaOdbc.
class ComandoOdbc {
public:
    ComandoOdbc(void* hdbc, const QString& sql);
    ~ComandoOdbc();
    ComandoOdbc(const ComandoOdbc&) = delete;
    ComandoOdbc& operator=(const ComandoOdbc&) = delete;

    // Runs with the values (one per '?', in order); returns the rows affected.
    long long executa(const QVector<QVariant>& valores);

private:
    void* hstmt_ = nullptr;
    std::u16string texto_;
    int execucoes_ = 0; // PostgreSQL: the first sent with the text, prepared on the second
    std::unique_ptr<ComandoSqlite> direto_;
};

// A read prepared once on a connection handle and opened many times with positional
// parameters (bound as ComandoOdbc binds them): the driver keeps the statement compiled (on
// PostgreSQL from its second opening on, as ComandoOdbc), and on a connection of the SQLite driver
// the library under the driver runs it and reads its rows (SqliteDireto.h). One cursor at a time
// runs on it (emUso).
class LeituraOdbc {
public:
    LeituraOdbc(void* hdbc, const QString& sql);
    ~LeituraOdbc();
    LeituraOdbc(const LeituraOdbc&) = delete;
    LeituraOdbc& operator=(const LeituraOdbc&) = delete;

    bool emUso() const { return emUso_; }

private:
    friend class CursorOdbc;
    void* hstmt_ = nullptr;
    std::u16string texto_;
    int execucoes_ = 0;
    std::shared_ptr<ConexaoSqlite> conexaoDireta_;
    std::unique_ptr<LeituraSqlite> direta_;
    bool emUso_ = false;
    bool ligaColunas_ = false; // the driver fills buffers bound to the columns
};

} // namespace plat
