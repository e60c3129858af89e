// Prepared statements with positional parameters: values of every kind, reuse, errors.

#include "support/Fixture.h"

#include "platform/Db.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace qor::teste;

// One prepared INSERT runs three times with new values bound by zero-based position; the last run
// binds a null QVariant, which has to reach the table as NULL, not as zero.
TEST(Comando, GravaVariasLinhasComParametrosPorPosicao)
{
    BancoTeste t;
    auto c = t.bd().preparar(u"INSERT INTO ADMAESTQ (AESTQ_EMPRESA, AESTQ_UNIDADE, AESTQ_COD_ITEM, "
                                            "AESTQ_LOCALIZACAO, AESTQ_QTD_ESTOQUE) VALUES (?, ?, ?, ?, ?)"_s);
    {
        // The inner block destroys the transaction object before the checks below read the table.
        plat::Transacao tr(t.bd());
        for (int i = 0; i < 3; ++i)
            c.liga(0, u"01"_s)
                .liga(1, u"UN01    "_s)
                .liga(2, u"ITEM%1"_s.arg(i))
                .liga(3, u"ALM01"_s)
                .liga(4, i == 2 ? QVariant() : QVariant(10.5 * i))
                .executa();
        tr.confirma();
    }
    EXPECT_EQ(t.conta(u"ADMAESTQ"_s), 3);
    // Row i = 1 binds 10.5 * 1; row 0 binds a real 0.0, so only row 2 is NULL.
    EXPECT_DOUBLE_EQ(t.valor(u"SELECT AESTQ_QTD_ESTOQUE FROM ADMAESTQ WHERE AESTQ_COD_ITEM = 'ITEM1'"_s).toDouble(), 10.5);
    EXPECT_TRUE(t.valor(u"SELECT AESTQ_QTD_ESTOQUE FROM ADMAESTQ WHERE AESTQ_COD_ITEM = 'ITEM2'"_s).isNull());
    // Text keeps its blanks; the comparison ignores them.
    EXPECT_EQ(t.valor(u"SELECT AESTQ_UNIDADE FROM ADMAESTQ WHERE AESTQ_COD_ITEM = 'ITEM0'"_s).toString(),
              u"UN01    "_s);
    EXPECT_EQ(t.conta(u"ADMAESTQ"_s, u"AESTQ_UNIDADE = 'UN01'"_s), 3);
}

TEST(Comando, ChaveDuplicadaFalhaSemGravarForaDeTransacao)
{
    BancoTeste t;
    auto c = t.bd().preparar(u"INSERT INTO GRLASTDC (ASTDC_CODIGO, ASTDC_INATIVO) VALUES (?, ?)"_s);
    c.liga(0, u"AT"_s).liga(1, u"N"_s).executa();
    try {
        // Only position 1 is bound again: position 0 still holds 'AT' from the first run, which is
        // what repeats the key.
        c.liga(1, u"S"_s).executa();
        FAIL() << "a duplicate key must fail";
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), plat::ErroChaveDuplicada);
    }
    // The test opens no transaction, so the failed INSERT must not leave one behind.
    EXPECT_FALSE(t.bd().emTransacao());
    EXPECT_EQ(t.conta(u"GRLASTDC"_s, u"ASTDC_INATIVO = 'N'"_s), 1);
    // The statement is still usable after a failure.
    c.liga(0, u"IN"_s).liga(1, u"S"_s).executa();
    // 'AT' and 'IN': the refused row added nothing.
    EXPECT_EQ(t.conta(u"GRLASTDC"_s), 2);
}
