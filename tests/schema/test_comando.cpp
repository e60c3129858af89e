// Prepared statements with positional parameters: values of every kind, reuse, errors.

#include "support/Fixture.h"

#include "platform/Db.h"

#include <gtest/gtest.h>

using namespace qor::teste;

TEST(Comando, GravaVariasLinhasComParametrosPorPosicao)
{
    BancoTeste t;
    auto c = t.bd().preparar(QStringLiteral("INSERT INTO ADMAESTQ (AESTQ_EMPRESA, AESTQ_UNIDADE, AESTQ_COD_ITEM, "
                                            "AESTQ_LOCALIZACAO, AESTQ_QTD_ESTOQUE) VALUES (?, ?, ?, ?, ?)"));
    {
        plat::Transacao tr(t.bd());
        for (int i = 0; i < 3; ++i)
            c.liga(0, QStringLiteral("01"))
                .liga(1, QStringLiteral("UN01    "))
                .liga(2, QStringLiteral("ITEM%1").arg(i))
                .liga(3, QStringLiteral("ALM01"))
                .liga(4, i == 2 ? QVariant() : QVariant(10.5 * i))
                .executa();
        tr.confirma();
    }
    EXPECT_EQ(t.conta(QStringLiteral("ADMAESTQ")), 3);
    EXPECT_DOUBLE_EQ(t.valor(QStringLiteral("SELECT AESTQ_QTD_ESTOQUE FROM ADMAESTQ WHERE AESTQ_COD_ITEM = 'ITEM1'")).toDouble(), 10.5);
    EXPECT_TRUE(t.valor(QStringLiteral("SELECT AESTQ_QTD_ESTOQUE FROM ADMAESTQ WHERE AESTQ_COD_ITEM = 'ITEM2'")).isNull());
    // Text keeps its blanks; the comparison ignores them.
    EXPECT_EQ(t.valor(QStringLiteral("SELECT AESTQ_UNIDADE FROM ADMAESTQ WHERE AESTQ_COD_ITEM = 'ITEM0'")).toString(),
              QStringLiteral("UN01    "));
    EXPECT_EQ(t.conta(QStringLiteral("ADMAESTQ"), QStringLiteral("AESTQ_UNIDADE = 'UN01'")), 3);
}

TEST(Comando, ChaveDuplicadaFalhaSemGravarForaDeTransacao)
{
    BancoTeste t;
    auto c = t.bd().preparar(QStringLiteral("INSERT INTO GRLASTDC (ASTDC_CODIGO, ASTDC_INATIVO) VALUES (?, ?)"));
    c.liga(0, QStringLiteral("AT")).liga(1, QStringLiteral("N")).executa();
    try {
        c.liga(1, QStringLiteral("S")).executa();
        FAIL() << "a duplicate key must fail";
    } catch (const plat::Erro& e) {
        EXPECT_EQ(e.numero(), plat::ErroChaveDuplicada);
    }
    EXPECT_FALSE(t.bd().emTransacao());
    EXPECT_EQ(t.conta(QStringLiteral("GRLASTDC"), QStringLiteral("ASTDC_INATIVO = 'N'")), 1);
    // The statement is still usable after a failure.
    c.liga(0, QStringLiteral("IN")).liga(1, QStringLiteral("S")).executa();
    EXPECT_EQ(t.conta(QStringLiteral("GRLASTDC")), 2);
}
