// Values read through the driver: fetched into buffers bound to the columns, they are the values
// fetched one by one (long texts, multibyte texts, NULLs, empty texts, numbers of any precision),
// and a number's text becomes the value QString's conversions give.

#include "LeiturasComparadas.h"
#include "support/Fixture.h"

#include "platform/CursorOdbc.h"
#include "platform/Db.h"
#include "platform/SqliteDireto.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <optional>
#include <sqlext.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor::teste;

namespace {

QString Repete(const QString& t, int n)
{
    QString r;
    for (int i = 0; i < n; ++i)
        r += t;
    return r;
}

class ValoresDoDriver : public ::testing::Test {
protected:
    void SetUp() override
    {
        t_.emplace(QStringList{
            u"CREATE TABLE CAMPOS (K INTEGER PRIMARY KEY, C CHAR(4), V VARCHAR(10), TX VARCHAR(6000), "
                           "N NUMERIC(18,2), G NUMERIC(30,12), DP DOUBLE PRECISION, I BIGINT, DT DATE, TS TIMESTAMP)"_s,
            u"INSERT INTO CAMPOS (K) VALUES (2)"_s,
            u"INSERT INTO CAMPOS VALUES (1, 'ab', 'ação', 'x', 10.5, 123456789012345678.123456789012, 1.5, "
                           "9223372036854775807, '2026-01-05', '2026-01-05 10:11:12')"_s,
            u"INSERT INTO CAMPOS VALUES (3, '', '', '', 0, -0.000000000001, -2.675, -9223372036854775807, "
                           "NULL, NULL)"_s,
        });
        // Texts around the widest buffer a column gets (2048 characters with its terminator): one
        // a character short of it, one at it, one with a character of two UTF-16 units (of three
        // UTF-8 bytes where the connection carries no more) across that edge, and one far longer.
        const QString largo = bd().aceitaForaBmp() ? u"\U0001F600"_s : u"€"_s;
        textos_ = {Repete(u"ç"_s, 2047), Repete(u"a"_s, 2048),
                   Repete(u"a"_s, 2046) + largo + u"b"_s, Repete(u"ação-"_s, 1000)};
        const QString insere = u"INSERT INTO CAMPOS (K, TX, N, DP) VALUES (?, ?, ?, ?)"_s;
        for (int i = 0; i < 4; ++i)
            bd().comando(insere).executa({4 + i, textos_[i], 0.01 * (i + 1), 1e-7 * (i + 1)});
    }

    plat::BancoDados& bd() { return t_->bd(); }

    std::optional<BancoTeste> t_;
    QStringList textos_;
};

const char* const kConsultas[] = {
    "SELECT * FROM CAMPOS ORDER BY K",
    "SELECT K, TX || TX AS DOBRO, LENGTH(TX) AS L, N * 3 AS TRIPLO, G / 7 AS SETIMO, DP * 1e300 AS ENORME, "
    "CAST(K AS DOUBLE PRECISION) / 3 AS TERCO FROM CAMPOS ORDER BY K",
    "SELECT COUNT(*), SUM(N), MAX(TX), MIN(V) FROM CAMPOS",
    "SELECT K FROM CAMPOS WHERE 1 = 0",
};

} // namespace

TEST_F(ValoresDoDriver, LidosEmBuffersLigadosSaoOsLidosUmAUm)
{
    // On SQLite the reads go to the driver here (the library reads them otherwise).
    plat::LeiturasPeloDriver peloDriver;
    for (const char* c : kConsultas) {
        SCOPED_TRACE(c);
        const QString sql = QString::fromUtf8(c);
        // On this connection, and on its reading connection (a server cursor fetched in blocks
        // on PostgreSQL, the driver stepping row by row on SQLite).
        for (const bool emFluxo : {false, true}) {
            const auto le = [&] { return Le(bd(), sql, std::nullopt, emFluxo); };
            const Lido ligado = le();
            plat::CamposUmAUm umAUm;
            Compara(ligado, le());
        }
    }
    // A prepared read opened again and again, its buffers bound and let go each time.
    const QString sql = u"SELECT K, TX, N, C FROM CAMPOS WHERE K >= ? ORDER BY K"_s;
    for (const int desde : {1, 5, 4}) {
        SCOPED_TRACE(desde);
        const Lido ligado = Le(bd(), sql, QVector<QVariant>{desde});
        plat::CamposUmAUm umAUm;
        Compara(ligado, Le(bd(), sql, QVector<QVariant>{desde}));
    }
}

// Read on the reading connection (on PostgreSQL a server cursor fetched in blocks that grow, the
// last one short or empty), a table gives the names, rows, values and types the ordinary read
// gives: the fields of every kind above, and series that end on a block's edge, one row past it,
// and past several blocks.
TEST_F(ValoresDoDriver, LidosEmFluxoSaoOsLidosInteiros)
{
    bd().executa(u"CREATE TABLE SERIE (I INTEGER PRIMARY KEY, Q NUMERIC(12,2), T VARCHAR(10), N INTEGER)"_s);
    bd().executa(u"INSERT INTO SERIE (I, Q, T, N) WITH RECURSIVE S(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM S"
                                " WHERE I < 4300) SELECT I, I * 0.25, 'L' || I, CASE WHEN I % 7 = 0 THEN NULL ELSE I END FROM S"_s);
    QStringList consultas{u"SELECT * FROM CAMPOS ORDER BY K"_s};
    for (const int n : {200, 1000, 1001, 4300})
        consultas << u"SELECT * FROM SERIE WHERE I <= %1 ORDER BY I"_s.arg(n);
    for (const QString& sql : consultas) {
        SCOPED_TRACE(sql.toStdString());
        ASSERT_TRUE(bd().leEmFluxo());
        const Lido inteiro = Le(bd(), sql);
        const Lido emFluxo = Le(bd(), sql, std::nullopt, true);
        EXPECT_FALSE(inteiro.linhas.isEmpty());
        Compara(inteiro, emFluxo);
    }
}

TEST_F(ValoresDoDriver, TextoLongoNuloEVazioChegamInteiros)
{
    for (const bool peloDriver : {true, false}) {
        SCOPED_TRACE(peloDriver);
        std::optional<plat::LeiturasPeloDriver> driver;
        if (peloDriver)
            driver.emplace();
        const Lido l = Le(bd(), u"SELECT K, TX, V, N, I, C FROM CAMPOS ORDER BY K"_s);
        ASSERT_EQ(l.linhas.size(), 7);
        EXPECT_EQ(l.linhas[0][2], QVariant(u"ação"_s));
        EXPECT_EQ(l.linhas[0][4], QVariant(qlonglong(9223372036854775807LL)));
        for (int c = 1; c < 6; ++c)
            EXPECT_FALSE(l.linhas[1][c].isValid()) << c;
        EXPECT_EQ(l.linhas[2][2].typeId(), QMetaType::QString);
        EXPECT_TRUE(l.linhas[2][2].toString().isEmpty());
        EXPECT_FALSE(l.linhas[2][2].toString().isNull());
        EXPECT_EQ(l.linhas[2][4], QVariant(qlonglong(-9223372036854775807LL)));
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(l.linhas[3 + i][1] == QVariant(textos_[i])) << i << ": " << l.linhas[3 + i][1].toString().size();
        EXPECT_DOUBLE_EQ(l.linhas[5][3].toDouble(), 0.03);
    }
}

// Each kind of column gives its values as their own type through the driver: whole numbers,
// decimals, texts, dates and instants, from a table's columns and from expressions, on a read
// opened once and on a prepared one.
TEST_F(ValoresDoDriver, CadaColunaDaOValorDoSeuTipo)
{
    const struct {
        const char* coluna;
        QMetaType::Type tipo;
    } casos[] = {
        {"K", QMetaType::LongLong},       {"C", QMetaType::QString},       {"V", QMetaType::QString},
        {"N", QMetaType::Double},         {"DP", QMetaType::Double},
        {"I", QMetaType::LongLong},       {"DT", QMetaType::QDate},        {"TS", QMetaType::QDateTime},
        {"K + 1", QMetaType::LongLong},   {"N * 2", QMetaType::Double},    {"C || V", QMetaType::QString},
    };
    QStringList colunas;
    for (const auto& c : casos)
        colunas << QString::fromLatin1(c.coluna);
    const QString sql = u"SELECT "_s + colunas.join(u", "_s) + u" FROM CAMPOS WHERE K = "_s;
    plat::LeiturasPeloDriver peloDriver;
    for (const bool preparada : {false, true}) {
        SCOPED_TRACE(preparada);
        const Lido l = preparada ? Le(bd(), sql + u"?"_s, QVector<QVariant>{1}) : Le(bd(), sql + u"1"_s);
        ASSERT_FALSE(l.erro) << l.descricao.toStdString();
        ASSERT_EQ(l.linhas.size(), 1);
        for (qsizetype i = 0; i < qsizetype(std::size(casos)); ++i)
            EXPECT_EQ(l.linhas[0][i].typeId(), int(casos[i].tipo))
                << casos[i].coluna << ": " << Descreve(l.linhas[0][i]).toStdString();
    }
}

TEST(NumeroDoTexto, LidoComoQStringLeria)
{
    // What the conversion of a number's text gives without a shortcut: a whole number when the
    // text reads as one, else a double, else the text.
    const auto peloQString = [](const QString& t) -> QVariant {
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (ok)
            return n;
        const double d = t.toDouble(&ok);
        if (ok)
            return d;
        return t;
    };
    QStringList textos = {
        "0", "-0", "007", "-0.0", "10.00", "35.5", "0.1", "1.005", "-2.675", "123456789.123456789",
        "9223372036854775807", "-9223372036854775808", "9223372036854775808", "-9223372036854775809",
        "99999999999999999999.5", "0.30000000000000004", "1e20", "1.5e-07", "-1E+300", "NaN", "Infinity",
        "-Infinity", " 12", "12 ", "+5", ".5", "5.", "-", "", "1.2.3", "--1", "0x10", "1,5", "-.5",
        "123456789012345678901234567890123456789012345.6", "1234567890123456789012345678901234567890123456789.5",
        "0.000000000000000000000000000000000000000001", "179769313486231570000000000000000000000000000.0",
    };
    // Plain decimals of every length up to past the shortcut's limit, halfway cases included.
    QRandomGenerator aleatorio(43);
    for (int i = 0; i < 4000; ++i) {
        QString t = aleatorio.bounded(2) ? u"-"_s : QString();
        const int inteiros = 1 + aleatorio.bounded(24), decimais = aleatorio.bounded(30);
        for (int k = 0; k < inteiros; ++k)
            t += QChar(u'0' + aleatorio.bounded(10));
        if (decimais > 0) {
            t += QLatin1Char('.');
            for (int k = 0; k < decimais; ++k)
                t += QChar(u'0' + (k + 1 == decimais && i % 3 == 0 ? 5 : aleatorio.bounded(10)));
        }
        textos << t;
    }
    for (const QString& t : textos)
        for (const short tipo : {SQLSMALLINT(SQL_NUMERIC), SQLSMALLINT(SQL_DOUBLE), SQLSMALLINT(SQL_INTEGER)}) {
            const QVariant v = plat::ValorDoTexto(tipo, t), esperado = peloQString(t);
            EXPECT_TRUE(Iguais(v, esperado)) << t.toStdString() << ": " << Descreve(v).toStdString() << " / "
                                             << Descreve(esperado).toStdString();
        }
}
