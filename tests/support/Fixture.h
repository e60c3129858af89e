#pragma once
// Test support: a fresh database built from the schema, a connection context over it, a
// terse row writer, and a recorder of message boxes.
//
// The engine of the test databases comes from the environment: QOR_TESTE_MOTOR=postgresql
// builds each one as a schema of its own in the PostgreSQL database named by the ODBC
// connection string in QOR_TESTE_PG (so tests run in parallel): the programs' schema is taken,
// its rows deleted, from a test that ended leaving its objects as it found them, and built only
// when there is none; any other is dropped when the test ends. Anything else builds a SQLite file. CTest runs every test executable once per engine
// (the names of the second run start with "pg."). Without QOR_TESTE_PG the PostgreSQL run
// skips every test. A test meaningful on one engine only says so in its name and starts with
// QOR_SO_SQLITE() or QOR_SO_POSTGRESQL().

#include "common/base/Contexto.h"
#include "platform/Mensagens.h"
#include "schema/Esquema.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <deque>
#include <initializer_list>

namespace qor::teste {

using namespace Qt::Literals::StringLiterals;

using Campos = std::initializer_list<QPair<QString, QVariant>>;

// The engine of this test process's databases.
esquema::Motor MotorTeste();
inline bool EmPostgreSql() { return MotorTeste() == esquema::Motor::PostgreSQL; }
// The kind name of the connection file for that engine ("SQLITE" or "POSTGRESQL").
QString TipoBancoTeste();
// The rows of a read, each its fields without trailing or leading blanks joined by `separador`.
QStringList LinhasLidas(plat::Registros rs, const QString& separador);

#define QOR_SO_SQLITE()                                                                                          \
    if (::qor::teste::EmPostgreSql())                                                                            \
    GTEST_SKIP() << "SQLite only"
#define QOR_SO_POSTGRESQL()                                                                                      \
    if (!::qor::teste::EmPostgreSql())                                                                           \
    GTEST_SKIP() << "PostgreSQL only"

// A fresh database (a file in a temporary folder, or a schema of the PostgreSQL test database)
// and a temporary folder. The context is that of a user "TESTE" of company "01", unit "UN01",
// kind SQLITE or POSTGRESQL with decimal point; the program is QorMps.
class BancoTeste {
public:
    BancoTeste();
    // A fresh database built with these statements instead of the programs' schema (a schema
    // as an earlier build made it).
    explicit BancoTeste(const QStringList& ddl);
    ~BancoTeste();

    Contexto& ctx() { return c_; }
    plat::BancoDados& bd() { return *c_.gBancoDados; }
    const QString& pasta() const { return pasta_; }
    // The SQLite file (on PostgreSQL: an empty file in the folder, standing for the database).
    const QString& arquivoBanco() const { return arquivo_; }
    // A connection string of this database whose lock waits end after timeoutMs.
    QString stringConexao(int timeoutMs = 5000) const;
    // "SQLITE" or "POSTGRESQL".
    QString tipoBanco() const { return c_.gTipoBanco; }

    // Inserts one row: the given columns, and for every other column a default by its type
    // (text: blanks to its width; numbers: 0; dates and times: null).
    void insere(const QString& tabela, Campos campos);
    // Number of rows of a table matching a condition (empty: all).
    int conta(const QString& tabela, const QString& condicao = QString());
    // One value of the first row of a query.
    QVariant valor(const QString& sql);

    // Column names of a table (upper case, in table order); empty when there is no such table.
    QStringList colunas(const QString& tabela);
    // A trigger that makes every INSERT or UPDATE (evento) of the table whose new row meets the
    // condition (on NEW.column; empty: every row) fail with an error, to try a failure half-way
    // through a unit of work; retiraRecusa takes it away. The error's text is `mensagem` (one
    // that names a foreign key reads as a refusal for related rows).
    void recusa(const QString& nome, const QString& tabela, const QString& evento, const QString& condicao = QString(),
                const QString& mensagem = u"recusado"_s);
    void retiraRecusa(const QString& nome, const QString& tabela);

    // The system parameter row and an active user (matricula, password as typed).
    void insereParametrosSistema(const QString& nomeEmpresa = u"Empresa Teste"_s);
    void insereUsuario(const QString& matricula, const QString& senha, const QString& ativo = u"S"_s);

private:
    void abre();

    QTemporaryDir dir_;
    QString pasta_;
    QString arquivo_;
    QString esquemaPg_; // the PostgreSQL schema of this database; empty on SQLite
    QString impressaoPg_; // its objects as the programs' schema built them (empty: not kept for another test)
    QString contagensPg_; // the planner's counts of its tables and indexes as the programs' schema left them
    Contexto c_;
};

// Records every message box while alive and answers from a queue (the default button once
// the queue is empty).
class MensagensGravadas {
public:
    MensagensGravadas();
    ~MensagensGravadas();
    void responde(plat::Resposta r) { respostas_.push_back(r); }
    const QList<plat::PedidoMensagem>& caixas() const { return caixas_; }
    QStringList textos() const;
    bool contem(const QString& trecho) const;

private:
    QList<plat::PedidoMensagem> caixas_;
    std::deque<plat::Resposta> respostas_;
    plat::Respondedor anterior_;
};

} // namespace qor::teste
