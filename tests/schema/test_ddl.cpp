// The shared tables: they build on both engines with the layouts the programs rely on.

#include "support/Fixture.h"

#include "platform/Db.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace qor::teste;

namespace {

QStringList colunas(BancoTeste& t, const QString& tabela) { return t.colunas(tabela); }

} // namespace

TEST(Esquema, TabelasCompartilhadasExistem)
{
    BancoTeste t;
    const char* tabelas[] = {
        "ENGAITCD", "ENGAITDT", "ENGAESTE", "ENGAFOSC", "ENGAIREV", "GRLAAPLC", "GRLAAPDT", "GRLACOMC", "GRLAFAVE",
        "VNDADFIT", "GRLASTDC", "GRLADEST", "GRLACLFI", "GRLACOFI", "CSTADCIT", "LOGALOGI", "VNDAMSVN", "VNDAMSET",
        "DEMANDAMSV", "CPRASQPR", "PROCGERAOP", "PERMSTATUSP", "VNDAPECD", "VNDAPEIT", "VNDAPEPC", "VNDANFCD",
        "VNDANFLN", "VNDANFRL", "VNDANFTR", "VNDAOECD", "VNDAOEPC", "CPRAOPSF", "CPRAOPFO", "INFOOPFO", "GERAOPMPS",
        "ADMAALOC", "ADMACARD", "CPRAOPOB", "CPRAOPTR", "CPRAAPON", "CSTACALO", "CGQAMDLC", "CPRACALE", "CPRACCTR",
        "GRLASBCT", "GRLACTRB", "CPRACPCA", "GRLAESPC", "CPRACTCT", "CPRACCMO", "SEQENTREPRODUTO", "PLNAEVEN",
        "PLNAEVOR", "ADMAESTQ", "GRLALOCA", "ADMAPEST", "ADMANRTR", "SUPAEMPR", "GRLASTEM", "SUPAOCCD", "SUPAOCIT",
        "SUPAOCPC", "SUPARCCD", "SUPARCPC", "SUPACOLE", "GRLAORGS", "GRLAPLCO", "ADMANRMI", "ENGAIREF", "ENGAFORV",
        "ENGAITRQ", "ENGAFOMA", "ENGAFOOP", "ENGAFODT", "ENGAMAOB", "CPRAOPRQ", "CPRAOPMA", "CPRAOPOP", "CPRAOPDT",
        "CPRAOPMO", "CPRAOPDP", "GATACHSO", "CPRAOPAN", "CPRAOPST", "CPRAOPDS", "LOGEXCOPMPS"};
    for (const char* nome : tabelas)
        EXPECT_FALSE(colunas(t, QString::fromLatin1(nome)).isEmpty()) << nome;
}

// Tables written by position (INSERT without a column list, or INSERT ... SELECT *) keep the
// order of their columns.
TEST(Esquema, OrdemDasColunasGravadasPorPosicao)
{
    BancoTeste t;
    EXPECT_EQ(colunas(t, QStringLiteral("INFOOPFO")),
              QStringList({QStringLiteral("CODIGOEMP"), QStringLiteral("CODIGOUNIDADE"), QStringLiteral("OP"),
                           QStringLiteral("OPERACAO"), QStringLiteral("PRIORIDADE"), QStringLiteral("DATALIMITE"),
                           QStringLiteral("HORALIMITE")}));
    const QStringList entrega = colunas(t, QStringLiteral("VNDAMSET"));
    ASSERT_EQ(entrega.size(), 22);
    EXPECT_EQ(entrega.first(), QStringLiteral("AMSET_EMPRESA"));
    EXPECT_EQ(entrega.last(), QStringLiteral("AMSET_FLAGS_CM"));
    // Insert without a column list, as the operation limits are written.
    t.bd().executa(QStringLiteral("INSERT INTO INFOOPFO VALUES ('01', 'UN01', '0000000001', '0010', '00', "
                                  "'00000000', '0000000000')"));
    EXPECT_EQ(t.conta(QStringLiteral("INFOOPFO"), QStringLiteral("OP = '0000000001' AND OPERACAO = '0010'")), 1);
}

// An MSV header with deliveries under it cannot be removed; the delete is refused as a
// related-record error and removes nothing.
TEST(Esquema, CabecalhoDoMsvComEntregasNaoSeExclui)
{
    BancoTeste t;
    t.insere(QStringLiteral("VNDAMSVN"), {{QStringLiteral("AMSVN_EMPRESA"), QStringLiteral("01")},
                                          {QStringLiteral("AMSVN_UNIDADE"), QStringLiteral("UN01")},
                                          {QStringLiteral("AMSVN_APLICACAO"), QStringLiteral("PEDIDO")},
                                          {QStringLiteral("AMSVN_PRODUTO"), QStringLiteral("P1")},
                                          {QStringLiteral("AMSVN_REV"), QStringLiteral("01")}});
    t.insere(QStringLiteral("VNDAMSET"), {{QStringLiteral("AMSET_EMPRESA"), QStringLiteral("01")},
                                          {QStringLiteral("AMSET_UNIDADE"), QStringLiteral("UN01")},
                                          {QStringLiteral("AMSET_APLICACAO"), QStringLiteral("PEDIDO")},
                                          {QStringLiteral("AMSET_PRODUTO"), QStringLiteral("P1")},
                                          {QStringLiteral("AMSET_REV"), QStringLiteral("01")},
                                          {QStringLiteral("AMSET_ENTRE_CONT"), QStringLiteral("20260105")},
                                          {QStringLiteral("AMSET_PRIORIDADE"), QStringLiteral("9")}});
    try {
        t.bd().executa(QStringLiteral("DELETE FROM VNDAMSVN WHERE AMSVN_PRODUTO = 'P1'"));
        FAIL() << "the header delete must be refused";
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), plat::ErroRegistroRelacionado);
    }
    EXPECT_EQ(t.conta(QStringLiteral("VNDAMSVN")), 1);
    t.bd().executa(QStringLiteral("DELETE FROM VNDAMSET WHERE AMSET_PRODUTO = 'P1'"));
    t.bd().executa(QStringLiteral("DELETE FROM VNDAMSVN WHERE AMSVN_PRODUTO = 'P1'"));
    EXPECT_EQ(t.conta(QStringLiteral("VNDAMSVN")), 0);
}

// Event dates are running day numbers: compared with quoted literals they still compare as
// numbers; an event without children holds 0 in its link, which a numeric test finds.
TEST(Esquema, NumerosDeEventoComparamComoNumeros)
{
    BancoTeste t;
    t.insere(QStringLiteral("PLNAEVEN"), {{QStringLiteral("AEVEN_EMPRESA"), QStringLiteral("01")},
                                          {QStringLiteral("AEVEN_UNIDADE"), QStringLiteral("UN01")},
                                          {QStringLiteral("AEVEN_NUM_EVENTO"), QStringLiteral("0000000001")},
                                          {QStringLiteral("AEVEN_P_INFERIOR"), 0},
                                          {QStringLiteral("AEVEN_DATA_TERMINO"), 950}});
    EXPECT_EQ(t.conta(QStringLiteral("PLNAEVEN"), QStringLiteral("AEVEN_DATA_TERMINO >= '1000'")), 0);
    EXPECT_EQ(t.conta(QStringLiteral("PLNAEVEN"), QStringLiteral("AEVEN_DATA_TERMINO < '1000'")), 1);
    EXPECT_EQ(t.conta(QStringLiteral("PLNAEVEN"), QStringLiteral("AEVEN_P_INFERIOR <> 0")), 0);
    EXPECT_EQ(t.conta(QStringLiteral("PLNAEVEN"), QStringLiteral("AEVEN_NUM_EVENTO = '0000000001'")), 1);
}

// Fixed-width text keeps its trailing blanks when concatenated or cut, the same text on both
// engines (PostgreSQL would drop them turning CHAR(n) into text); NULL in gives NULL out, a cut
// past the end gives '', and positions count characters, not bytes. On PostgreSQL each of these
// is put inline into the statement (the padded value read through bpcharout), not run as a
// function call for every row.
TEST(Esquema, TextoDeLarguraFixaGuardaOsBrancosAoConcatenarECortar)
{
    BancoTeste t;
    t.bd().executa(QStringLiteral("CREATE TABLE TEXTOS (N INTEGER, A CHAR(5), B CHAR(3), V VARCHAR(10))"));
    // Codes written at their width, as the programs write them.
    t.bd().executa(QString::fromUtf8("INSERT INTO TEXTOS VALUES (1, 'ab   ', 'c  ', 'x'), (2, 'ção  ', 'é  ', 'ü '),"
                                     " (3, '     ', '   ', ''), (4, NULL, 'z  ', 'y'), (5, 'a    ', NULL, NULL)"));
    const char* const nulo = nullptr;
    const struct {
        const char* expressao;
        const char* esperado[5];
    } casos[] = {
        {"A || B", {"ab   c  ", "ção  é  ", "        ", nulo, nulo}},
        {"A || V", {"ab   x", "ção  ü ", "     ", nulo, nulo}},
        {"V || A", {"xab   ", "ü ção  ", "     ", nulo, nulo}},
        {"A || ''", {"ab   ", "ção  ", "     ", nulo, "a    "}},
        {"'|' || B", {"|c  ", "|é  ", "|   ", "|z  ", nulo}},
        {"A || B || V", {"ab   c  x", "ção  é  ü ", "        ", nulo, nulo}},
        {"SUBSTR(A, 2, 3)", {"b  ", "ão ", "   ", nulo, "   "}},
        {"SUBSTR(A, 3)", {"   ", "o  ", "   ", nulo, "   "}},
        {"SUBSTR(A, 6, 2)", {"", "", "", nulo, ""}},
        {"SUBSTR(B, 1, 2) || SUBSTR(A, 1, 2)", {"c ab", "é çã", "    ", nulo, nulo}},
    };
    for (const auto& caso : casos) {
        const QString expressao = QString::fromUtf8(caso.expressao);
        auto rs = t.bd().consulta(QStringLiteral("SELECT %1 FROM TEXTOS ORDER BY N").arg(expressao));
        for (int i = 0; i < 5; ++i, rs.proximo()) {
            ASSERT_FALSE(rs.eof()) << caso.expressao;
            const QString obtido = rs.campo(0).isNull() ? QStringLiteral("<nulo>") : QLatin1Char('[') + rs.texto(0) + QLatin1Char(']');
            const QString esperado = caso.esperado[i] ? QLatin1Char('[') + QString::fromUtf8(caso.esperado[i]) + QLatin1Char(']')
                                                      : QStringLiteral("<nulo>");
            EXPECT_EQ(obtido, esperado) << caso.expressao << ", row " << i + 1;
        }
        if (EmPostgreSql()) {
            QString plano;
            for (auto p = t.bd().consulta(QStringLiteral("EXPLAIN VERBOSE SELECT %1 FROM TEXTOS").arg(expressao)); !p.eof();
                 p.proximo())
                plano += p.texto(0) + QLatin1Char('\n');
            EXPECT_TRUE(plano.contains(QLatin1String("bpcharout"))) << caso.expressao << " not put inline:\n"
                                                                     << plano.toStdString();
        }
    }
}
