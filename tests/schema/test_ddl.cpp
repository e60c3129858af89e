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
