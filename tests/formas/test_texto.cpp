#include "common/base/Datas.h"
#include "common/base/TextoOps.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace qor;

TEST(TextoOps, TiraApostrofoETiraEComercialMudamOTextoDoChamador)
{
    struct Caso {
        QString entrada, apostrofo, ecomercial;
    };
    const Caso casos[] = {
        {QStringLiteral("D'AGUA"), QStringLiteral("D AGUA"), QStringLiteral("D'AGUA")},
        {QStringLiteral("'&'"), QStringLiteral(" & "), QStringLiteral("''")},
        {QStringLiteral("&Consultar"), QStringLiteral("&Consultar"), QStringLiteral("Consultar")},
        {QStringLiteral("A&&B"), QStringLiteral("A&&B"), QStringLiteral("AB")},
        {QString(), QString(), QString()},
    };
    for (const Caso& c : casos) {
        QString a = c.entrada;
        EXPECT_EQ(TiraApostrofo(a), c.apostrofo) << qPrintable(c.entrada);
        EXPECT_EQ(a, c.apostrofo);
        QString e = c.entrada;
        EXPECT_EQ(TiraEComercial(e), c.ecomercial) << qPrintable(c.entrada);
        EXPECT_EQ(e, c.ecomercial);
    }
}

TEST(TextoOps, ExtraiTokenConsomeAteODelimitador)
{
    struct Caso {
        QString texto, delim;
        int modo;
        QString campo, resto;
    };
    const Caso casos[] = {
        {QStringLiteral("A;B"), QStringLiteral(";"), 0, QStringLiteral("A"), QStringLiteral("B")},
        {QStringLiteral(";B"), QStringLiteral(";"), 0, QString(), QStringLiteral("B")},
        {QStringLiteral("AB"), QStringLiteral(";"), 0, QString(), QStringLiteral("AB")},
        {QStringLiteral("1xX2"), QStringLiteral("X"), 0, QStringLiteral("1x"), QStringLiteral("2")},
        {QStringLiteral("1xX2"), QStringLiteral("X"), 1, QStringLiteral("1"), QStringLiteral("X2")},
        {QStringLiteral("a::b::c"), QStringLiteral("::"), 0, QStringLiteral("a"), QStringLiteral("b::c")},
    };
    for (const Caso& c : casos) {
        QString t = c.texto;
        EXPECT_EQ(ExtraiToken(t, c.delim, c.modo), c.campo) << qPrintable(c.texto);
        EXPECT_EQ(t, c.resto) << qPrintable(c.texto);
    }
}

TEST(TextoOps, DivideTextoParaNoPrimeiroCampoVazio)
{
    struct Caso {
        QString texto;
        int maximo;
        QStringList esperado;
    };
    const Caso casos[] = {
        {QStringLiteral("A;B;C"), -1, {"A", "B", "C"}},
        {QStringLiteral("A;;B"), -1, {"A", "B"}},
        {QStringLiteral("A;B;"), -1, {"A", "B", ""}},
        {QStringLiteral("SEM"), -1, {"", "SEM"}},
        {QStringLiteral(";A"), -1, {"", "A"}},
        {QStringLiteral("A;B;C;D"), 2, {"A", "B", "C;D"}},
        {QStringLiteral("A;B;C;D"), 1, {"A", "B;C;D"}},
        {QStringLiteral("P1;10;;30"), -1, {"P1", "10", "30"}},
    };
    for (const Caso& c : casos) {
        const QString copia = c.texto;
        EXPECT_EQ(DivideTexto(c.texto, QStringLiteral(";"), c.maximo, 0), c.esperado) << qPrintable(c.texto);
        EXPECT_EQ(c.texto, copia);
    }
}

TEST(TextoOps, InteiroCentesimosArredondaADuasCasasECortaOResto)
{
    teste::BancoTeste b;
    for (const QString& sep : {QStringLiteral("."), QStringLiteral(",")}) {
        b.ctx().gSepDecimal = sep;
        struct Caso {
            double valor;
            const char* esperado;
        };
        const Caso casos[] = {{1.2345, "123"}, {0.999, "99"}, {1.23999, "124"}, {-5.0, "0"}, {0.0, "0"}, {12.5, "1250"}};
        for (const Caso& c : casos)
            EXPECT_EQ(InteiroCentesimos(b.ctx(), c.valor), QString::fromLatin1(c.esperado))
                << c.valor << " sep " << qPrintable(sep);
    }
}

TEST(TextoOps, NumeroTelaComoOLocalEscreve)
{
    struct Caso {
        double valor;
        int decimais;
        const char* esperado;
    };
    const Caso casos[] = {{1234.5, 2, "1.234,50"}, {-1234567, 0, "-1.234.567"}, {0, 2, "0,00"}, {999, 0, "999"},
                          {1000, 3, "1.000,000"}, {12.345, 2, "12,35"}};
    for (const Caso& c : casos)
        EXPECT_EQ(NumeroTela(c.valor, c.decimais), QString::fromLatin1(c.esperado)) << c.valor << " " << c.decimais;
    // Whole values, written without the locale, give the locale's own text; so do the values
    // beside them that it writes itself.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const double valores[] = {0, -0.0, 1, -1, 7, 12, 100, 999, 1000, -1000, 1001, 12345, 99999, 100000, 123456, 1234567,
                              -9876543210.0, 999999999999999.0, 1e15, 2e15, 0.5, -0.004, 35.5, 1e-9};
    for (double v : valores)
        for (int d : {0, 1, 2, 3})
            EXPECT_EQ(NumeroTela(v, d), br.toString(v, 'f', d)) << v << " " << d;
}

TEST(Datas, DiaEMesSempreComDoisDigitos)
{
    // Stored, typed and computed dates all go through the one formatter.
    EXPECT_EQ(DataBarras(QStringLiteral("20260105")), QStringLiteral("05/01/2026"));
    EXPECT_EQ(DataBarras(DataSql(QStringLiteral("05012026"))), QStringLiteral("05/01/2026"));
    EXPECT_EQ(DataBarras(QDate(2026, 1, 5)), QStringLiteral("05/01/2026"));
    EXPECT_EQ(DataHoraTela(QDateTime(QDate(2026, 9, 5), QTime(8, 5, 3))), QStringLiteral("05/09/2026 08:05:03"));
    EXPECT_EQ(DataBarras(QDate()), QString());
    EXPECT_EQ(DataBarras(QStringLiteral("        ")), QString());
}
