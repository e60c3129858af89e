#pragma once
// Data access over ODBC (Qt Sql's QODBC driver on unixODBC).
//
// A BancoDados is one connection opened from an ODBC connection string exactly as
// the connection file gives it. Reads are forward-only result sets over SQL text
// sent unchanged; each write runs in a transaction of its own unless the caller has
// opened one (Transacao below), so a failed statement leaves nothing behind.
// Every failure is thrown as plat::Erro with the numbers the handlers tell apart:
//   3021 no current record, 3158 record locked / lock timeout,
//   3146 delete or update refused by a foreign key, 3022 duplicate key,
//   3001 a text the connection's driver cannot carry (refused before anything is sent),
//   53 a database file that does not exist;
//   anything else keeps the driver's own number and text.
//
// What a connection guards:
// - Text. The SQLite ODBC driver has only single-byte entry points: the driver manager turns
//   each half of a character outside the Basic Multilingual Plane into one byte, which can be
//   an apostrophe or NUL. Whether a driver carries such characters is tried once on opening;
//   on one that does not, every statement text and bound text value holding one is refused
//   (3001). NUL and a lone surrogate are refused on every connection.
// - Locks. Writing transactions on SQLite take the write lock when they begin (BEGIN
//   IMMEDIATE), so two writers queue instead of one failing on a stale snapshot; reads outside
//   a transaction stay deferred. A PostgreSQL connection without a lock wait limit of its own
//   (lock_timeout from the connection string, the role or the server) gets one on opening,
//   so a held lock ends in 3158 instead of an endless wait.
// - Files. A SQLite database file that does not exist is not created unless asked for.

#include "platform/Erro.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QSqlError;

namespace plat {

class BancoDados;
class ComandoOdbc;
class CursorOdbc;
class LeituraOdbc;

// A read-only result set positioned on its first row (or at end of data).
class Registros {
public:
    Registros(Registros&&) noexcept;
    Registros& operator=(Registros&&) noexcept;
    ~Registros();

    bool eof() const { return eof_; }
    void proximo();

    int totalCampos() const;
    QString nomeCampo(int indice) const;
    bool temCampo(const QString& nome) const;

    // Field access by name (any letter case) or by index. Reading at end of data
    // throws 3021; an unknown name throws 3265.
    QVariant campo(const QString& nome) const;
    QVariant campo(int indice) const;
    bool nulo(const QString& nome) const { return campo(nome).isNull(); }
    // Text of a field, empty for null.
    QString texto(const QString& nome) const { return campo(nome).toString(); }
    QString texto(int indice) const { return campo(indice).toString(); }
    // A field's place by name (any letter case), for a read of many rows that takes its fields
    // by place; an unknown name throws 3265.
    int indice(const QString& nome) const;

private:
    friend class BancoDados;
    Registros(std::unique_ptr<CursorOdbc> cursor, QString sql);
    void avanca();

    std::unique_ptr<CursorOdbc> cursor_;
    // A read on a connection's reading connection (BancoDados::consultaEmFluxo) holds it while it lives.
    std::shared_ptr<void> emUso_;
    QString sql_;
    // The field places by name in upper case, and by the other spellings asked so far.
    mutable QHash<QString, int> nomes_;
    bool eof_ = true;
};

// A statement prepared once and run many times with positional '?' parameters (bulk
// writes). Runs like BancoDados::executa: inside the caller's transaction when one is open,
// in a transaction of its own otherwise. Failures throw Erro with the mapped numbers.
class Comando {
public:
    Comando(Comando&&) noexcept;
    Comando& operator=(Comando&&) noexcept;
    ~Comando();

    // Binds the value of parameter `posicao` (0 = the first '?'); a null QVariant binds NULL.
    Comando& liga(int posicao, const QVariant& valor);
    // Runs the statement with the values bound; returns the number of rows affected.
    int executa();
    // Binds these values to the parameters in their order, then runs it as executa().
    int executa(const QVector<QVariant>& valores);
    // Runs it as executa(valores), but outside a transaction on PostgreSQL sent alone: the server
    // runs it as a transaction of its own, committed when it ends (no begin and no commit sent:
    // one round trip instead of three), so that it may set how that commit goes. In an open
    // transaction, and on the other kinds, executa(valores). Counted as a commit.
    int executaSozinho(const QVector<QVariant>& valores);

private:
    friend class BancoDados;
    Comando(BancoDados& bd, std::unique_ptr<ComandoOdbc> c, QString sql);
    // Sends the statement with its bound values, inside whatever transaction is open.
    int envia();

    BancoDados* bd_;
    std::unique_ptr<ComandoOdbc> c_;
    QString sql_;
    QVector<QVariant> valores_;
};

struct OpcoesAbertura {
    // Whether a SQLite database file that does not exist is created (the generator, the demo
    // set-up and the tests make theirs); otherwise it is error 53 naming the file.
    bool criaArquivo = false;
    // Lock wait limit in milliseconds for a PostgreSQL connection that has none (0: none set).
    int esperaBloqueioMs = 5000;
};

class BancoDados {
public:
    // Opens a connection; throws Erro when the driver refuses it.
    static std::unique_ptr<BancoDados> abre(const QString& stringConexao, const OpcoesAbertura& opcoes = {});
    ~BancoDados();
    BancoDados(const BancoDados&) = delete;
    BancoDados& operator=(const BancoDados&) = delete;

    const QString& stringConexao() const { return stringConexao_; }

    [[nodiscard]] Registros consulta(const QString& sql);

    // A long read whose rows come as they are read (a list shown while it is still being read).
    // On this connection both drivers run a read to its end and keep every row before handing
    // out the first; this one runs on a reading connection of its own, opened with the same
    // connection string the first time it is needed and kept: on PostgreSQL through a server
    // cursor the read declares there in a read-only transaction and fetches in blocks that grow
    // (the first a screenful and more, each next one four times the last, up to 8,192 rows; the
    // driver reads each block whole), on SQLite row by row. That connection only reads (it
    // refuses writes); a write, commit or rollback of this connection neither ends nor changes a
    // read in progress there, which sees what was committed when it began.
    // It is an ordinary read (consulta) when this connection has a transaction open (the read
    // must see its writes, and its temporary tables), while another such read is still open, on
    // a SQLite database without its write-ahead log (a reader would hold writers off), on
    // another engine, or when the reading connection cannot be opened.
    [[nodiscard]] Registros consultaEmFluxo(const QString& sql);
    // The same read with planner settings (name, value) for this statement's plan only: on
    // PostgreSQL set in the read's transaction on the reading connection (`SET LOCAL`) before its
    // cursor is declared and planned, so they end with the read; a setting the server refuses is
    // left out. Ignored by other engines and reads on this one.
    [[nodiscard]] Registros consultaEmFluxo(const QString& sql, const QList<std::pair<QString, QString>>& ajustes);
    // Whether consultaEmFluxo reads on the reading connection now.
    bool leEmFluxo();

    // A read with positional '?' parameters, prepared once per connection and kept (loops that
    // read the same shape with other values: the server parses it once). Values bind as in
    // Comando; codes compared with CHAR columns bind without their trailing blanks.
    [[nodiscard]] Registros consulta(const QString& sql, const QVector<QVariant>& valores);

    // Runs one statement: in its own transaction (begin, execute, commit; rolled back
    // on failure) unless a transaction is already open, in which case it joins it.
    // Returns the number of rows affected.
    int executa(const QString& sql);
    // Runs a writing statement that returns rows (RETURNING) and reads them whole, in an open
    // transaction or one of its own as executa. On a connection of the SQLite driver, which
    // runs such a statement without handing back its rows, the library under the driver runs
    // it; a SQLite connection without it refuses the statement (retornaLinhasGravadas).
    [[nodiscard]] Registros executaRetornando(const QString& sql);
    // Whether executaRetornando can run here.
    bool retornaLinhasGravadas() const;
    // Runs a statement that writes only this connection's temporary tables (a read's working
    // table): joins an open transaction, else runs on its own without beginning one, so that a
    // reading screen takes no write lock on the database (on SQLite a transaction of ours takes
    // it when it begins) and waits for no writer. Returns the number of rows affected.
    int executaTemporaria(const QString& sql);

    // Prepares a statement with positional '?' parameters for repeated execution.
    [[nodiscard]] Comando preparar(const QString& sql);

    // The statement of this text prepared once per connection and kept: loops that send the
    // same shape with other values (one order, one delivery date, one row at a time) bind their
    // values into it, so the server parses each shape once. Valid while the connection lives.
    Comando& comando(const QString& sql);

    void iniciaTransacao();
    void confirma();
    // Commits the outermost transaction as confirma does, but on PostgreSQL without waiting for
    // the server to have the commit on disk (synchronous_commit off for this transaction only; a
    // statement more): for a transaction whose rows only coordinate sessions (a lock and its
    // session row, a run's record and work rows, a counter moved past numbers not yet written),
    // which a server crash makes worthless anyway. Other sessions see it at once; the next commit
    // that waits, of any session, writes it to disk first, so a crash never keeps a later row and
    // loses one of these. The commit's wait for the disk is most of a short transaction's time on
    // PostgreSQL (1 to 5 ms on a busy machine against 0.2 ms a statement). Within an outer
    // transaction: nothing (the outer one commits as it was going to). Other kinds: confirma.
    void confirmaSemEsperarDisco();
    // Told, by the owner of the open transaction, that a statement of it already set on the
    // server that its commit does not wait for the disk (ComandosJuntos::executaSemEsperarDisco):
    // confirmaSemEsperarDisco then commits without asking again (a statement less). Forgotten
    // when the transaction ends.
    void esperaDoDiscoDispensada()
    {
        if (nivelTransacao_ == 1)
            esperaDispensada_ = true;
    }
    void desfaz();
    bool emTransacao() const { return nivelTransacao_ > 0; }

    // Statements sent to the server since the connection was opened.
    long long comandosEnviados() const { return comandos_; }
    // While set, told of every statement this connection sends (its text, the values bound to
    // its '?' parameters, and whether it was sent as a write), just before it is sent: a
    // benchmark replays what a run sent. Empty: nobody is told.
    using Observador = std::function<void(const QString& sql, const QVector<QVariant>& valores, bool escrita)>;
    void observaComandos(Observador o) { observador_ = std::move(o); }
    // Transactions committed since the connection was opened (a statement run in a transaction
    // of its own counts as one).
    long long confirmacoes() const { return confirmacoes_; }

    // Values a caller keeps for this connection (what the server says of it once and never
    // changes while it lives: its session): they go with it, and a connection opened again,
    // even to the same database, starts without any. An unknown key gives an invalid QVariant.
    QVariant lembrado(const QString& chave) const { return lembrados_.value(chave); }
    void lembra(const QString& chave, const QVariant& valor) { lembrados_.insert(chave, valor); }

    // Whether the driver carries characters outside the Basic Multilingual Plane (tried on opening).
    bool aceitaForaBmp() const { return foraBmp_; }
    // Throws 3001 when a text holds a character this connection's driver cannot carry.
    void checaTexto(const QString& texto, const QString& sql) const;

    // Maps a driver error onto the handlers' numbers (exposed for tests).
    static Erro traduzErro(const QSqlError& erro, const QString& sql);
    static Erro traduzErro(const QString& nativo, const QString& texto, const QString& sql);

private:
    friend class Comando;
    friend class ConfirmacoesEmSequencia;
    BancoDados() = default;
    int executaNaTransacao(const QString& sql);
    void* hdbc() const;
    void comandoDireto(const QString& sql);

    // Settings of a SQLite connection (page cache, WAL checkpoint size).
    void ajustaSqlite();

    // The reading connection of consultaEmFluxo (null when not opened or not possible).
    BancoDados* conexaoDeFluxo();
    // A read of the reading connection, which holds it busy while it lives; `aoFim` runs
    // when it ends, after its statement is closed.
    Registros emUsoNoFluxo(Registros r, std::function<void()> aoFim);

    QString nomeConexao_;
    QString stringConexao_;
    bool sqlite_ = false;
    bool postgres_ = false;
    // The reading connection: opened once (tentouFluxo_), busy while a read on it lives.
    std::unique_ptr<BancoDados> fluxo_;
    bool tentouFluxo_ = false;
    bool ehFluxo_ = false;
    std::weak_ptr<void> fluxoEmUso_;
    bool foraBmp_ = false;
    QHash<QString, std::shared_ptr<Comando>> preparados_;
    std::map<QString, std::vector<std::unique_ptr<LeituraOdbc>>> leituras_; // several when one is still open
    int nivelTransacao_ = 0;
    bool emSequencia_ = false; // a ConfirmacoesEmSequencia lives
    bool esperaDispensada_ = false; // esperaDoDiscoDispensada in the open transaction
    long long comandos_ = 0;
    long long confirmacoes_ = 0;
    Observador observador_;
    // Counts a statement about to be sent and tells the observer.
    void envia(const QString& sql, const QVector<QVariant>& valores, bool escrita)
    {
        ++comandos_;
        if (observador_)
            observador_(sql, valores, escrita);
    }
    QHash<QString, QVariant> lembrados_;
    // Lives as long as this connection (a read of the reading connection that outlives it
    // leaves it alone).
    std::shared_ptr<int> vida_ = std::make_shared<int>(0);
};

// Scoped transaction: rolls back unless confirma() was called. Nested guards join the
// outer transaction; only the outermost one commits.
class Transacao {
public:
    explicit Transacao(BancoDados& bd);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;
    void confirma();
    // BancoDados::confirmaSemEsperarDisco for this transaction.
    void confirmaSemEsperarDisco();
    // Whether it joined a transaction already open (its commit is the outer one's).
    bool externa() const { return externa_; }

private:
    BancoDados& bd_;
    bool externa_;
    bool fechada_ = false;
};

// While it lives, the transactions of a run that commits each of its units on its own (an
// operation, an order, a delivery at a time, so that an interruption keeps the units before it)
// commit on PostgreSQL without waiting for the disk (the session's synchronous_commit off), and
// its end (conclui), if any did commit, is one transaction that waits and so writes them all to
// disk. The server's wait for the disk, 1 to 5 ms a commit on a busy server against 0.2 ms a
// statement, is paid once a run instead of once a unit. Other sessions see each unit as it
// commits; a crash of the server during the run keeps its first units in their order (the
// server's log is written in order), as an interruption of the run would. Only outside a
// transaction; within another one of the same connection, or on other kinds: nothing (a SQLite
// commit is kept as it commits, so there is nothing to wait for at the end).
class ConfirmacoesEmSequencia {
public:
    explicit ConfirmacoesEmSequencia(BancoDados& bd);
    // A run that did not conclude (left by an exception, or by a failure it reports itself)
    // still has its units waited for, and ignores a failure of that wait.
    ~ConfirmacoesEmSequencia();
    ConfirmacoesEmSequencia(const ConfirmacoesEmSequencia&) = delete;
    ConfirmacoesEmSequencia& operator=(const ConfirmacoesEmSequencia&) = delete;

    // The run's end, before it tells anyone its units are kept: the session's own setting given
    // back and, if a unit committed, the commit that waits for the disk. When that fails (the
    // connection or the server lost) the units committed without waiting may be lost with the
    // server: throws the failure as ErroComContexto with `contexto`, the caller's words for what
    // may not have been kept. Once concluded (or failed) it does nothing more, the destructor
    // included. With a transaction of the caller's still open: nothing (the caller ends it as it
    // commits, or not).
    void conclui(const QString& contexto);

private:
    // The end's statements; throws their failure.
    void termina();

    BancoDados& bd_;
    bool ativa_ = false;
    long long confirmacoes_ = 0;
    QString esperaDaSessao_; // the session's own setting, given back as it was
};

// Whether a failure is a lock wait the PostgreSQL server ended: a deadlock (40P01, one of the
// waiting transactions rolled back) or the lock wait limit (55P03). The transaction is over and
// the same unit of work run again from its start may pass. SQLite's busy database is not one:
// its busy timeout has waited already, and its writers, which take the write lock when they
// begin, never deadlock.
bool esperaDesfeita(const Erro& e);

} // namespace plat
