// Statements compiled once per connection on SQLite, and the route through the library under the
// driver writing and failing as the driver does.
//
// Every compilation in this process is counted: this program defines the library's compile
// entry points (exported, so the driver's calls reach them too) and hands each call on.

#include "support/Fixture.h"

#include "platform/Db.h"
#include "platform/SqliteDireto.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <dlfcn.h>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace {

std::atomic<long long> g_compilacoes{0};

template <typename F>
F Proxima(const char* nome)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

} // namespace

extern "C" {

int sqlite3_prepare_v2(sqlite3* db, const char* sql, int n, sqlite3_stmt** st, const char** resto)
{
    using F = int (*)(sqlite3*, const char*, int, sqlite3_stmt**, const char**);
    static const F real = Proxima<F>("sqlite3_prepare_v2");
    ++g_compilacoes;
    return real(db, sql, n, st, resto);
}

int sqlite3_prepare_v3(sqlite3* db, const char* sql, int n, unsigned int flags, sqlite3_stmt** st, const char** resto)
{
    using F = int (*)(sqlite3*, const char*, int, unsigned int, sqlite3_stmt**, const char**);
    static const F real = Proxima<F>("sqlite3_prepare_v3");
    ++g_compilacoes;
    return real(db, sql, n, flags, st, resto);
}

} // extern "C"

using namespace qor::teste;

namespace {

// A loop as the batch writers run it: per row a transaction, a prepared read, a prepared insert
// and a prepared update. Returns the compilations it cost.
long long CompilacoesDoLaco(plat::BancoDados& bd, int linhas)
{
    const long long antes = g_compilacoes;
    for (int i = 0; i < linhas; ++i) {
        plat::Transacao t(bd);
        const QString codigo = u"C%1"_s.arg(i);
        auto rs = bd.consulta(u"SELECT COUNT(*) FROM GRLAPROC WHERE APROC_CODIGO = ?"_s, {codigo});
        EXPECT_EQ(rs.campo(0).toInt(), 0);
        bd.comando(u"INSERT INTO GRLAPROC (APROC_CODIGO, APROC_TIPO) VALUES (?, 'A')"_s).liga(0, codigo).executa();
        EXPECT_EQ(bd.comando(u"UPDATE GRLAPROC SET APROC_DESCRICAO = ? WHERE APROC_CODIGO = ?"_s)
                      .liga(0, u"linha %1"_s.arg(i))
                      .liga(1, codigo)
                      .executa(),
                  1);
        t.confirma();
    }
    return g_compilacoes - antes;
}

} // namespace

TEST(Compilacao, CadaComandoECompiladoUmaVezPorConexao)
{
    if (EmPostgreSql())
        GTEST_SKIP() << "SQLite only";
    BancoTeste t;
    const int linhas = 200;
    // Three statements, and the transaction's own (begin, commit).
    EXPECT_LE(CompilacoesDoLaco(t.bd(), linhas), 3 + 2);
    EXPECT_EQ(t.conta(u"GRLAPROC"_s, u"APROC_DESCRICAO = 'linha 199'"_s), 1);
    // With a lock wait limit (the connection string's Timeout) the same.
    t.bd().executa(u"DELETE FROM GRLAPROC"_s);
    auto comEspera = plat::BancoDados::abre(t.stringConexao(700));
    EXPECT_LE(CompilacoesDoLaco(*comEspera, linhas), 3 + 2);

    // A text sent through the driver is compiled on every execution: the counts above are not
    // an artefact of counting.
    const long long antes = g_compilacoes;
    for (int i = 0; i < linhas; ++i)
        t.bd().executaTemporaria(u"UPDATE GRLAPROC SET APROC_TIPO = 'B' WHERE APROC_CODIGO = 'C1'"_s);
    EXPECT_GE(g_compilacoes - antes, linhas);
}

TEST(Compilacao, UmaLeituraECompiladaUmaVezPorLeituraPreparadaEPorTexto)
{
    if (EmPostgreSql())
        GTEST_SKIP() << "SQLite only";
    BancoTeste t;
    t.bd().executa(u"INSERT INTO GRLAPROC (APROC_CODIGO, APROC_DESCRICAO) VALUES ('C1', 'um')"_s);
    const int vezes = 200;
    const auto compilacoes = [&](const std::function<void(int)>& le) {
        const long long antes = g_compilacoes;
        for (int i = 0; i < vezes; ++i)
            le(i);
        return g_compilacoes - antes;
    };
    const QString preparada = u"SELECT APROC_DESCRICAO FROM GRLAPROC WHERE APROC_CODIGO = ?"_s;
    const QString texto = u"SELECT COUNT(*) FROM GRLAPROC"_s;
    const QString outroTexto = u"SELECT MAX(APROC_CODIGO) FROM GRLAPROC"_s;
    // A read prepared once and opened with other values each time.
    EXPECT_EQ(compilacoes([&](int i) {
                  auto rs = t.bd().consulta(preparada, {i % 2 ? u"C1"_s : u"C%1"_s.arg(i)});
                  EXPECT_EQ(rs.eof(), i % 2 == 0);
              }),
              1);
    // The same texts read again and again, alternating.
    EXPECT_EQ(compilacoes([&](int i) { EXPECT_EQ(t.bd().consulta(i % 2 ? texto : outroTexto).campo(0).toString(), i % 2 ? u"1"_s : u"C1"_s); }),
              2);
    // Through the driver a text is compiled on every reading: the counts above are not an
    // artefact of counting.
    plat::LeiturasPeloDriver pelaDriver;
    EXPECT_GE(compilacoes([&](int) { (void)t.bd().consulta(texto); }), vezes);
}

TEST(Compilacao, GravacaoDiretaGuardaOValorQueODriverLigariaEFalhaComoEle)
{
    if (EmPostgreSql())
        GTEST_SKIP() << "SQLite only";
    BancoTeste t;
    // V has no type: it keeps each value as it was bound.
    t.bd().executa(u"CREATE TABLE VALORES (N INTEGER PRIMARY KEY, V)"_s);
    const QVariant valores[] = {
        QVariant(),
        QVariant(QString()),
        u""_s,
        u"ação  "_s,
        u"00123"_s,
        u"O'Neil"_s,
        42,
        qlonglong(9007199254740993LL),
        true,
        2.675,
        1e-7,
        QDate(2026, 2, 28),
        QTime(7, 5, 9),
        QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58, 123)),
        QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)),
    };
    int n = 0;
    for (const QVariant& v : valores) {
        SCOPED_TRACE(v.toString().toStdString());
        ++n;
        t.bd().comando(u"INSERT INTO VALORES (N, V) VALUES (?, ?)"_s).liga(0, n).liga(1, v).executa();
        // The driver binds the values of a read the same way it binds those of a write.
        auto pelaDriver = t.bd().consulta(u"SELECT typeof(?) || ' ' || quote(?)"_s, {v, v});
        auto gravado = t.bd().consulta(u"SELECT typeof(V) || ' ' || quote(V) FROM VALORES WHERE N = ?"_s, {n});
        EXPECT_EQ(gravado.texto(0), pelaDriver.texto(0));
    }
    EXPECT_EQ(t.conta(u"VALORES"_s), n);

    // Failures: the number a literal statement through the driver gives, the text the driver gives
    // for the prepared statement, and nothing left behind.
    struct Caso {
        const char* oque;
        QString sql;
        QVector<QVariant> valores;
        QString literal;
        QString texto; // as the driver reports it
    };
    t.bd().executa(u"CREATE TABLE PAI (ID CHAR(2) PRIMARY KEY)"_s);
    t.bd().executa(u"CREATE TABLE FILHO (ID CHAR(2) NOT NULL REFERENCES PAI(ID))"_s);
    t.bd().executa(u"INSERT INTO PAI VALUES ('P1')"_s);
    t.bd().executa(u"INSERT INTO FILHO VALUES ('P1')"_s);
    const Caso casos[] = {
        {"duplicate key", u"INSERT INTO PAI (ID) VALUES (?)"_s, {u"P1"_s},
         u"INSERT INTO PAI (ID) VALUES ('P1')"_s,
         u"[SQLite]UNIQUE constraint failed: PAI.ID (19) (S1000)"_s},
        {"missing parent", u"INSERT INTO FILHO (ID) VALUES (?)"_s, {u"P9"_s},
         u"INSERT INTO FILHO (ID) VALUES ('P9')"_s, u"[SQLite]FOREIGN KEY constraint failed (19) (S1000)"_s},
        {"delete refused", u"DELETE FROM PAI WHERE ID = ?"_s, {u"P1"_s},
         u"DELETE FROM PAI WHERE ID = 'P1'"_s, u"[SQLite]FOREIGN KEY constraint failed (19) (S1000)"_s},
        {"null refused", u"UPDATE FILHO SET ID = ? WHERE ID = 'P1'"_s, {QVariant()},
         u"UPDATE FILHO SET ID = NULL WHERE ID = 'P1'"_s,
         u"[SQLite]NOT NULL constraint failed: FILHO.ID (19) (S1000)"_s},
        {"no such column", u"UPDATE FILHO SET NAO_HA = ?"_s, {1}, u"UPDATE FILHO SET NAO_HA = 1"_s,
         u"[SQLite]no such column: NAO_HA (1) (S1000)"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.oque);
        int esperado = 0;
        try {
            t.bd().executa(c.literal);
            ADD_FAILURE() << "no failure through the driver";
        } catch (const plat::Erro& e) {
            esperado = e.numero();
        }
        try {
            plat::Comando cmd = t.bd().preparar(c.sql);
            for (int k = 0; k < c.valores.size(); ++k)
                cmd.liga(k, c.valores.at(k));
            cmd.executa();
            ADD_FAILURE() << "no failure";
        } catch (const plat::Erro& e) {
            EXPECT_EQ(e.numero(), esperado) << e.what();
            EXPECT_EQ(e.descricao(), c.texto);
            EXPECT_FALSE(t.bd().emTransacao());
        }
    }
    EXPECT_EQ(t.conta(u"PAI"_s), 1);
    EXPECT_EQ(t.conta(u"FILHO"_s), 1);
}

TEST(Compilacao, PostgreSqlNaoCercaCadaComandoDeUmPontoDeSalvamento)
{
    if (!EmPostgreSql())
        GTEST_SKIP() << "PostgreSQL only";
    BancoTeste t;
    // A row written by a statement the driver wraps in a savepoint carries the savepoint's own
    // transaction number; without the wrapping, that of the unit of work.
    plat::Transacao tr(t.bd());
    t.bd().executa(u"INSERT INTO GRLAPROC (APROC_CODIGO) VALUES ('A')"_s);
    t.bd().comando(u"INSERT INTO GRLAPROC (APROC_CODIGO) VALUES (?)"_s).liga(0, u"B"_s).executa();
    EXPECT_EQ(t.bd()
                  .consulta(u"SELECT COUNT(*) FROM GRLAPROC WHERE xmin::text = (txid_current() % 4294967296)::text"_s)
                  .campo(0)
                  .toInt(),
              2);
    tr.confirma();

    // A failed statement still ends its unit of work with nothing written.
    try {
        plat::Transacao falha(t.bd());
        t.bd().executa(u"INSERT INTO GRLAPROC (APROC_CODIGO) VALUES ('C')"_s);
        t.bd().executa(u"INSERT INTO GRLAPROC (APROC_CODIGO) VALUES ('A')"_s);
        falha.confirma();
        ADD_FAILURE() << "no failure";
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), plat::ErroChaveDuplicada);
    }
    EXPECT_FALSE(t.bd().emTransacao());
    EXPECT_EQ(t.conta(u"GRLAPROC"_s), 2);
    t.bd().executa(u"INSERT INTO GRLAPROC (APROC_CODIGO) VALUES ('C')"_s);
    EXPECT_EQ(t.conta(u"GRLAPROC"_s), 3);
}

// On PostgreSQL a kept read or command goes with its text and values the first time and prepared
// from the second time on: the server holds no prepared statement for it after its first run and
// one after the next ones. On both engines (on SQLite also with the reads through the driver)
// every run gives the rows and types of the others, and a run that fails leaves the next to go
// as a first one.
TEST(Compilacao, UmTextoGuardadoVaiDiretoNaPrimeiraVezEPreparadoDaSegundaEmDiante)
{
    const auto corre = [](BancoTeste& t) {
        t.bd().executa(u"DELETE FROM GRLAPROC"_s);
        // The server's prepared statements whose text holds the mark (none elsewhere).
        const auto preparadas = [&](const char* marca) {
            if (!EmPostgreSql())
                return -1;
            return t.bd()
                .consulta(u"SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE '%' || '"_s +
                          QLatin1String(marca) + u"' || '%'"_s)
                .campo(0)
                .toInt();
        };
        const QStringList codigos{u"A"_s, u"B"_s, u"C"_s};
        const QStringList descricoes{u"um"_s, u"dois"_s, u"três"_s};
        for (qsizetype i = 0; i < descricoes.size(); ++i)
            t.bd().executa(u"INSERT INTO GRLAPROC (APROC_CODIGO, APROC_TIPO, APROC_DESCRICAO) VALUES ('%1', 'A', '%2')"_s
                               .arg(codigos[i])
                               .arg(descricoes[i]));
        const QString leitura =
            u"SELECT APROC_DESCRICAO AS LEITURA_MARCADA, LENGTH(APROC_CODIGO) FROM GRLAPROC WHERE APROC_CODIGO = ?"_s;
        QVector<int> tipos;
        for (qsizetype i = 0; i < descricoes.size(); ++i) {
            auto rs = t.bd().consulta(leitura, {codigos[i]});
            ASSERT_FALSE(rs.eof()) << i;
            EXPECT_EQ(rs.texto(0).trimmed(), descricoes[i]);
            EXPECT_EQ(rs.campo(1).toInt(), 1);
            if (tipos.isEmpty())
                tipos = {rs.campo(0).typeId(), rs.campo(1).typeId()};
            EXPECT_EQ((QVector<int>{rs.campo(0).typeId(), rs.campo(1).typeId()}), tipos) << i;
            rs.proximo();
            EXPECT_TRUE(rs.eof());
            if (EmPostgreSql()) {
                EXPECT_EQ(preparadas("LEITURA_MARCADA"), i == 0 ? 0 : 1) << i;
            }
        }

        const QString insere =
            u"INSERT INTO GRLAPROC (APROC_CODIGO, APROC_TIPO, APROC_DESCRICAO) VALUES (?, 'A', 'COMANDO_MARCADO')"_s;
        try {
            t.bd().comando(insere).liga(0, u"A"_s).executa();
            ADD_FAILURE() << "no failure";
        } catch (const plat::Erro& e) {
            EXPECT_EQ(e.numero(), plat::ErroChaveDuplicada);
        }
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(t.bd().comando(insere).liga(0, u"DEF"_s.mid(i - 1, 1)).executa(), 1) << i;
            if (EmPostgreSql()) {
                EXPECT_EQ(preparadas("COMANDO_MARCADO"), i == 1 ? 0 : 1) << i;
            }
        }
        EXPECT_EQ(t.conta(u"GRLAPROC"_s, u"APROC_DESCRICAO = 'COMANDO_MARCADO'"_s), 3);
    };
    {
        BancoTeste t;
        corre(t);
    }
    if (!EmPostgreSql()) {
        plat::LeiturasPeloDriver pelaDriver;
        BancoTeste t;
        corre(t);
    }
}
