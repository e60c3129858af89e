// Reads on a SQLite connection run through the library under the driver: every statement gives
// the names, values, value types and failures the driver gives for it.

#include "LeiturasComparadas.h"
#include "support/Fixture.h"

#include "platform/Db.h"
#include "platform/SqliteDireto.h"

#include <QDate>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor::teste;

namespace {

Lido PeloDriver(plat::BancoDados& bd, const QString& sql, const std::optional<QVector<QVariant>>& valores = std::nullopt)
{
    plat::LeiturasPeloDriver driver;
    return Le(bd, sql, valores);
}

const QStringList kEsquema = {
    u"CREATE TABLE LEIT (K INTEGER PRIMARY KEY, C CHAR(6) COLLATE RTRIM, V VARCHAR(10), N NUMERIC(12,3), "
                   "D DECIMAL(12,2), DT DATE, TS TIMESTAMP, HR TIME, I INTEGER, DP DOUBLE PRECISION, B BOOLEAN, TX TEXT, X)"_s,
    u"INSERT INTO LEIT VALUES (1, 'ab    ', 'x ', 10, 2.5, '2026-01-05', '2026-01-05 10:11:12', '07:08:09', 7, "
                   "1.5, 1, 'texto', NULL)"_s,
    u"INSERT INTO LEIT VALUES (2, 'cd', NULL, 0.1, 3, '2026-02-28', '2026-01-05 10:11:12.345', NULL, NULL, 2.0, 0, "
                   "'', 5)"_s,
    u"INSERT INTO LEIT VALUES (3, NULL, 'ação', 1.005, 1e-7, NULL, '2026-01-05', '23:59:59', 3, "
                   "123456789.123456789, NULL, NULL, 'abc')"_s,
    u"INSERT INTO LEIT VALUES (4, '', 'z', -2.675, 0, '31/02/2026', 'x', 'x', -9223372036854775808, 1e20, 1, "
                   "'ção', X'00FF')"_s,
    u"CREATE VIEW VLEIT AS SELECT K, C AS CC, N * 2 AS N2, DT, TS FROM LEIT"_s,
};

class Leitura : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (EmPostgreSql())
            GTEST_SKIP() << "SQLite only: the driver's reads against the library's";
        t_.emplace(kEsquema);
        driver_ = plat::BancoDados::abre(t_->stringConexao());
    }

    plat::BancoDados& bd() { return t_->bd(); }
    // A second connection to the same file whose reads all go through the driver.
    plat::BancoDados& driver() { return *driver_; }

    std::optional<BancoTeste> t_;
    std::unique_ptr<plat::BancoDados> driver_;
};

// Statements whose names, values, types and failures the driver's reads and the library's must
// give alike.
const char* const kConsultas[] = {
    // Every column kind, trailing blanks, NULLs, an invalid date, a blob.
    "SELECT * FROM LEIT ORDER BY K",
    "SELECT K, C, V FROM LEIT WHERE 1 = 0",
    "SELECT COUNT(*), SUM(N), SUM(I), SUM(D), MAX(DT), MAX(TS), MAX(N), MIN(DP), AVG(I), TOTAL(N) FROM LEIT",
    "SELECT COUNT(*), SUM(N), MAX(DT) FROM LEIT WHERE K > 10",
    // Expressions typed from their first row: NULL first, an integer first and decimals later.
    "SELECT K, CASE WHEN K = 1 THEN NULL WHEN K = 2 THEN 1 ELSE 2.5 END AS NULO_PRIMEIRO, "
    "CASE WHEN K = 1 THEN 3 ELSE K * 0.5 END AS INTEIRO_PRIMEIRO, N * 1, 0.1 + 0.2, DT || '' FROM LEIT ORDER BY K",
    "SELECT K, CONV_NULL(I), CONV_NULL(N), QOR_DEC(N, 2), QOR_DEC(DP, 1) FROM LEIT ORDER BY K",
    "SELECT * FROM VLEIT ORDER BY K",
    "SELECT DT, COUNT(*) AS Q, SUM(N) FROM LEIT GROUP BY DT ORDER BY DT",
    // Column names as the driver reports them.
    "SELECT t.K + 1, t.C AS Apelido, k, 1.5 + 2.5 + 3.5, K AS \"a.b.c\" FROM LEIT t ORDER BY 1",
    "SELECT MAX(t.DT) FROM LEIT t",
    "WITH E AS (SELECT K, N FROM LEIT) SELECT K, N * 1 AS M FROM E ORDER BY K",
    // Names longer than the driver hands over.
    "SELECT 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb', K FROM LEIT WHERE K = 1",
    "SELECT 'çççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççç"
    "çççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççç"
    "çççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççç', K FROM LEIT WHERE K = 1",
    "SELECT 'aççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççç"
    "çççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççççç"
    "çççççççççççççççç', K FROM LEIT WHERE K = 1",
    "  /* comentário */ -- linha\n select (SELECT MAX(N) FROM LEIT) AS M, DATE('2026-01-31', '+1 month') AS D",
    "SELECT 1e20, 1.0, 9007199254740993, 'ação', X'00ff', NULL, '', -0.0, 1e-5",
    // Text stored as bytes that are no UTF-8.
    "SELECT CAST(X'41E7C3A7' AS TEXT) AS LATINO, CAST(X'41EFBFBD' AS TEXT) AS SUBSTITUTO",
    "PRAGMA table_info(LEIT)",
    // Many rows, and among them values of tens of kilobytes.
    "WITH RECURSIVE S(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM S WHERE N < 20000) SELECT N, 'linha ' || N, N * 0.5,"
    " CASE WHEN N % 4999 = 0 THEN hex(zeroblob(40000 + N)) END AS LONGO FROM S",
    "SELECT K FROM LEIT WHERE K = 1;",
    // Failures: compiling, running, two statements.
    "SELECT * FROM NAO_HA",
    "SELEC 1",
    "SELECT abs(-9223372036854775807 - 1)",
    "SELECT 1 AS A; SELECT 2",
    "SELECT K FROM LEIT WHERE K = ?",
    // A failure on a later row: a read run whole fails before its first row, one read row by
    // row after the rows before it.
    "SELECT K, CASE WHEN K = 3 THEN abs(-9223372036854775807 - 1) ELSE K END FROM LEIT ORDER BY K",
};

} // namespace

TEST_F(Leitura, CadaConsultaDaOsNomesValoresETiposDoDriver)
{
    for (const char* c : kConsultas) {
        const QString sql = QString::fromUtf8(c);
        SCOPED_TRACE(c);
        Compara(Le(bd(), sql), PeloDriver(driver(), sql));
        // The same connection with its reads sent to the driver, and the text read again
        // (compiled already).
        Compara(PeloDriver(bd(), sql), PeloDriver(driver(), sql));
        Compara(Le(bd(), sql), PeloDriver(driver(), sql));
    }
}

TEST_F(Leitura, LinhaALinhaDaOsNomesValoresETiposDoDriver)
{
    // A connection whose string asks the driver for its reads row by row (as the reading
    // connection of BancoDados::consultaEmFluxo does): the library steps them row by row too.
    QString conexao = t_->stringConexao();
    if (!conexao.endsWith(QLatin1Char(';')))
        conexao += QLatin1Char(';');
    auto passo = plat::BancoDados::abre(conexao + u"StepAPI=1;"_s);
    for (const char* c : kConsultas) {
        const QString sql = QString::fromUtf8(c);
        SCOPED_TRACE(c);
        Compara(Le(*passo, sql), PeloDriver(*passo, sql));
    }
    const Lido falha = Le(*passo, QString::fromUtf8(kConsultas[std::size(kConsultas) - 1]));
    EXPECT_EQ(falha.linhas.size(), 2);
    EXPECT_TRUE(falha.erro.has_value());
    // A read left open holds the rows it began on while the other connection writes.
    plat::Registros aberta = passo->consulta(u"SELECT K, N FROM LEIT ORDER BY K"_s);
    bd().executa(u"UPDATE LEIT SET N = 99 WHERE K = 4"_s);
    int lidas = 0;
    for (; !aberta.eof(); aberta.proximo(), ++lidas)
        EXPECT_NE(aberta.campo(1), QVariant(99.0));
    EXPECT_EQ(lidas, 4);
}

TEST_F(Leitura, UmaLeituraPreparadaAbertaMuitasVezesGuardaOsTiposDaPrimeira)
{
    struct Caso {
        const char* sql;
        QVector<QVector<QVariant>> aberturas;
    };
    const Caso casos[] = {
        // NULL in the first opening (text from then on), then integers and decimals.
        {"SELECT SUM(N) AS S FROM LEIT WHERE K = ?", {{9}, {1}, {2}, {3}}},
        {"SELECT CASE WHEN ? = 1 THEN 1 ELSE 2.5 END AS S", {{1}, {2}, {1}}},
        {"SELECT CASE WHEN ? = 1 THEN 1 ELSE 2.5 END AS S, 0", {{2}, {1}}},
        // No row in the first opening.
        {"SELECT N * 1 AS M, K FROM LEIT WHERE K = ?", {{99}, {2}, {1}}},
        {"SELECT K, C, DT, TS FROM LEIT WHERE C = ? OR DT = ? ORDER BY K",
         {{u"ab"_s, QDate(2026, 2, 28)}, {u"cd"_s, QVariant()}, {QString(), u"x"_s}}},
        {"SELECT K FROM LEIT WHERE N > ? AND DP < ? ORDER BY K", {{0.05, 1e21}, {qlonglong(1), 2.0}}},
        // A value missing, and one too many.
        {"SELECT K FROM LEIT WHERE K = ? AND I = ?", {{1}, {1, 7}, {1, 7, 8}}},
        {"SELECT * FROM NAO_HA WHERE K = ?", {{1}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        const QString sql = QString::fromUtf8(c.sql);
        for (const QVector<QVariant>& valores : c.aberturas)
            Compara(Le(bd(), sql, valores), PeloDriver(driver(), sql, valores));
    }
    // A second read of the same statement opened while the first is still open is prepared apart
    // and guesses its own types.
    const QString sql = u"SELECT MAX(N) AS M FROM LEIT WHERE K = ?"_s;
    plat::Registros primeira = bd().consulta(sql, {9});
    {
        plat::LeiturasPeloDriver pelaDriver;
        plat::Registros primeiraPeloDriver = driver().consulta(sql, {9});
        Compara(Le(bd(), sql, QVector<QVariant>{1}), PeloDriver(driver(), sql, QVector<QVariant>{1}));
        EXPECT_EQ(Le(bd(), sql, QVector<QVariant>{1}).linhas.value(0).value(0).typeId(), QMetaType::LongLong);
    }
}

TEST_F(Leitura, DentroDeUmaTransacaoLeOQueElaGravouComoODriver)
{
    plat::Transacao tr(bd());
    bd().executa(u"INSERT INTO LEIT (K, C, N, DT) VALUES (5, 'novo', 4.25, '2026-03-01')"_s);
    bd().comando(u"UPDATE LEIT SET N = ? WHERE K = ?"_s).executa({0.5, 1});
    const QString sql = u"SELECT K, C, N, DT, SUM(N) OVER () AS TOTAL FROM LEIT ORDER BY K"_s;
    const Lido lido = Le(bd(), sql);
    ASSERT_EQ(lido.linhas.size(), 5);
    EXPECT_EQ(lido.linhas[4][1], QVariant(u"novo"_s));
    Compara(lido, PeloDriver(bd(), sql));
    // Prepared: the driver's read of this connection is another text (a statement of its own).
    const QVector<QVariant> valores{5};
    Compara(Le(bd(), sql.left(sql.indexOf(QLatin1String(" ORDER"))) + u" WHERE K <= ?"_s, valores),
            PeloDriver(bd(), sql.left(sql.indexOf(QLatin1String(" ORDER"))) + u" WHERE K <= ? "_s, valores));
    // The other connection does not see it.
    EXPECT_EQ(PeloDriver(driver(), sql).linhas.size(), 4);
}

TEST_F(Leitura, UmaLeituraBarradaPorOutraConexaoEsperaEFalhaComoNoDriver)
{
    // A database without the write-ahead log, where a writer's exclusive lock holds readers off:
    // a read waits the connection's busy time, then fails as locked.
    const QString arquivo = t_->pasta() + u"/diario.db"_s;
    sqlite3* outra = nullptr;
    ASSERT_EQ(sqlite3_open(arquivo.toUtf8().constData(), &outra), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(outra, "CREATE TABLE T (K INTEGER PRIMARY KEY, N NUMERIC); INSERT INTO T VALUES (1, 2.5)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    const QString conexao = u"DRIVER=SQLite3;Database=%1;Timeout=300;"_s.arg(arquivo);
    auto direta = plat::BancoDados::abre(conexao);
    auto pelaDriver = plat::BancoDados::abre(conexao);
    ASSERT_EQ(sqlite3_exec(outra, "BEGIN EXCLUSIVE; UPDATE T SET N = 3", nullptr, nullptr, nullptr), SQLITE_OK);
    const QString sql = u"SELECT K, N FROM T"_s;
    QElapsedTimer relogio;
    relogio.start();
    const Lido lido = Le(*direta, sql);
    const qint64 tempoDireto = relogio.restart();
    const Lido doDriver = PeloDriver(*pelaDriver, sql);
    const qint64 tempoDriver = relogio.elapsed();
    EXPECT_EQ(lido.erro, std::optional<int>(plat::ErroRegistroBloqueado)) << lido.descricao.toStdString();
    Compara(lido, doDriver);
    EXPECT_GE(tempoDireto, 250);
    EXPECT_GE(tempoDriver, 250);
    EXPECT_LT(tempoDireto, tempoDriver + 1000);
    sqlite3_exec(outra, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(outra);
    Compara(Le(*direta, sql), PeloDriver(*pelaDriver, sql));
    EXPECT_EQ(Le(*direta, sql).linhas.value(0).value(1), QVariant(2.5));
}
