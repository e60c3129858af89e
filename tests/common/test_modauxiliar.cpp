// Dialect literals, server time, number text and the small text routines.

#include "common/sessao/MostraErro.h"
#include "support/Fixture.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/Numeros.h"
#include "common/base/Datas.h"
#include "common/base/Textos.h"
#include "common/base/Cadastros.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::teste;

namespace {

// Decodes the literal as UTF-8, so accented letters in table and column values arrive as the
// letters written here.
QString S(const char* t) { return QString::fromUtf8(t); }

// Builds a context by hand, with no BancoTeste behind it, for the routines that need only the kind
// of database, the decimal separator or the program's names. The default separator is a comma, so
// a test about the point must ask for it.
Contexto Ctx(const QString& tipo, const QString& sep = u","_s)
{
    Contexto c;
    c.programa.codigoAplicacao = u"QORMPS"_s;
    c.programa.nomePrograma = u"QorMps"_s;
    c.gTipoBanco = tipo;
    c.gSepDecimal = sep;
    return c;
}

// Turns a failure into a number a table can compare: the number of the plat::Erro that f throws,
// or 0 when f returns normally. Any other exception type passes through and fails the test by
// itself.
template <typename F>
int NumeroDoErro(F&& f)
{
    try {
        f();
    } catch (const plat::Erro& e) {
        return e.numero();
    }
    return 0;
}

// One kind of database and the literals expected for the same moment. An empty text means that the
// routine returns an empty text for that kind, not that the case is skipped.
struct Literal {
    const char* tipo;
    const char* data;     // SqlData of 05/03/2024
    const char* dataHora; // SqlDataHora of 05/03/2024 14:30:00
};

// Day 5 and month 3 differ on purpose, so swapped fields show up: SQLBASE and ACCESS write the
// month first, the kinds with the year in front write 03 before 05. INFORMIX stands for a kind
// with no literal at all.
const Literal kLiterais[] = {
    {"ORACLE", "TO_DATE('05032024','DDMMYYYY')", "TO_DATE('05032024 143000','DDMMYYYY HH24MISS')"},
    {"SQLBASE", "03/05/2024", ""},
    {"ACCESS", "#03/05/2024#", ""},
    {"SYBASEANY", "DATE ('2024/03/05')", "DATETIME ('2024/03/05 14:30:00')"},
    {"SQLSERVER", "'2024/03/05'", "'2024/03/05 14:30:00'"},
    {"SYBASESRV", "'2024/03/05'", "'2024/03/05 14:30:00'"},
    {"SQLITE", "'2024-03-05'", "'2024-03-05 14:30:00'"},
    {"POSTGRESQL", "'2024-03-05'", "'2024-03-05 14:30:00'"},
    {"INFORMIX", "", ""},
};

} // namespace

TEST(SqlData, LiteralDeCadaTipoDeBanco)
{
    // The input is digits only, day, month, year and then hour, minute, second: 05032024143000 is
    // 5 March 2024, 14:30:00.
    for (const Literal& l : kLiterais) {
        const Contexto c = Ctx(QLatin1String(l.tipo));
        EXPECT_EQ(SqlData(c, u"05032024"_s), QString::fromUtf8(l.data)) << l.tipo;
        EXPECT_EQ(SqlDataHora(c, u"05032024143000"_s), QString::fromUtf8(l.dataHora)) << l.tipo;
    }
}

TEST(SqlData, TextoQueNaoEDataFalhaComTipoIncompativelNosTiposQueLeemAData)
{
    // In order: a 31 February, day 0, month 13, letters in the day, only four digits, and nothing.
    // The empty text is an error here too, not an empty literal.
    const char* invalidas[] = {"31022024", "00012024", "05132024", "ab032024", "0503", ""};
    // Hour 25, minute 60 and second 61 are each out of range. The fourth has twelve digits, with
    // no seconds, and the last has a good time on a day that does not exist.
    const char* horasInvalidas[] = {"05032024250000", "05032024146000", "05032024143061", "050320241430", "31022024143000"};
    // ACCESS is left out because it does not check the date, as the last expectation shows, and
    // INFORMIX because it writes no literal to check.
    for (const char* tipo : {"ORACLE", "SQLBASE", "SYBASEANY", "SQLSERVER", "SYBASESRV", "SQLITE", "POSTGRESQL"}) {
        const Contexto c = Ctx(QLatin1String(tipo));
        for (const char* d : invalidas)
            EXPECT_EQ(NumeroDoErro([&] { (void)SqlData(c, QLatin1String(d)); }), 13) << tipo << " " << d;
        if (QLatin1String(tipo) == QLatin1String("SQLBASE"))
            continue; // no date-time literal at all
        for (const char* d : horasInvalidas)
            EXPECT_EQ(NumeroDoErro([&] { (void)SqlDataHora(c, QLatin1String(d)); }), 13) << tipo << " " << d;
    }
    // ACCESS takes the characters as they come; the statement fails in the database instead.
    EXPECT_EQ(SqlData(Ctx(u"ACCESS"_s), u"31022024"_s), u"#02/31/2024#"_s);
}

TEST(SqlData, LiteraisDoSqliteSaoLidosComoDataPeloBanco)
{
    QOR_SO_SQLITE(); // DATE() and DATETIME() are SQLite's
    BancoTeste t;
    Contexto& c = t.ctx();
    // SQLite's DATE() gives null for a text it cannot read, so getting 2024-02-29 back proves the
    // literal's format, on a leap day.
    EXPECT_EQ(t.valor(u"SELECT DATE("_s + SqlData(c, u"29022024"_s) + u")"_s).toString(),
              u"2024-02-29"_s);
    // One minute added to 31/12/2023 23:59:00 carries through the hour, day, month and year. The
    // result is right only if the database read each of those fields from the literal.
    EXPECT_EQ(t.valor(u"SELECT DATETIME("_s + SqlDataHora(c, u"31122023235900"_s) +
                      u", '+1 minute')"_s)
                  .toString(),
              u"2024-01-01 00:00:00"_s);
}

TEST(FormataDec, TextoNumericoComAsCasasDecimaisESeparadorDaConexao)
{
    // casas chooses which FormataDec routine runs, through the switch below, and is also the
    // number of places handed to SqlDecimal.
    struct Caso {
        int casas;
        QVariant valor;
        const char* esperado; // with "," (a "." connection gives the same with ".")
    };
    // Null, empty, unreadable and negative values all come out as zero with the full number of
    // places. The rounding cases matter as doubles: 1.005 and 2.675 are stored slightly below what
    // is written, so rounding the binary value would give 1,00 and 2,67. The routine works on the
    // decimal digits and gives 1,01 and 2,68.
    const Caso casos[] = {
        {2, 1234.5, "1234,50"},
        {2, u""_s, "0,00"},
        {2, QVariant(), "0,00"},
        {3, 2.5, "2,500"},
        {3, u"2.5"_s, "2,500"},
        {3, u" 2,5 "_s, "2,500"},
        {3, 7, "7,000"},
        {2, u"12a"_s, "0,00"},
        {2, u"1.234,5"_s, "0,00"}, // two separators: no number
        {2, u","_s, "0,00"},
        {2, -5.0, "0,00"},
        {2, u"-5"_s, "0,00"},
        {2, -3, "0,00"},
        {2, u"007,5"_s, "7,50"},
        {2, u",5"_s, "0,50"},
        {2, u"5."_s, "5,00"},
        // Rounding half away from zero on the decimal digits.
        {2, u"1,005"_s, "1,01"},
        {2, 1.005, "1,01"},
        {2, 2.675, "2,68"},
        {2, u"9,995"_s, "10,00"},
        {2, u"99,994"_s, "99,99"},
        {3, 0.0004, "0,000"},
        {3, 0.0005, "0,001"},
        {7, 0.00001, "0,0000100"},
        {10, 1.0 / 3.0, "0,3333333333"},
        {10, 123.0, "123,0000000000"},
        // More integer digits than the field holds: the integer part is kept whole.
        {2, 12345678901.0, "12345678901,00"},
        {3, u"123456789,5"_s, "123456789,500"},
    };
    // The input values stay the same for both separators. Texts such as "2.5" and " 2,5 " are
    // therefore read alike on either connection, and only the written separator changes.
    for (const char* sep : {",", "."}) {
        const Contexto c = Ctx(u"SQLITE"_s, QLatin1String(sep));
        for (const Caso& k : casos) {
            QString r;
            // The default branch serves the cases with 10 places. A case with any other new number
            // of places would fall there too, so it needs a branch of its own.
            switch (k.casas) {
            case 2: r = FormataDec2(c, k.valor); break;
            case 3: r = FormataDec3(c, k.valor); break;
            case 7: r = FormataDec7(c, k.valor); break;
            default: r = FormataDec10(c, k.valor); break;
            }
            QString esperado = QString::fromUtf8(k.esperado);
            // The table is written with commas. No expected text has a thousands separator, so
            // replacing every comma changes the decimal one alone.
            if (*sep == '.')
                esperado.replace(QLatin1Char(','), QLatin1Char('.'));
            EXPECT_EQ(r, esperado) << "sep " << sep << " casas " << k.casas << " valor " << k.valor.toString().toStdString();
            // SQL text is the same digits with ".", whatever the connection's separator.
            EXPECT_EQ(SqlDecimal(k.valor, k.casas), QString(esperado).replace(QLatin1Char(','), QLatin1Char('.')))
                << "casas " << k.casas << " valor " << k.valor.toString().toStdString();
        }
    }
    // Any separator other than "." writes ",".
    EXPECT_EQ(FormataDec2(Ctx(u"SQLITE"_s, QString()), 1.5), u"1,50"_s);
}

TEST(FormataDec, ValorComPontoEGravadoELidoSemPerdaNoSqlite)
{
    BancoTeste t; // "." connection
    // The number goes into the statement without quotes, so it must be written with a point: a
    // comma would split it into two values and the INSERT would have four values for three
    // columns.
    t.bd().executa(u"INSERT INTO GRLAFCNV (AFCNV_UM_ORIGEM, AFCNV_UM_DESTINO, AFCNV_FATOR) VALUES ('H', 'MIN', "_s +
                   FormataDec10(t.ctx(), 1.0 / 60.0) + u")"_s);
    // The tolerance is tighter than the rounding: 1/60 itself lies about 3.3e-11 from
    // 0.0166666667. What must come back is the ten-place number that was written, not 1/60
    // recomputed.
    EXPECT_NEAR(FatorConversao(t.ctx(), u"H"_s, u"MIN"_s), 0.0166666667, 1e-12);
}

TEST(ConverteNumero, ConexaoComPontoLeOPontoEDeixaAVirgulaAsConfiguracoesRegionais)
{
    // The same values go through both contexts, so each row of the table shows what the
    // connection's separator alone changes.
    const Contexto ponto = Ctx(u"SQLITE"_s, u"."_s);
    const Contexto virgula = Ctx(u"SQLITE"_s, u","_s);
    struct Caso {
        QVariant valor;
        double comPonto;
        double comVirgula;
    };
    // On a point connection a text with a comma is still read by the regional settings, so
    // "1.234,5" is 1234.5 on both. On a comma connection the point is dropped wherever it stands:
    // " 7.25 " becomes 725, though no thousands group has two digits. Values that are already
    // numbers do not depend on the separator.
    const Caso casos[] = {
        {u"12.5"_s, 12.5, 125.0}, // regional: "." groups thousands
        {u"12,5"_s, 12.5, 12.5},
        {u"42"_s, 42.0, 42.0},
        {u"1.234,5"_s, 1234.5, 1234.5},
        {u" 7.25 "_s, 7.25, 725.0},
        {3.25, 3.25, 3.25},
        {17, 17.0, 17.0},
        {QVariant(), 0.0, 0.0},
        {u""_s, 0.0, 0.0},
    };
    for (const Caso& k : casos) {
        EXPECT_DOUBLE_EQ(ConverteNumero(ponto, k.valor), k.comPonto) << k.valor.toString().toStdString();
        EXPECT_DOUBLE_EQ(ConverteNumero(virgula, k.valor), k.comVirgula) << k.valor.toString().toStdString();
    }
    // A text that is no number: read as far as it goes with ".", a type mismatch by the regional settings.
    EXPECT_DOUBLE_EQ(ConverteNumero(ponto, u"abc"_s), 0.0);
    EXPECT_EQ(NumeroDoErro([&] { (void)ConverteNumero(virgula, u"abc"_s); }), 13);
    // The comma sends this text to the regional reading even on the point connection. It therefore
    // fails with a type mismatch, where "abc" gave 0 on the same connection.
    EXPECT_EQ(NumeroDoErro([&] { (void)ConverteNumero(ponto, u"1,2x"_s); }), 13);

    // ConverteMoeda reads the text by the same separator rules and then keeps four places: 1.23456
    // rounds up to 1.2346 and 1,23444 rounds down to 1.2344.
    EXPECT_DOUBLE_EQ(ConverteMoeda(ponto, u"1.23456"_s), 1.2346);
    EXPECT_DOUBLE_EQ(ConverteMoeda(virgula, u"1,23444"_s), 1.2344);
}

TEST(RestoDecimal, RestoEmAritmeticaDecimal)
{
    struct Caso {
        double a, b, resto;
    };
    // The remainder takes the sign of the dividend and ignores that of the divisor: -7.5 by 2 is
    // -1.5, but 7.5 by -2 is 1.5. With binary doubles 0.3 by 0.1 would leave almost 0.1, since
    // neither is stored exactly; decimal arithmetic leaves 0. The dividend 1e20 is beyond a 64-bit
    // integer and must still give 2.
    const Caso casos[] = {
        {7.5, 2, 1.5}, {-7.5, 2, -1.5}, {7.5, -2, 1.5}, {0.3, 0.1, 0.0}, {1.0, 0.1, 0.0},
        {10, 3, 1},    {2.75, 0.5, 0.25}, {0.07, 0.02, 0.01}, {1e20, 7, 2},
    };
    for (const Caso& k : casos)
        EXPECT_DOUBLE_EQ(RestoDecimal(k.a, k.b), k.resto) << k.a << " % " << k.b;
    // A zero divisor raises error 11, division by zero, instead of returning an infinity or NaN.
    EXPECT_EQ(NumeroDoErro([] { (void)RestoDecimal(1, 0); }), 11);
}

TEST(ExpandeAno, AnoDeDoisDigitosAbaixoDe90VaiPara2000)
{
    // Shared by the two tables below: the text as typed and the text expected after the year is
    // widened.
    struct Caso {
        const char* antes;
        const char* depois;
    };
    // The limit lies between 89 and 90: 150689 becomes 2089 and 150690 becomes 1990. Only the
    // six-digit form is widened. A date with eight digits, a day and month alone and an empty text
    // stay as they are.
    const Caso datas[] = {
        {"010105", "01012005"}, {"150689", "15062089"}, {"150690", "15061990"},
        {"311299", "31121999"}, {"010100", "01012000"}, {"01012005", "01012005"},
        {"0101", "0101"},       {"", ""},
    };
    for (const Caso& k : datas) {
        // The routine changes its argument and also returns the text, so both are compared. The
        // QString is made anew for each case because the call overwrites it.
        QString t = QLatin1String(k.antes);
        EXPECT_EQ(ExpandeAnoData(t), QLatin1String(k.depois)) << k.antes;
        EXPECT_EQ(t, QLatin1String(k.depois)) << k.antes;
    }
    // A month with a two-digit year and a two-digit year alone are both widened by the same limit
    // of 90. Three digits fit neither form and are left alone.
    const Caso meses[] = {
        {"0305", "032005"}, {"0389", "032089"}, {"1290", "121990"}, {"89", "2089"},
        {"95", "1995"},     {"032005", "032005"}, {"123", "123"},
    };
    for (const Caso& k : meses) {
        QString t = QLatin1String(k.antes);
        EXPECT_EQ(ExpandeAnoMes(t), QLatin1String(k.depois)) << k.antes;
        EXPECT_EQ(t, QLatin1String(k.depois)) << k.antes;
    }
}

TEST(DataAaaammdd, SoOitoDigitosDeUmaDataDoCalendario)
{
    // Blanks around the text are accepted, but inside it there must be exactly eight digits.
    // "+2026031" and "2026031a" have eight characters and still fail, because one of them is no
    // digit. An empty {} is a null QDate, the result for a text that is not a date, such as 29
    // February in 2025, a year that is not a leap year.
    const struct {
        const char* texto;
        QDate data;
    } casos[] = {
        {"20260316", QDate(2026, 3, 16)}, {"20240229  ", QDate(2024, 2, 29)}, {" 20261231", QDate(2026, 12, 31)},
        {"20250229", {}}, {"20261301", {}}, {"20260100", {}}, {"00000000", {}}, {"00010101", QDate(1, 1, 1)},
        {"2026031", {}}, {"202603161", {}}, {"2026-3-16", {}}, {"2026031a", {}}, {"+2026031", {}}, {"", {}},
    };
    for (const auto& k : casos) {
        EXPECT_EQ(DataAaaammdd(QString::fromLatin1(k.texto)), k.data) << k.texto;
        // As Qt's own reading of the format, which it stands in for.
        EXPECT_EQ(DataAaaammdd(QString::fromLatin1(k.texto)),
                  QDate::fromString(QString::fromLatin1(k.texto).trimmed(), u"yyyyMMdd"_s)) << k.texto;
    }
}

TEST(TiraAcentos, LetrasSemAcentoESimbolosEmBrancoComOMesmoTamanho)
{
    struct Caso {
        const char* antes;
        const char* depois;
    };
    // Accented letters keep their case and lose the accent; each listed symbol becomes one blank
    // and is not removed. Comma, point, parentheses and hyphen stay, as the last case shows, where
    // only the ordinal sign in "nº" turns blank.
    const Caso casos[] = {
        {"Ação à São Paulo", "Acao a Sao Paulo"},
        {"ãõñÃÕÑ áéíóúÁÉÍÓÚ", "aonAON aeiouAEIOU"},
        {"âêîôûÂÊÎÔÛ àèìòùÀÈÌÒÙ", "aeiouAEIOU aeiouAEIOU"},
        {"äëïöüÄËÏÖÜ çÇ", "aeiouAEIOU cC"},
        {"~´^`¨", "     "},
        {"a!b@c#d$e%f&g*h\\i|j?k{l}m[n]o", "a b c d e f g h i j k l m n o"},
        {"£¢§ªº°", "      "},
        {"Peça 10,5 kg (nº 3) - OK.", "Peca 10,5 kg (n  3) - OK."},
    };
    for (const Caso& k : casos) {
        QString t = QString::fromUtf8(k.antes);
        // Taken before the call, because TiraAcentos works on t itself and the old length would be
        // gone afterwards.
        const qsizetype tamanho = t.size();
        EXPECT_EQ(TiraAcentos(t), QString::fromUtf8(k.depois)) << k.antes;
        EXPECT_EQ(t.size(), tamanho);
    }
}

TEST(TextoAuxiliar, CodigoRelatorioNomeMesPosicaoControleEBarras)
{
    const Contexto c = Ctx(u"SQLITE"_s);
    // The title counts up to its first hyphen: "1.5-a-b" gives 1.5 and drops the rest. A title
    // without a hyphen has no number, and only the program's prefix remains.
    EXPECT_EQ(CodigoRelatorio(c, u"1.3.2.1-. Cadastro de Novas Entregas"_s), u"MPS -1.3.2.1- "_s);
    EXPECT_EQ(CodigoRelatorio(c, u"Consulta"_s), u"MPS - "_s);
    EXPECT_EQ(CodigoRelatorio(c, u"1.5-a-b"_s), u"MPS -1.5- "_s);

    EXPECT_EQ(NomeMes(QDate(2024, 3, 5)), u"Março"_s);
    EXPECT_EQ(NomeMes(QDate(2024, 12, 31)), u"Dezembro"_s);
    EXPECT_EQ(NomeMes(QDate(2024, 1, 1)), u"Janeiro"_s);

    // The text sought comes first and the text searched second. Positions start at 1 and the first
    // match wins, so CD in ABCDCD is at 3, and 0 means not found.
    EXPECT_EQ(PosicaoTexto(u"CD"_s, u"ABCDCD"_s), 3);
    EXPECT_EQ(PosicaoTexto(u"X"_s, u"ABC"_s), 0);

    // Each control character becomes its own blank, so the pair "\r\n" leaves two and the length
    // does not change.
    QString controle = u"a\tb\r\nc"_s;
    EXPECT_EQ(TiraCaracteresControle(controle), u"a b  c"_s);

    QString caminho = u"C:\\QOR\\HELP"_s;
    EXPECT_EQ(DobraBarras(caminho), u"C:\\\\QOR\\\\HELP"_s);
    EXPECT_EQ(DesdobraBarras(caminho), u"C:\\QOR\\HELP"_s);
}

TEST(TextoAuxiliar, DiretorioExisteParaPastaEArquivo)
{
    BancoTeste t;
    // The answer is true for a file as well as for a folder, so a caller cannot conclude from it
    // that the path is a folder. A path with nothing there and an empty path are both false.
    EXPECT_TRUE(DiretorioExiste(t.pasta()));
    EXPECT_TRUE(DiretorioExiste(t.arquivoBanco()));
    EXPECT_FALSE(DiretorioExiste(QDir(t.pasta()).filePath(u"HELP"_s)));
    EXPECT_FALSE(DiretorioExiste(QString()));
}

TEST(DataServidor, LeORelogioDoBancoPelaLinhaDeParametros)
{
    BancoTeste t;
    // The clock is read through this table's row. Without the row the query returns nothing and
    // the station's clock is used, which the tolerance below could not tell apart; the count of
    // statements shows that the server was asked.
    t.insereParametrosSistema();
    MensagensGravadas msgs;
    const long long antes = t.bd().comandosEnviados();
    const QDateTime agora = QDateTime::currentDateTime();
    const QDateTime servidor = DataServidor(t.ctx());
    EXPECT_EQ(t.bd().comandosEnviados(), antes + 1);
    ASSERT_TRUE(servidor.isValid());
    EXPECT_LE(std::llabs(servidor.secsTo(agora)), 5);
    // The result is in whole seconds, so comparing it with a time that has milliseconds needs a
    // margin, as the line above allows.
    EXPECT_EQ(servidor.time().msec(), 0);
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(DataServidor, SemExpressaoSemLinhaOuComFalhaUsaORelogioDaEstacaoSemMensagem)
{
    BancoTeste t;
    MensagensGravadas msgs;
    // No system parameter row.
    EXPECT_LE(std::llabs(DataServidor(t.ctx()).secsTo(QDateTime::currentDateTime())), 5);

    // From here on the parameter row exists, so a fall back to the station's clock can only come
    // from the kind of database.
    t.insereParametrosSistema();
    const long long antes = t.bd().comandosEnviados();
    for (const char* tipo : {"ACCESS", "SQLBASE", "INFORMIX"}) {
        // Only the name of the kind changes; the open connection stays the same. These kinds have
        // no clock expression, which is why the count of statements must not move.
        t.ctx().gTipoBanco = QLatin1String(tipo);
        EXPECT_LE(std::llabs(DataServidor(t.ctx()).secsTo(QDateTime::currentDateTime())), 5) << tipo;
    }
    EXPECT_EQ(t.bd().comandosEnviados(), antes);

    // A kind whose clock function this database lacks: the statement fails.
    t.ctx().gTipoBanco = u"SQLSERVER"_s;
    // The failed statement is swallowed: the caller gets the station's time, and no box is shown.
    EXPECT_LE(std::llabs(DataServidor(t.ctx()).secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(FatorConversao, FatorDaLinhaOuUmSemLinha)
{
    BancoTeste t;
    MensagensGravadas msgs;
    t.insere(u"GRLAFCNV"_s, {{u"AFCNV_UM_ORIGEM"_s, u"H"_s},
                                          {u"AFCNV_UM_DESTINO"_s, u"MIN"_s},
                                          {u"AFCNV_FATOR"_s, 60.0}});
    // This row exists but its factor is null, which must give 1 and not 0, just as a missing row
    // does.
    t.insere(u"GRLAFCNV"_s, {{u"AFCNV_UM_ORIGEM"_s, u"MIN"_s},
                                          {u"AFCNV_UM_DESTINO"_s, u"H"_s},
                                          {u"AFCNV_FATOR"_s, QVariant()}});
    EXPECT_DOUBLE_EQ(FatorConversao(t.ctx(), u"H"_s, u"MIN"_s), 60.0);
    // Blanks at the end of a unit do not count, so values padded to a fixed width find the same
    // row.
    EXPECT_DOUBLE_EQ(FatorConversao(t.ctx(), u"H   "_s, u"MIN "_s), 60.0);
    EXPECT_DOUBLE_EQ(FatorConversao(t.ctx(), u"MIN"_s, u"DIA"_s), 1.0);
    EXPECT_DOUBLE_EQ(FatorConversao(t.ctx(), u"MIN"_s, u"H"_s), 1.0); // factor missing
    // The apostrophes stay part of the value, so no row matches and the factor is 1. Had they
    // ended the literal, the condition would have reached the row with 60.
    EXPECT_DOUBLE_EQ(FatorConversao(t.ctx(), u"H' OR '1'='1"_s, u"MIN"_s), 1.0);
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(FatorConversao, ErroDoBancoMostraACaixaPadraoEDevolveUm)
{
    BancoTeste t;
    MensagensGravadas msgs;
    // Dropping the table makes the query itself fail, a case apart from a missing row: the result
    // is 1 in both, but only the failure is recorded.
    t.bd().executa(u"DROP TABLE GRLAFCNV"_s);
    EXPECT_DOUBLE_EQ(FatorConversao(t.ctx(), u"H"_s, u"MIN"_s), 1.0);
    EXPECT_TRUE(msgs.caixas().isEmpty()); // recorded, shown by the screen
    // MostraFalhas turns the recorded failures into boxes. Until it is called the caller sees only
    // the value 1.
    MostraFalhas(t.ctx());
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_TRUE(msgs.contem(u"  Erro na obtenção do fator de conversão de H para MIN \r"_s));
}

TEST(UnidadesPlanejamento, UnidadesDaEmpresaEUnidadeOuBrancos)
{
    BancoTeste t;
    MensagensGravadas msgs;
    // With no row the result keeps its fixed form, two fields of four characters, both blank.
    EXPECT_EQ(UnidadesPlanejamento(t.ctx()), QString(8, QLatin1Char(' ')));
    // A row of another company with the same unit goes in first. If the look-up ignored the
    // company it could return DIA instead of H.
    t.insere(u"GRLAPPLN"_s, {{u"EMPRESA"_s, u"02"_s},
                                          {u"UNIDADE"_s, u"UN01"_s},
                                          {u"UM_ORIGEM"_s, u"MIN"_s},
                                          {u"UM_DESTINO"_s, u"DIA"_s}});
    t.insere(u"GRLAPPLN"_s, {{u"EMPRESA"_s, u"01"_s},
                                          {u"UNIDADE"_s, u"UN01"_s},
                                          {u"UM_ORIGEM"_s, u"MIN"_s},
                                          {u"UM_DESTINO"_s, u"H"_s}});
    // Each unit is padded to four characters, "MIN " and then "H   ", so a caller can take them by
    // position.
    EXPECT_EQ(UnidadesPlanejamento(t.ctx()), u"MIN H   "_s);
    EXPECT_TRUE(msgs.caixas().isEmpty());

    // A failing query gives the same eight blanks as a missing row; the difference is the failure
    // recorded for MostraFalhas.
    t.bd().executa(u"DROP TABLE GRLAPPLN"_s);
    EXPECT_EQ(UnidadesPlanejamento(t.ctx()), QString(8, QLatin1Char(' ')));
    MostraFalhas(t.ctx());
    EXPECT_TRUE(msgs.contem(u"Erro na obtenção de parâmetros de planejamento"_s));
}

TEST(Procedencia, TipoXeFNumaConexaoPropria)
{
    BancoTeste t;
    MensagensGravadas msgs;
    // Each code has the type of the same letter, so each look-up can be tried on a row that
    // matches and on one that does not.
    t.insere(u"GRLAPROC"_s, {{u"APROC_CODIGO"_s, u"X"_s},
                                          {u"APROC_TIPO"_s, u"X"_s}});
    t.insere(u"GRLAPROC"_s, {{u"APROC_CODIGO"_s, u"F"_s},
                                          {u"APROC_TIPO"_s, u"F"_s}});
    EXPECT_TRUE(ProcedenciaTipoX(t.ctx(), u"X"_s));
    EXPECT_FALSE(ProcedenciaTipoF(t.ctx(), u"X"_s));
    EXPECT_TRUE(ProcedenciaTipoF(t.ctx(), u"F"_s));
    EXPECT_FALSE(ProcedenciaTipoX(t.ctx(), u"F"_s));
    EXPECT_FALSE(ProcedenciaTipoX(t.ctx(), u"Z"_s));
    EXPECT_FALSE(ProcedenciaTipoX(t.ctx(), u"' OR ''='"_s));
    EXPECT_TRUE(msgs.caixas().isEmpty());

    // Only committed rows are seen: the look-up does not share the caller's transaction.
    {
        // The UPDATE is still uncommitted when the look-up runs, and t's own connection would
        // already see type F. The answer is still X because the look-up reads through another
        // connection.
        plat::Transacao tr(t.bd());
        t.bd().executa(u"UPDATE GRLAPROC SET APROC_TIPO = 'F' WHERE APROC_CODIGO = 'X'"_s);
        EXPECT_TRUE(ProcedenciaTipoX(t.ctx(), u"X"_s));
    }

    // The look-ups connect by this string, so changing it makes them fail while t's own connection
    // stays open. It comes last because no later look-up in this context could connect.
    t.ctx().gStringConexao = u"DRIVER=NaoExiste;"_s;
    EXPECT_FALSE(ProcedenciaTipoX(t.ctx(), u"X"_s));
    EXPECT_FALSE(ProcedenciaTipoF(t.ctx(), u"F"_s));
    MostraFalhas(t.ctx());
    // Two calls failed, so there are two boxes, each with the text of its own look-up and the code
    // asked for.
    ASSERT_EQ(msgs.caixas().size(), 2);
    EXPECT_TRUE(msgs.contem(u"Erro na verificação de código de procedência: X"_s));
    EXPECT_TRUE(msgs.contem(u"Erro na verificação de procedência do item: F"_s));
}

TEST(SqlTexto, NadaTerminaOLiteral)
{
    // Builds the text of one code point. Above U+FFFF that is two QChars, a surrogate pair, which
    // is what the cases need to test.
    const auto u = [](char32_t c) { return QString::fromUcs4(&c, 1); };
    struct Caso {
        QString valor;
        int largura;
        QString literal;
    };
    // The order of cleaning and cutting shows in the widths. "ABCD" and one character outside the
    // plane are six QChars; cut to 5 first, half a pair would be left. Cleaned first, they are
    // "ABCD " and fit exactly. A line break, a tab and a null character also become one blank
    // each.
    const Caso casos[] = {
        {u"D'AGUA"_s, 0, u"'D AGUA'"_s},
        {u"A\tB\nC"_s + QChar(char16_t(0)), 0, u"'A B C '"_s},
        // A character outside the Basic Multilingual Plane is one blank, as an apostrophe is.
        {u"X"_s + u(0x1F627) + u"OR"_s, 0, u"'X OR'"_s},
        {u(0x20027) + u(0x10FC27), 0, u"'  '"_s},
        // Half of one alone is a blank as well.
        {u"X"_s + QChar(char16_t(0xDC27)) + QChar(char16_t(0xD83D)), 0, u"'X  '"_s},
        // Cleaned first, then padded or cut to the column width.
        {u(0x1F627) + u"AB"_s, 5, u"' AB  '"_s},
        {u"ABCD"_s + u(0x1F627), 5, u"'ABCD '"_s},
        {u"ABCD"_s + u(0x1F627) + u"Z"_s, 5, u"'ABCD '"_s},
        {u"AÇÃO-É"_s, 8, u"'AÇÃO-É  '"_s},
    };
    // A width of 0 in the table selects the overload without a width, which neither pads nor cuts.
    for (const Caso& c : casos)
        EXPECT_EQ(c.largura ? SqlTexto(c.valor, c.largura) : SqlTexto(c.valor), c.literal) << c.literal.toStdString();
}

TEST(SqlDivisao, DoisInteirosDaoOQuocienteRealNosDoisMotores)
{
    BancoTeste t;
    // Whole values in an INTEGER pair and in a NUMERIC pair (SQLite keeps whole NUMERIC values
    // as integers): both divide as real numbers, on either engine.
    t.insere(S("CPRACPCA"), {{S("ACPCA_NUM_TURNO"), 1}, {S("ACPCA_HORA_INICIAL"), 7}, {S("ACPCA_MINU_INICIAL"), 2}});
    // Both tables hold 7 and 2, so every case must give 3.5; an integer division would give 3.
    t.insere(S("ENGAFOSC"), {{S("AFOSC_EXECUCAO"), 7}, {S("AFOSC_LT_PRODUCAO"), 2}});
    struct Caso {
        const char* tabela;
        const char* numerador;
        const char* denominador;
    };
    // The operands are tried as plain columns, as expressions and as aggregates. SUM over COUNT(*)
    // * 2 is 7 / 2 only while the table has its single row.
    const Caso casos[] = {
        {"CPRACPCA", "ACPCA_HORA_INICIAL", "ACPCA_MINU_INICIAL"},
        {"CPRACPCA", "(ACPCA_HORA_INICIAL + 0)", "ACPCA_MINU_INICIAL"},
        {"CPRACPCA", "SUM(ACPCA_HORA_INICIAL)", "(COUNT(*) * 2)"},
        {"ENGAFOSC", "AFOSC_EXECUCAO", "AFOSC_LT_PRODUCAO"},
        {"ENGAFOSC", "(AFOSC_EXECUCAO - 0)", "AFOSC_LT_PRODUCAO"},
    };
    for (const Caso& k : casos) {
        const QString sql = S("SELECT ") + SqlDivisao(t.ctx(), S(k.numerador), S(k.denominador)) + S(" FROM ") + S(k.tabela);
        EXPECT_DOUBLE_EQ(t.valor(sql).toDouble(), 3.5) << sql.toStdString();
    }
    // Without it the INTEGER pair truncates on both engines.
    EXPECT_DOUBLE_EQ(t.valor(S("SELECT ACPCA_HORA_INICIAL / ACPCA_MINU_INICIAL FROM CPRACPCA")).toDouble(), 3.0);
    // The classic kinds keep their plain division.
    EXPECT_EQ(SqlDivisao(Ctx(S("ORACLE")), S("A"), S("B")), S("A / B"));
}

TEST(SqlEmSubconsulta, DaAsLinhasDasChavesDaSubconsultaNosDoisMotores)
{
    BancoTeste t;
    // Operations of three orders (two of the first); the subquery reads another table's order
    // numbers, with a repeated key, a key of no operation and none at all.
    for (const char* op : {"0000000001", "0000000001", "0000000002", "0000000003"})
        t.insere(S("CPRAOPFO"), {{S("AOPFO_EMPRESA"), S("01")},
                                 {S("AOPFO_UNIDADE"), S("UN01")},
                                 {S("AOPFO_NUM_OP"), S(op)},
                                 {S("AOPFO_OPERACAO"), t.valor(S("SELECT COUNT(*) FROM CPRAOPFO")).toString()}});
    // The count of rows already there serves as the operation number, so rows with the same order
    // number still differ: the first gets 0, the next 1, and so on.
    for (const char* op : {"0000000001", "0000000001", "0000000003", "0000000009"})
        t.insere(S("INFOOPFO"), {{S("CODIGOEMP"), S("01")},
                                 {S("CODIGOUNIDADE"), S("UN01")},
                                 {S("OP"), S(op)},
                                 {S("OPERACAO"), t.valor(S("SELECT COUNT(*) FROM INFOOPFO")).toString()}});
    struct Caso {
        const char* subconsulta;
        const char* ordens; // the operations' orders it keeps, in order
    };
    // The first case has order 0000000001 twice among the operations and twice in the subquery. It
    // must come out twice, where a plain join would give four rows. Order 0000000009 has no
    // operation, and a subquery with no rows keeps nothing.
    const Caso casos[] = {
        {"SELECT OP FROM INFOOPFO", "0000000001 0000000001 0000000003"},
        {"SELECT OP FROM INFOOPFO WHERE OP > '0000000001'", "0000000003"},
        {"SELECT OP FROM INFOOPFO WHERE OP = '0000000009'", ""},
        {"SELECT OP FROM INFOOPFO WHERE 1 = 0", ""},
    };
    for (const Caso& k : casos) {
        // SqlEmSubconsulta gives a whole condition, column included, which is why it stands
        // directly after WHERE. The ORDER BY makes the joined text comparable on both engines.
        const QString sql = S("SELECT AOPFO_NUM_OP FROM CPRAOPFO WHERE ") +
                            SqlEmSubconsulta(t.ctx(), S("AOPFO_NUM_OP"), S(k.subconsulta)) +
                            S(" ORDER BY AOPFO_NUM_OP, AOPFO_OPERACAO");
        QStringList ordens;
        for (auto rs = t.ctx().bd().consulta(sql); !rs.eof(); rs.proximo())
            ordens << rs.texto(0).trimmed();
        EXPECT_EQ(ordens.join(QLatin1Char(' ')), S(k.ordens)) << sql.toStdString();
    }
}
