// The pieces of SQL that differ between the engines, run on the engine of the test.

#include "support/Fixture.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "platform/Db.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;

TEST(SqlPadrao, UmPadraoDigitadoSignificaOMesmoEmQualquerBanco)
{
    BancoTeste b;
    const struct {
        const char *codigo, *descricao;
    } linhas[] = {
        {"A", "C:\\TEMP"}, {"B", "C:TEMP"}, {"C", "50% OFF"}, {"D", "50 OFF"},
        {"E", "A_B"},      {"F", "AXB"},    {"G", "FIM\\"},   {"H", "\\\\REDE"},
    };
    for (const auto& l : linhas)
        b.insere(QStringLiteral("ENGAITCD"), {{QStringLiteral("AITCD_COD_ITEM"), QString::fromUtf8(l.codigo)},
                                              {QStringLiteral("AITCD_DESCRICAO"), QString::fromUtf8(l.descricao)}});
    // "%" and "_" are the wildcards; a backslash is a character like any other, at the end of the
    // pattern too, and it never makes the wildcard after it literal.
    const struct {
        const char *padrao, *codigos;
    } casos[] = {
        {"%\\", "G"},       {"FIM\\", "G"},  {"C:\\%", "A"},  {"C:%", "AB"},      {"%\\T%", "A"},
        {"\\\\%", "H"},     {"\\%", "H"},    {"50%", "CD"},   {"50\\% OFF", ""},   {"A_B", "EF"},
        {"A\\_B", ""},      {"%\\\\%", "H"}, {"%\\_%", "AH"},   {"\\", ""},
    };
    for (const auto& k : casos) {
        auto rs = b.bd().consulta(QStringLiteral("SELECT AITCD_COD_ITEM FROM ENGAITCD WHERE RTRIM(AITCD_DESCRICAO) LIKE ") +
                                  SqlPadrao(b.ctx(), QString::fromUtf8(k.padrao)) + QStringLiteral(" ORDER BY 1"));
        QString achados;
        for (; !rs.eof(); rs.proximo())
            achados += rs.texto(0).trimmed();
        EXPECT_EQ(achados, QString::fromUtf8(k.codigos)) << k.padrao;
    }
    // Cleaned as any typed text: an apostrophe never ends the literal.
    EXPECT_EQ(SqlPadrao(b.ctx(), QStringLiteral("D'AGUA%")), QStringLiteral("'D AGUA%'"));
}
