// The shared tables: they build on both engines with the layouts the programs rely on.

#include "support/Fixture.h"

#include "platform/Db.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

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
    EXPECT_EQ(colunas(t, u"INFOOPFO"_s),
              QStringList({u"CODIGOEMP"_s, u"CODIGOUNIDADE"_s, u"OP"_s,
                           u"OPERACAO"_s, u"PRIORIDADE"_s, u"DATALIMITE"_s,
                           u"HORALIMITE"_s}));
    const QStringList entrega = colunas(t, u"VNDAMSET"_s);
    ASSERT_EQ(entrega.size(), 22);
    EXPECT_EQ(entrega.first(), u"AMSET_EMPRESA"_s);
    EXPECT_EQ(entrega.last(), u"AMSET_FLAGS_CM"_s);
    // Insert without a column list, as the operation limits are written.
    t.bd().executa(u"INSERT INTO INFOOPFO VALUES ('01', 'UN01', '0000000001', '0010', '00', "
                                  "'00000000', '0000000000')"_s);
    EXPECT_EQ(t.conta(u"INFOOPFO"_s, u"OP = '0000000001' AND OPERACAO = '0010'"_s), 1);
}

// An MSV header with deliveries under it cannot be removed; the delete is refused as a
// related-record error and removes nothing.
TEST(Esquema, CabecalhoDoMsvComEntregasNaoSeExclui)
{
    BancoTeste t;
    t.insere(u"VNDAMSVN"_s, {{u"AMSVN_EMPRESA"_s, u"01"_s},
                                          {u"AMSVN_UNIDADE"_s, u"UN01"_s},
                                          {u"AMSVN_APLICACAO"_s, u"PEDIDO"_s},
                                          {u"AMSVN_PRODUTO"_s, u"P1"_s},
                                          {u"AMSVN_REV"_s, u"01"_s}});
    t.insere(u"VNDAMSET"_s, {{u"AMSET_EMPRESA"_s, u"01"_s},
                                          {u"AMSET_UNIDADE"_s, u"UN01"_s},
                                          {u"AMSET_APLICACAO"_s, u"PEDIDO"_s},
                                          {u"AMSET_PRODUTO"_s, u"P1"_s},
                                          {u"AMSET_REV"_s, u"01"_s},
                                          {u"AMSET_ENTRE_CONT"_s, u"20260105"_s},
                                          {u"AMSET_PRIORIDADE"_s, u"9"_s}});
    try {
        t.bd().executa(u"DELETE FROM VNDAMSVN WHERE AMSVN_PRODUTO = 'P1'"_s);
        FAIL() << "the header delete must be refused";
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), plat::ErroRegistroRelacionado);
    }
    EXPECT_EQ(t.conta(u"VNDAMSVN"_s), 1);
    t.bd().executa(u"DELETE FROM VNDAMSET WHERE AMSET_PRODUTO = 'P1'"_s);
    t.bd().executa(u"DELETE FROM VNDAMSVN WHERE AMSVN_PRODUTO = 'P1'"_s);
    EXPECT_EQ(t.conta(u"VNDAMSVN"_s), 0);
}

// Event dates are running day numbers: compared with quoted literals they still compare as
// numbers; an event without children holds 0 in its link, which a numeric test finds.
TEST(Esquema, NumerosDeEventoComparamComoNumeros)
{
    BancoTeste t;
    t.insere(u"PLNAEVEN"_s, {{u"AEVEN_EMPRESA"_s, u"01"_s},
                                          {u"AEVEN_UNIDADE"_s, u"UN01"_s},
                                          {u"AEVEN_NUM_EVENTO"_s, u"0000000001"_s},
                                          {u"AEVEN_P_INFERIOR"_s, 0},
                                          {u"AEVEN_DATA_TERMINO"_s, 950}});
    EXPECT_EQ(t.conta(u"PLNAEVEN"_s, u"AEVEN_DATA_TERMINO >= '1000'"_s), 0);
    EXPECT_EQ(t.conta(u"PLNAEVEN"_s, u"AEVEN_DATA_TERMINO < '1000'"_s), 1);
    EXPECT_EQ(t.conta(u"PLNAEVEN"_s, u"AEVEN_P_INFERIOR <> 0"_s), 0);
    EXPECT_EQ(t.conta(u"PLNAEVEN"_s, u"AEVEN_NUM_EVENTO = '0000000001'"_s), 1);
}

// Fixed-width text keeps its trailing blanks when concatenated or cut, the same text on both
// engines (PostgreSQL would drop them turning CHAR(n) into text); NULL in gives NULL out, a cut
// past the end gives '', and positions count characters, not bytes. On PostgreSQL each of these
// is put inline into the statement (the padded value read through bpcharout), not run as a
// function call for every row.
TEST(Esquema, TextoDeLarguraFixaGuardaOsBrancosAoConcatenarECortar)
{
    BancoTeste t;
    t.bd().executa(u"CREATE TABLE TEXTOS (N INTEGER, A CHAR(5), B CHAR(3), V VARCHAR(10))"_s);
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
        auto rs = t.bd().consulta(u"SELECT %1 FROM TEXTOS ORDER BY N"_s.arg(expressao));
        for (int i = 0; i < 5; ++i, rs.proximo()) {
            ASSERT_FALSE(rs.eof()) << caso.expressao;
            const QString obtido = rs.campo(0).isNull() ? u"<nulo>"_s : QLatin1Char('[') + rs.texto(0) + QLatin1Char(']');
            const QString esperado = caso.esperado[i] ? QLatin1Char('[') + QString::fromUtf8(caso.esperado[i]) + QLatin1Char(']')
                                                      : u"<nulo>"_s;
            EXPECT_EQ(obtido, esperado) << caso.expressao << ", row " << i + 1;
        }
        if (EmPostgreSql()) {
            QString plano;
            for (auto p = t.bd().consulta(u"EXPLAIN VERBOSE SELECT %1 FROM TEXTOS"_s.arg(expressao)); !p.eof();
                 p.proximo())
                plano += p.texto(0) + QLatin1Char('\n');
            EXPECT_TRUE(plano.contains(QLatin1String("bpcharout"))) << caso.expressao << " not put inline:\n"
                                                                     << plano.toStdString();
        }
    }
}
