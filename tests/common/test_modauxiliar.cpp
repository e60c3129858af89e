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

using namespace qor;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

Contexto Ctx(const QString& tipo, const QString& sep = QStringLiteral(","))
{
    Contexto c;
    c.programa.codigoAplicacao = QStringLiteral("QORMPS");
    c.programa.nomePrograma = QStringLiteral("QorMps");
    c.gTipoBanco = tipo;
    c.gSepDecimal = sep;
    return c;
}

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

struct Literal {
    const char* tipo;
    const char* data;     // SqlData of 05/03/2024
    const char* dataHora; // SqlDataHora of 05/03/2024 14:30:00
};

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
    for (const Literal& l : kLiterais) {
        const Contexto c = Ctx(QLatin1String(l.tipo));
        EXPECT_EQ(SqlData(c, QStringLiteral("05032024")), QString::fromUtf8(l.data)) << l.tipo;
        EXPECT_EQ(SqlDataHora(c, QStringLiteral("05032024143000")), QString::fromUtf8(l.dataHora)) << l.tipo;
    }
}

TEST(SqlData, TextoQueNaoEDataFalhaComTipoIncompativelNosTiposQueLeemAData)
{
    const char* invalidas[] = {"31022024", "00012024", "05132024", "ab032024", "0503", ""};
    const char* horasInvalidas[] = {"05032024250000", "05032024146000", "05032024143061", "050320241430", "31022024143000"};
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
    EXPECT_EQ(SqlData(Ctx(QStringLiteral("ACCESS")), QStringLiteral("31022024")), QStringLiteral("#02/31/2024#"));
}

TEST(SqlData, LiteraisDoSqliteSaoLidosComoDataPeloBanco)
{
    QOR_SO_SQLITE(); // DATE() and DATETIME() are SQLite's
    BancoTeste t;
    Contexto& c = t.ctx();
    EXPECT_EQ(t.valor(QStringLiteral("SELECT DATE(") + SqlData(c, QStringLiteral("29022024")) + QStringLiteral(")")).toString(),
              QStringLiteral("2024-02-29"));
    EXPECT_EQ(t.valor(QStringLiteral("SELECT DATETIME(") + SqlDataHora(c, QStringLiteral("31122023235900")) +
                      QStringLiteral(", '+1 minute')"))
                  .toString(),
              QStringLiteral("2024-01-01 00:00:00"));
}

TEST(FormataDec, TextoNumericoComAsCasasDecimaisESeparadorDaConexao)
{
    struct Caso {
        int casas;
        QVariant valor;
        const char* esperado; // with "," (a "." connection gives the same with ".")
    };
    const Caso casos[] = {
        {2, 1234.5, "1234,50"},
        {2, QStringLiteral(""), "0,00"},
        {2, QVariant(), "0,00"},
        {3, 2.5, "2,500"},
        {3, QStringLiteral("2.5"), "2,500"},
        {3, QStringLiteral(" 2,5 "), "2,500"},
        {3, 7, "7,000"},
        {2, QStringLiteral("12a"), "0,00"},
        {2, QStringLiteral("1.234,5"), "0,00"}, // two separators: no number
        {2, QStringLiteral(","), "0,00"},
        {2, -5.0, "0,00"},
        {2, QStringLiteral("-5"), "0,00"},
        {2, -3, "0,00"},
        {2, QStringLiteral("007,5"), "7,50"},
        {2, QStringLiteral(",5"), "0,50"},
        {2, QStringLiteral("5."), "5,00"},
        // Rounding half away from zero on the decimal digits.
        {2, QStringLiteral("1,005"), "1,01"},
        {2, 1.005, "1,01"},
        {2, 2.675, "2,68"},
        {2, QStringLiteral("9,995"), "10,00"},
        {2, QStringLiteral("99,994"), "99,99"},
        {3, 0.0004, "0,000"},
        {3, 0.0005, "0,001"},
        {7, 0.00001, "0,0000100"},
        {10, 1.0 / 3.0, "0,3333333333"},
        {10, 123.0, "123,0000000000"},
        // More integer digits than the field holds: the integer part is kept whole.
        {2, 12345678901.0, "12345678901,00"},
        {3, QStringLiteral("123456789,5"), "123456789,500"},
    };
    for (const char* sep : {",", "."}) {
        const Contexto c = Ctx(QStringLiteral("SQLITE"), QLatin1String(sep));
        for (const Caso& k : casos) {
            QString r;
            switch (k.casas) {
            case 2: r = FormataDec2(c, k.valor); break;
            case 3: r = FormataDec3(c, k.valor); break;
            case 7: r = FormataDec7(c, k.valor); break;
            default: r = FormataDec10(c, k.valor); break;
            }
            QString esperado = QString::fromUtf8(k.esperado);
            if (*sep == '.')
                esperado.replace(QLatin1Char(','), QLatin1Char('.'));
            EXPECT_EQ(r, esperado) << "sep " << sep << " casas " << k.casas << " valor " << k.valor.toString().toStdString();
            // SQL text is the same digits with ".", whatever the connection's separator.
            EXPECT_EQ(SqlDecimal(k.valor, k.casas), QString(esperado).replace(QLatin1Char(','), QLatin1Char('.')))
                << "casas " << k.casas << " valor " << k.valor.toString().toStdString();
        }
    }
    // Any separator other than "." writes ",".
    EXPECT_EQ(FormataDec2(Ctx(QStringLiteral("SQLITE"), QString()), 1.5), QStringLiteral("1,50"));
}

TEST(FormataDec, ValorComPontoEGravadoELidoSemPerdaNoSqlite)
{
    BancoTeste t; // "." connection
    t.bd().executa(QStringLiteral("INSERT INTO GRLAFCNV (AFCNV_UM_ORIGEM, AFCNV_UM_DESTINO, AFCNV_FATOR) VALUES ('H', 'MIN', ") +
                   FormataDec10(t.ctx(), 1.0 / 60.0) + QStringLiteral(")"));
    EXPECT_NEAR(FatorConversao(t.ctx(), QStringLiteral("H"), QStringLiteral("MIN")), 0.0166666667, 1e-12);
}

TEST(ConverteNumero, ConexaoComPontoLeOPontoEDeixaAVirgulaAsConfiguracoesRegionais)
{
    const Contexto ponto = Ctx(QStringLiteral("SQLITE"), QStringLiteral("."));
    const Contexto virgula = Ctx(QStringLiteral("SQLITE"), QStringLiteral(","));
    struct Caso {
        QVariant valor;
        double comPonto;
        double comVirgula;
    };
    const Caso casos[] = {
        {QStringLiteral("12.5"), 12.5, 125.0}, // regional: "." groups thousands
        {QStringLiteral("12,5"), 12.5, 12.5},
        {QStringLiteral("42"), 42.0, 42.0},
        {QStringLiteral("1.234,5"), 1234.5, 1234.5},
        {QStringLiteral(" 7.25 "), 7.25, 725.0},
        {3.25, 3.25, 3.25},
        {17, 17.0, 17.0},
        {QVariant(), 0.0, 0.0},
        {QStringLiteral(""), 0.0, 0.0},
    };
    for (const Caso& k : casos) {
        EXPECT_DOUBLE_EQ(ConverteNumero(ponto, k.valor), k.comPonto) << k.valor.toString().toStdString();
        EXPECT_DOUBLE_EQ(ConverteNumero(virgula, k.valor), k.comVirgula) << k.valor.toString().toStdString();
    }
    // A text that is no number: read as far as it goes with ".", a type mismatch by the regional settings.
    EXPECT_DOUBLE_EQ(ConverteNumero(ponto, QStringLiteral("abc")), 0.0);
    EXPECT_EQ(NumeroDoErro([&] { (void)ConverteNumero(virgula, QStringLiteral("abc")); }), 13);
    EXPECT_EQ(NumeroDoErro([&] { (void)ConverteNumero(ponto, QStringLiteral("1,2x")); }), 13);

    EXPECT_DOUBLE_EQ(ConverteMoeda(ponto, QStringLiteral("1.23456")), 1.2346);
    EXPECT_DOUBLE_EQ(ConverteMoeda(virgula, QStringLiteral("1,23444")), 1.2344);
}

TEST(RestoDecimal, RestoEmAritmeticaDecimal)
{
    struct Caso {
        double a, b, resto;
    };
    const Caso casos[] = {
        {7.5, 2, 1.5}, {-7.5, 2, -1.5}, {7.5, -2, 1.5}, {0.3, 0.1, 0.0}, {1.0, 0.1, 0.0},
        {10, 3, 1},    {2.75, 0.5, 0.25}, {0.07, 0.02, 0.01}, {1e20, 7, 2},
    };
    for (const Caso& k : casos)
        EXPECT_DOUBLE_EQ(RestoDecimal(k.a, k.b), k.resto) << k.a << " % " << k.b;
    EXPECT_EQ(NumeroDoErro([] { (void)RestoDecimal(1, 0); }), 11);
}

TEST(ExpandeAno, AnoDeDoisDigitosAbaixoDe90VaiPara2000)
{
    struct Caso {
        const char* antes;
        const char* depois;
    };
    const Caso datas[] = {
        {"010105", "01012005"}, {"150689", "15062089"}, {"150690", "15061990"},
        {"311299", "31121999"}, {"010100", "01012000"}, {"01012005", "01012005"},
        {"0101", "0101"},       {"", ""},
    };
    for (const Caso& k : datas) {
        QString t = QLatin1String(k.antes);
        EXPECT_EQ(ExpandeAnoData(t), QLatin1String(k.depois)) << k.antes;
        EXPECT_EQ(t, QLatin1String(k.depois)) << k.antes;
    }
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
                  QDate::fromString(QString::fromLatin1(k.texto).trimmed(), QStringLiteral("yyyyMMdd"))) << k.texto;
    }
}

TEST(TiraAcentos, LetrasSemAcentoESimbolosEmBrancoComOMesmoTamanho)
{
    struct Caso {
        const char* antes;
        const char* depois;
    };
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
        const qsizetype tamanho = t.size();
        EXPECT_EQ(TiraAcentos(t), QString::fromUtf8(k.depois)) << k.antes;
        EXPECT_EQ(t.size(), tamanho);
    }
}

TEST(TextoAuxiliar, CodigoRelatorioNomeMesPosicaoControleEBarras)
{
    const Contexto c = Ctx(QStringLiteral("SQLITE"));
    EXPECT_EQ(CodigoRelatorio(c, QStringLiteral("1.3.2.1-. Cadastro de Novas Entregas")), QStringLiteral("MPS -1.3.2.1- "));
    EXPECT_EQ(CodigoRelatorio(c, QStringLiteral("Consulta")), QStringLiteral("MPS - "));
    EXPECT_EQ(CodigoRelatorio(c, QStringLiteral("1.5-a-b")), QStringLiteral("MPS -1.5- "));

    EXPECT_EQ(NomeMes(QDate(2024, 3, 5)), QStringLiteral("Março"));
    EXPECT_EQ(NomeMes(QDate(2024, 12, 31)), QStringLiteral("Dezembro"));
    EXPECT_EQ(NomeMes(QDate(2024, 1, 1)), QStringLiteral("Janeiro"));

    EXPECT_EQ(PosicaoTexto(QStringLiteral("CD"), QStringLiteral("ABCDCD")), 3);
    EXPECT_EQ(PosicaoTexto(QStringLiteral("X"), QStringLiteral("ABC")), 0);

    QString controle = QStringLiteral("a\tb\r\nc");
    EXPECT_EQ(TiraCaracteresControle(controle), QStringLiteral("a b  c"));

    QString caminho = QStringLiteral("C:\\QOR\\HELP");
    EXPECT_EQ(DobraBarras(caminho), QStringLiteral("C:\\\\QOR\\\\HELP"));
    EXPECT_EQ(DesdobraBarras(caminho), QStringLiteral("C:\\QOR\\HELP"));
}

TEST(TextoAuxiliar, DiretorioExisteParaPastaEArquivo)
{
    BancoTeste t;
    EXPECT_TRUE(DiretorioExiste(t.pasta()));
    EXPECT_TRUE(DiretorioExiste(t.arquivoBanco()));
    EXPECT_FALSE(DiretorioExiste(QDir(t.pasta()).filePath(QStringLiteral("HELP"))));
    EXPECT_FALSE(DiretorioExiste(QString()));
}

TEST(DataServidor, LeORelogioDoBancoPelaLinhaDeParametros)
{
    BancoTeste t;
    t.insereParametrosSistema();
    MensagensGravadas msgs;
    const long long antes = t.bd().comandosEnviados();
    const QDateTime agora = QDateTime::currentDateTime();
    const QDateTime servidor = DataServidor(t.ctx());
    EXPECT_EQ(t.bd().comandosEnviados(), antes + 1);
    ASSERT_TRUE(servidor.isValid());
    EXPECT_LE(std::llabs(servidor.secsTo(agora)), 5);
    EXPECT_EQ(servidor.time().msec(), 0);
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(DataServidor, SemExpressaoSemLinhaOuComFalhaUsaORelogioDaEstacaoSemMensagem)
{
    BancoTeste t;
    MensagensGravadas msgs;
    // No system parameter row.
    EXPECT_LE(std::llabs(DataServidor(t.ctx()).secsTo(QDateTime::currentDateTime())), 5);

    t.insereParametrosSistema();
    const long long antes = t.bd().comandosEnviados();
    for (const char* tipo : {"ACCESS", "SQLBASE", "INFORMIX"}) {
        t.ctx().gTipoBanco = QLatin1String(tipo);
        EXPECT_LE(std::llabs(DataServidor(t.ctx()).secsTo(QDateTime::currentDateTime())), 5) << tipo;
    }
    EXPECT_EQ(t.bd().comandosEnviados(), antes);

    // A kind whose clock function this database lacks: the statement fails.
    t.ctx().gTipoBanco = QStringLiteral("SQLSERVER");
    EXPECT_LE(std::llabs(DataServidor(t.ctx()).secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(FatorConversao, FatorDaLinhaOuUmSemLinha)
{
    BancoTeste t;
    MensagensGravadas msgs;
    t.insere(QStringLiteral("GRLAFCNV"), {{QStringLiteral("AFCNV_UM_ORIGEM"), QStringLiteral("H")},
                                          {QStringLiteral("AFCNV_UM_DESTINO"), QStringLiteral("MIN")},
                                          {QStringLiteral("AFCNV_FATOR"), 60.0}});
    t.insere(QStringLiteral("GRLAFCNV"), {{QStringLiteral("AFCNV_UM_ORIGEM"), QStringLiteral("MIN")},
                                          {QStringLiteral("AFCNV_UM_DESTINO"), QStringLiteral("H")},
                                          {QStringLiteral("AFCNV_FATOR"), QVariant()}});
    EXPECT_DOUBLE_EQ(FatorConversao(t.ctx(), QStringLiteral("H"), QStringLiteral("MIN")), 60.0);
    EXPECT_DOUBLE_EQ(FatorConversao(t.ctx(), QStringLiteral("H   "), QStringLiteral("MIN ")), 60.0);
    EXPECT_DOUBLE_EQ(FatorConversao(t.ctx(), QStringLiteral("MIN"), QStringLiteral("DIA")), 1.0);
    EXPECT_DOUBLE_EQ(FatorConversao(t.ctx(), QStringLiteral("MIN"), QStringLiteral("H")), 1.0); // factor missing
    EXPECT_DOUBLE_EQ(FatorConversao(t.ctx(), QStringLiteral("H' OR '1'='1"), QStringLiteral("MIN")), 1.0);
    EXPECT_TRUE(msgs.caixas().isEmpty());
}

TEST(FatorConversao, ErroDoBancoMostraACaixaPadraoEDevolveUm)
{
    BancoTeste t;
    MensagensGravadas msgs;
    t.bd().executa(QStringLiteral("DROP TABLE GRLAFCNV"));
    EXPECT_DOUBLE_EQ(FatorConversao(t.ctx(), QStringLiteral("H"), QStringLiteral("MIN")), 1.0);
    EXPECT_TRUE(msgs.caixas().isEmpty()); // recorded, shown by the screen
    MostraFalhas(t.ctx());
    ASSERT_EQ(msgs.caixas().size(), 1);
    EXPECT_TRUE(msgs.contem(QStringLiteral("  Erro na obtenção do fator de conversão de H para MIN \r")));
}

TEST(UnidadesPlanejamento, UnidadesDaEmpresaEUnidadeOuBrancos)
{
    BancoTeste t;
    MensagensGravadas msgs;
    EXPECT_EQ(UnidadesPlanejamento(t.ctx()), QString(8, QLatin1Char(' ')));
    t.insere(QStringLiteral("GRLAPPLN"), {{QStringLiteral("EMPRESA"), QStringLiteral("02")},
                                          {QStringLiteral("UNIDADE"), QStringLiteral("UN01")},
                                          {QStringLiteral("UM_ORIGEM"), QStringLiteral("MIN")},
                                          {QStringLiteral("UM_DESTINO"), QStringLiteral("DIA")}});
    t.insere(QStringLiteral("GRLAPPLN"), {{QStringLiteral("EMPRESA"), QStringLiteral("01")},
                                          {QStringLiteral("UNIDADE"), QStringLiteral("UN01")},
                                          {QStringLiteral("UM_ORIGEM"), QStringLiteral("MIN")},
                                          {QStringLiteral("UM_DESTINO"), QStringLiteral("H")}});
    EXPECT_EQ(UnidadesPlanejamento(t.ctx()), QStringLiteral("MIN H   "));
    EXPECT_TRUE(msgs.caixas().isEmpty());

    t.bd().executa(QStringLiteral("DROP TABLE GRLAPPLN"));
    EXPECT_EQ(UnidadesPlanejamento(t.ctx()), QString(8, QLatin1Char(' ')));
    MostraFalhas(t.ctx());
    EXPECT_TRUE(msgs.contem(QStringLiteral("Erro na obtenção de parâmetros de planejamento")));
}

TEST(Procedencia, TipoXeFNumaConexaoPropria)
{
    BancoTeste t;
    MensagensGravadas msgs;
    t.insere(QStringLiteral("GRLAPROC"), {{QStringLiteral("APROC_CODIGO"), QStringLiteral("X")},
                                          {QStringLiteral("APROC_TIPO"), QStringLiteral("X")}});
    t.insere(QStringLiteral("GRLAPROC"), {{QStringLiteral("APROC_CODIGO"), QStringLiteral("F")},
                                          {QStringLiteral("APROC_TIPO"), QStringLiteral("F")}});
    EXPECT_TRUE(ProcedenciaTipoX(t.ctx(), QStringLiteral("X")));
    EXPECT_FALSE(ProcedenciaTipoF(t.ctx(), QStringLiteral("X")));
    EXPECT_TRUE(ProcedenciaTipoF(t.ctx(), QStringLiteral("F")));
    EXPECT_FALSE(ProcedenciaTipoX(t.ctx(), QStringLiteral("F")));
    EXPECT_FALSE(ProcedenciaTipoX(t.ctx(), QStringLiteral("Z")));
    EXPECT_FALSE(ProcedenciaTipoX(t.ctx(), QStringLiteral("' OR ''='")));
    EXPECT_TRUE(msgs.caixas().isEmpty());

    // Only committed rows are seen: the look-up does not share the caller's transaction.
    {
        plat::Transacao tr(t.bd());
        t.bd().executa(QStringLiteral("UPDATE GRLAPROC SET APROC_TIPO = 'F' WHERE APROC_CODIGO = 'X'"));
        EXPECT_TRUE(ProcedenciaTipoX(t.ctx(), QStringLiteral("X")));
    }

    t.ctx().gStringConexao = QStringLiteral("DRIVER=NaoExiste;");
    EXPECT_FALSE(ProcedenciaTipoX(t.ctx(), QStringLiteral("X")));
    EXPECT_FALSE(ProcedenciaTipoF(t.ctx(), QStringLiteral("F")));
    MostraFalhas(t.ctx());
    ASSERT_EQ(msgs.caixas().size(), 2);
    EXPECT_TRUE(msgs.contem(QStringLiteral("Erro na verificação de código de procedência: X")));
    EXPECT_TRUE(msgs.contem(QStringLiteral("Erro na verificação de procedência do item: F")));
}

TEST(SqlTexto, NadaTerminaOLiteral)
{
    const auto u = [](char32_t c) { return QString::fromUcs4(&c, 1); };
    struct Caso {
        QString valor;
        int largura;
        QString literal;
    };
    const Caso casos[] = {
        {QStringLiteral("D'AGUA"), 0, QStringLiteral("'D AGUA'")},
        {QStringLiteral("A\tB\nC") + QChar(char16_t(0)), 0, QStringLiteral("'A B C '")},
        // A character outside the Basic Multilingual Plane is one blank, as an apostrophe is.
        {QStringLiteral("X") + u(0x1F627) + QStringLiteral("OR"), 0, QStringLiteral("'X OR'")},
        {u(0x20027) + u(0x10FC27), 0, QStringLiteral("'  '")},
        // Half of one alone is a blank as well.
        {QStringLiteral("X") + QChar(char16_t(0xDC27)) + QChar(char16_t(0xD83D)), 0, QStringLiteral("'X  '")},
        // Cleaned first, then padded or cut to the column width.
        {u(0x1F627) + QStringLiteral("AB"), 5, QStringLiteral("' AB  '")},
        {QStringLiteral("ABCD") + u(0x1F627), 5, QStringLiteral("'ABCD '")},
        {QStringLiteral("ABCD") + u(0x1F627) + QStringLiteral("Z"), 5, QStringLiteral("'ABCD '")},
        {QStringLiteral("AÇÃO-É"), 8, QStringLiteral("'AÇÃO-É  '")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.largura ? SqlTexto(c.valor, c.largura) : SqlTexto(c.valor), c.literal) << c.literal.toStdString();
}

TEST(SqlDivisao, DoisInteirosDaoOQuocienteRealNosDoisMotores)
{
    BancoTeste t;
    // Whole values in an INTEGER pair and in a NUMERIC pair (SQLite keeps whole NUMERIC values
    // as integers): both divide as real numbers, on either engine.
    t.insere(S("CPRACPCA"), {{S("ACPCA_NUM_TURNO"), 1}, {S("ACPCA_HORA_INICIAL"), 7}, {S("ACPCA_MINU_INICIAL"), 2}});
    t.insere(S("ENGAFOSC"), {{S("AFOSC_EXECUCAO"), 7}, {S("AFOSC_LT_PRODUCAO"), 2}});
    struct Caso {
        const char* tabela;
        const char* numerador;
        const char* denominador;
    };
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
