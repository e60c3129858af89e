/*
 * Checks the text, number and date helpers against tables of input and expected output, each test
 * looping over its own cases. The two character strippers and the token reader change the string
 * they are given, so both the return value and the string left behind are compared. Number
 * formatting is checked against fixed texts and against Qt's Brazilian locale. The last test lays
 * out report lines from fields of column, width and text.
 */
#include "common/base/Datas.h"
#include "common/base/TextoOps.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace Qt::Literals::StringLiterals;

using namespace qor;

TEST(TextoOps, TiraApostrofoETiraEComercialMudamOTextoDoChamador)
{
    struct Caso {
        QString entrada, apostrofo, ecomercial;
    };
    // An apostrophe becomes a blank, so the length stays, while an ampersand is dropped: "'&'"
    // gives " & " from one call and "''" from the other.
    const Caso casos[] = {
        {u"D'AGUA"_s, u"D AGUA"_s, u"D'AGUA"_s},
        {u"'&'"_s, u" & "_s, u"''"_s},
        {u"&Consultar"_s, u"&Consultar"_s, u"Consultar"_s},
        {u"A&&B"_s, u"A&&B"_s, u"AB"_s},
        {QString(), QString(), QString()},
    };
    for (const Caso& c : casos) {
        // Each call edits its argument in place, so each gets its own copy of the entry.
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
    // Without the delimiter the field is empty and the text stays whole, just as empty a field as
    // ";B" gives; only the remainder tells them apart. Mode 0 matches case exactly, so "1xX2"
    // splits at "X"; mode 1 ignores case and splits at the earlier "x", leaving "X2".
    const Caso casos[] = {
        {u"A;B"_s, u";"_s, 0, u"A"_s, u"B"_s},
        {u";B"_s, u";"_s, 0, QString(), u"B"_s},
        {u"AB"_s, u";"_s, 0, QString(), u"AB"_s},
        {u"1xX2"_s, u"X"_s, 0, u"1x"_s, u"2"_s},
        {u"1xX2"_s, u"X"_s, 1, u"1"_s, u"X2"_s},
        {u"a::b::c"_s, u"::"_s, 0, u"a"_s, u"b::c"_s},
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
    // The first field is kept even when empty; a later empty one is dropped and what follows it
    // becomes the last entry. "P1;10;;30" yields P1, 10, then the remainder 30. A maximum of 2
    // takes two fields and leaves "C;D" unsplit; -1 sets no limit.
    const Caso casos[] = {
        {u"A;B;C"_s, -1, {"A", "B", "C"}},
        {u"A;;B"_s, -1, {"A", "B"}},
        {u"A;B;"_s, -1, {"A", "B", ""}},
        {u"SEM"_s, -1, {"", "SEM"}},
        {u";A"_s, -1, {"", "A"}},
        {u"A;B;C;D"_s, 2, {"A", "B", "C;D"}},
        {u"A;B;C;D"_s, 1, {"A", "B;C;D"}},
        {u"P1;10;;30"_s, -1, {"P1", "10", "30"}},
    };
    for (const Caso& c : casos) {
        const QString copia = c.texto;
        EXPECT_EQ(DivideTexto(c.texto, u";"_s, c.maximo, 0), c.esperado) << qPrintable(c.texto);
        EXPECT_EQ(c.texto, copia);
    }
}

TEST(TextoOps, InteiroCentesimosArredondaADuasCasasECortaOResto)
{
    teste::BancoTeste b;
    for (const QString& sep : {u"."_s, u","_s}) {
        // The digits must come out the same whichever decimal separator the context holds.
        b.ctx().gSepDecimal = sep;
        struct Caso {
            double valor;
            const char* esperado;
        };
        // Neither plain rounding nor plain truncation fits this table: 1.23999 gives 124, but
        // 0.999 gives 99. The negative value gives "0".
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
    // -0.0 compares equal to 0 but carries a sign, and 999999999999999 and 1e15 sit on either side
    // of the step from 15 to 16 digits.
    const double valores[] = {0, -0.0, 1, -1, 7, 12, 100, 999, 1000, -1000, 1001, 12345, 99999, 100000, 123456, 1234567,
                              -9876543210.0, 999999999999999.0, 1e15, 2e15, 0.5, -0.004, 35.5, 1e-9};
    for (double v : valores)
        for (int d : {0, 1, 2, 3})
            EXPECT_EQ(NumeroTela(v, d), br.toString(v, 'f', d)) << v << " " << d;
}

TEST(Datas, DiaEMesSempreComDoisDigitos)
{
    // Stored, typed and computed dates all go through the one formatter.
    EXPECT_EQ(DataBarras(u"20260105"_s), u"05/01/2026"_s);
    // Typed digits run day, month, year, so DataSql has to reorder them before DataBarras reads
    // them.
    EXPECT_EQ(DataBarras(DataSql(u"05012026"_s)), u"05/01/2026"_s);
    EXPECT_EQ(DataBarras(QDate(2026, 1, 5)), u"05/01/2026"_s);
    EXPECT_EQ(DataHoraTela(QDateTime(QDate(2026, 9, 5), QTime(8, 5, 3))), u"05/09/2026 08:05:03"_s);
    EXPECT_EQ(DataBarras(QDate()), QString());
    EXPECT_EQ(DataBarras(u"        "_s), QString());
}

// A report line of fields: a value wider than its field prints whole and pushes the fields
// after it; a field never covers the text before it; a blank field covers nothing.
TEST(TextoOps, LinhaDeCamposNuncaCortaUmValor)
{
    struct Caso {
        const char* nome;
        QVector<CampoLinha> campos;
        const char* esperado;
    };
    const QString largo = u"-98.765.432.109,000"_s; // 19 in fields of 17
    // Columns count from 1; width 0 places the text as it is, and a wider field aligns it right.
    // Overflows add up: 19 characters in 17 move the second field from column 41 to 43, its own 18
    // in 17 add one more, and the third starts at 62 instead of 59, ending at 76.
    const Caso casos[] = {
        {"fit", {{1, 0, "A"}, {5, 6, "1,00"}, {12, 6, "22,00"}}, "A     1,00  22,00"},
        {"wide pushes the rest",
         {{23, 17, largo}, {41, 17, u"98.765.432.109,000"_s}, {59, 15, "1,000"}},
         "                      -98.765.432.109,000 98.765.432.109,000           1,000"},
        {"wide last field", {{1, 3, "1,0"}, {5, 3, "12,00"}}, "1,0 12,00"},
        {"by column, whatever the order", {{12, 6, "22,00"}, {1, 0, "A"}, {5, 6, "1234,000"}}, "A   1234,000  22,00"},
        {"a long text moves the field after it", {{1, 0, "CODIGO-LONGO"}, {8, 0, "DESC"}}, "CODIGO-LONGO DESC"},
        {"adjacent texts stay", {{1, 0, "ABC"}, {4, 0, "DEF"}}, "ABCDEF"},
        {"alignment blanks cover nothing", {{1, 0, "DESCRICAO"}, {5, 8, "1,00"}, {13, 2, "9"}}, "DESCRICAO 1,00 9"},
        {"a blank field covers nothing", {{1, 0, "DESCRICAO"}, {5, 3, ""}, {14, 4, "7"}}, "DESCRICAO       7"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(LinhaDeCampos(c.campos).toStdString(), c.esperado) << c.nome;
    // A blank last field still reaches its end, so a caller may write into it.
    EXPECT_EQ(LinhaDeCampos({{1, 0, "A"}, {3, 5, ""}}), u"A      "_s);
}
