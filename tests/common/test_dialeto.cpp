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
    // The same as a literal and as a bound value.
    const auto achados = [](plat::Registros rs) {
        QString r;
        for (; !rs.eof(); rs.proximo())
            r += rs.texto(0).trimmed();
        return r;
    };
    const QString sql = QStringLiteral("SELECT AITCD_COD_ITEM FROM ENGAITCD WHERE RTRIM(AITCD_DESCRICAO) LIKE %1 ORDER BY 1");
    for (const auto& k : casos) {
        const QString padrao = QString::fromUtf8(k.padrao);
        EXPECT_EQ(achados(b.bd().consulta(sql.arg(SqlPadrao(b.ctx(), padrao)))), QString::fromUtf8(k.codigos)) << k.padrao;
        EXPECT_EQ(achados(b.bd().consulta(sql.arg(QStringLiteral("?")), {ValorPadrao(b.ctx(), padrao)})),
                  QString::fromUtf8(k.codigos))
            << k.padrao << " (bound)";
    }
    // Cleaned as any typed text: an apostrophe never ends the literal.
    EXPECT_EQ(SqlPadrao(b.ctx(), QStringLiteral("D'AGUA%")), QStringLiteral("'D AGUA%'"));
}

TEST(SqlListaDeValores, TextosDeQualquerCaractereChegamComoDigitadosEAchamSuasLinhas)
{
    BancoTeste b;
    // Codes with the characters an array literal or a list gives a meaning to, a blank one,
    // and one wider than its column (cut as the literal builder cuts it).
    const QList<QStringList> chaves = {{QStringLiteral("A\"B"), QStringLiteral("1")}, {QStringLiteral("C\\D"), QStringLiteral("2")},
                                       {QStringLiteral("E,F}"), QStringLiteral("3")},  {QStringLiteral("{G H"), QStringLiteral("4")},
                                       {QStringLiteral(""), QStringLiteral("5")},      {QStringLiteral("NULL"), QStringLiteral("6")},
                                       {QStringLiteral("I'J"), QStringLiteral("7")},   {QStringLiteral("LONGO-DEMAIS-PARA-16"), QStringLiteral("8")}};
    for (const QStringList& k : chaves)
        b.insere(QStringLiteral("ENGAITCD"), {{QStringLiteral("AITCD_COD_ITEM"), ValorTexto(k[0], 16)},
                                              {QStringLiteral("AITCD_DESCRICAO"), k[1]}});
    b.insere(QStringLiteral("ENGAITCD"), {{QStringLiteral("AITCD_COD_ITEM"), QStringLiteral("OUTRO")},
                                          {QStringLiteral("AITCD_DESCRICAO"), QStringLiteral("9")}});
    const ListaDeValores l = SqlListaDeValores(b.ctx(), chaves, {16, 1});
    // As rows of their own, and as the keys of a table's rows by its index.
    QStringList lidas;
    for (auto rs = b.bd().consulta(QStringLiteral("SELECT column1, column2 FROM (") + l.sql + QStringLiteral(") X ORDER BY 2"),
                                   l.valores);
         !rs.eof(); rs.proximo())
        lidas << rs.texto(0).trimmed() + QLatin1Char('|') + rs.texto(1);
    EXPECT_EQ(lidas, QStringList({QStringLiteral("A\"B|1"), QStringLiteral("C\\D|2"), QStringLiteral("E,F}|3"), QStringLiteral("{G H|4"),
                                  QStringLiteral("|5"), QStringLiteral("NULL|6"), QStringLiteral("I J|7"),
                                  QStringLiteral("LONGO-DEMAIS-PAR|8")}));
    QString achadas;
    for (auto rs = b.bd().consulta(QStringLiteral("SELECT AITCD_DESCRICAO FROM ENGAITCD WHERE (AITCD_COD_ITEM, AITCD_DESCRICAO) IN (") +
                                       l.sql + QStringLiteral(") ORDER BY 1"),
                                   l.valores);
         !rs.eof(); rs.proximo())
        achadas += rs.texto(0).trimmed();
    EXPECT_EQ(achadas, QStringLiteral("12345678"));
}
