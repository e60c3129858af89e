// The views of the stock position and of the shipments, against sums made by hand, and the
// statements of the critical stock and of the fulfilment of forecast sales against the
// per-product reads they replace.

#include "posicao/PlantaPosicao.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "mps/posicao/ConsultasPosicao.h"
#include "platform/Db.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The rows of a statement as "a|b|c" lines, the fields from `numeros` on as numbers with two
// decimals.
QStringList Linhas(BancoTeste& db, const QString& sql, int numeros)
{
    QStringList r;
    auto rs = db.bd().consulta(sql);
    while (!rs.eof()) {
        QStringList l;
        for (int i = 0; i < rs.totalCampos(); ++i) {
            const QVariant v = rs.campo(i);
            l << (i >= numeros ? QString::number(ConverteNumero(db.ctx(), v), 'f', 2) : v.toString().trimmed());
        }
        r << l.join(QLatin1Char('|'));
        rs.proximo();
    }
    return r;
}

TEST(VisoesPosicao, EstoqueSomaCadaDocumentoDoItemPorEmpresa)
{
    BancoTeste db;
    PlantaPosicao p(db);
    const QString a = S("A"), b = S("B");
    // Sales orders: open 100 - 30 - 20 = 50; one closed, one cancelled, one all delivered.
    p.pedido(S("01"), a, 100, 30, 20);
    p.embarque(S("01"), 15);     // open shipping order of that line
    p.embarque(S("01"), 99, S("F")); // closed: nothing
    p.pedido(S("01"), a, 40, 0, 0, S("C"));
    p.pedido(S("01"), a, 40, 0, 0, S("E"));
    p.pedido(S("01"), a, 40, 40, 0);
    p.pedido(S("02"), a, 7, 0, 0);
    // Invoices not yet taken out of stock count: 12 through a packing list, 8 direct; one
    // already moved, one cancelled do not.
    p.nota(S("01"), a, 12, S("20260301"), true, false);
    p.nota(S("01"), a, 8, S("20260301"), false, false, S("I"));
    p.nota(S("01"), a, 500, S("20260301"), false, true);
    p.nota(S("01"), a, 600, S("20260301"), true, false, S("C"));
    // Stock: two active locations; one inactive and one blocked do not count.
    p.estoque(S("01"), a, 70, S("L1"));
    p.estoque(S("01"), a, 5, S("L2"));
    p.estoque(S("01"), a, 900, S("L3"), S("I"));
    p.estoque(S("01"), a, 800, S("L4"), S("A"), S("S"));
    p.estoque(S("02"), b, 3, S("L1"));
    // Receipts: 10 received not accepted; a closed instalment and a fully accepted one not.
    p.recebimento(S("01"), a, 30, 20);
    p.recebimento(S("01"), a, 30, 10, S("20260101"));
    p.recebimento(S("01"), a, 30, 30);
    // Safety stock of two units of company 01; consumption: the stock transactions of the last
    // twelve months over 12 (a year and a day ago and tomorrow stay out).
    p.parametros(S("01"), a, 0, 4, S("UN01"));
    p.parametros(S("01"), a, 0, 6, S("UN02"));
    p.transacao(S("01"), a, -120, PlantaPosicao::Dia(-10));
    p.transacao(S("01"), a, -60, PlantaPosicao::Dia(-300));
    p.transacao(S("01"), a, -999, QDate::currentDate().addYears(-1).toString(S("yyyyMMdd")));
    p.transacao(S("01"), a, -999, PlantaPosicao::Dia(1));
    // The moved invoice above is dated in March 2026: it counts only when that is within a year.
    const bool notaNoAno = S("20260301") > QDate::currentDate().addYears(-1).toString(S("yyyyMMdd")) &&
                           S("20260301") <= PlantaPosicao::Dia(0);
    const double consumo = (-180 - (notaNoAno ? 500 : 0)) / 12.0;

    const QStringList esperado{S("01|A|CON|") + QString::number(consumo, 'f', 2),
                               S("01|A|ESM|10.00"),
                               S("01|A|EST|75.00"),
                               S("01|A|NFL|8.00"),
                               S("01|A|NFR|12.00"),
                               S("01|A|NRM|10.00"),
                               S("01|A|OE|15.00"),
                               S("01|A|PED|50.00"),
                               S("02|A|PED|7.00"),
                               S("02|B|EST|3.00")};
    EXPECT_EQ(Linhas(db, S("SELECT EMPRESA, COD_ITEM, DOCUMENTO, SUM(QUANTIDADE) FROM VIEWMPSESTOQUE "
                           "GROUP BY EMPRESA, COD_ITEM, DOCUMENTO ORDER BY 1, 2, 3"), 3),
              esperado);
    // The shipping orders' code keeps its blank, and each safety stock is a line of its own.
    EXPECT_EQ(db.conta(S("VIEWMPSESTOQUE"), S("DOCUMENTO = 'OE '")), 1);
    EXPECT_EQ(db.conta(S("VIEWMPSESTOQUE"), S("DOCUMENTO = 'ESM'")), 2);
}

TEST(VisoesPosicao, ExpedicaoNegativaPorMesDeEmissao)
{
    BancoTeste db;
    PlantaPosicao p(db);
    p.nota(S("01"), S("A"), 100, S("20260305"), false, true);
    p.nota(S("01"), S("A"), 50, S("20260331"), true, true, S("I"));
    p.nota(S("01"), S("A"), 25, S("20260401"), false, false);
    p.nota(S("01"), S("A"), 999, S("20260310"), false, true, S("C")); // cancelled
    p.nota(S("01"), S("A"), 4, S("20260310"), false, true, S(" "), S("UN02"));
    p.nota(S("02"), S("B"), 9, S("20260310"), false, true);
    EXPECT_EQ(Linhas(db, S("SELECT EMPRESA, UNIDADE, ANOMES, COD_ITEM, SUM(EXPD_REAL) FROM VIEWMPSEXPDREAL "
                           "GROUP BY EMPRESA, UNIDADE, ANOMES, COD_ITEM ORDER BY 1, 2, 3, 4"), 4),
              (QStringList{S("01|UN01|202603|A|-150.00"), S("01|UN01|202604|A|-25.00"), S("01|UN02|202603|A|-4.00"),
                           S("02|UN01|202603|B|-9.00")}));
}

} // namespace

namespace {

posicao::FiltroCritico Marco(const QString& ini = S("20260301"), const QString& fim = S("20260331"))
{
    return {{ini, fim}, QString(16, QLatin1Char(' ')), QString(16, QLatin1Char('Z')), {}};
}

// The late quantity and the quantity to produce of one product, read for it alone.
double Atraso(BancoTeste& db, const QString& produto, const QString& ini)
{
    if (ini.isEmpty())
        return 0;
    return ConverteNumero(db.ctx(), db.valor(S("SELECT SUM(AMSET_QTD_ENC - AMSET_QTD_ENTREGUE) FROM VNDAMSET "
                                                "WHERE AMSET_EMPRESA = '01' AND AMSET_UNIDADE = 'UN01' AND AMSET_ENTREG_PREV < '%1' "
                                                "AND AMSET_PRODUTO = '%2' AND (AMSET_QTD_ENC - AMSET_QTD_ENTREGUE) > 0 "
                                                "AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'")
                                                  .arg(ini, produto)));
}
double AProduzir(BancoTeste& db, const QString& produto, const QString& fim)
{
    return ConverteNumero(db.ctx(), db.valor(S("SELECT SUM(AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD) FROM CPRAOPSF "
                                                "WHERE AOPSF_EMPRESA = '01' AND AOPSF_UNIDADE = 'UN01' AND AOPSF_COD_ITEM = '%1' ")
                                                  .arg(produto) +
                                                (fim.isEmpty() ? QString() : S("AND AOPSF_DATA_INI <= '%1' ").arg(fim)) +
                                                S("AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000' "
                                                  "AND (AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD) > 0")));
}

} // namespace

TEST(EstoqueCritico, ListaAbaixoDoPontoContandoCadaEntregaUmaVez)
{
    BancoTeste db;
    PlantaCritica(db);
    // P1: ordered 80 + 20 (the delivery with three operations once), stock 99 < 100, produced
    // 25 by the order of its first event in the period, late 40, to produce 70; P2 at its
    // point and P5 without routing demand are out; P3 without parameters is listed for its
    // negative stock; P4 without stock is below 5.
    EXPECT_EQ(Linhas(db, posicao::SqlEstoqueCritico(db.ctx(), Marco()), 3),
              (QStringList{S("P1|1|Abaixo do ponto|100.00|30.00|99.00|25.00|40.00|70.00"),
                           S("P3|0|Sem parâmetros|10.00|0.00|-2.00|0.00|0.00|0.00"), S("P4|1|Sem estoque|10.00|0.00|0.00|0.00|0.00|0.00")}));
}

TEST(EstoqueCritico, AtrasoEAProduzirIguaisALeituraPorProduto)
{
    BancoTeste db;
    PlantaCritica(db);
    // Blank first date: nothing late; blank last date: every open order (OP3 too).
    for (const auto& [ini, fim] : {std::pair{S("20260301"), S("20260331")}, std::pair{QString(), S("20260331")},
                                   std::pair{S("20260301"), QString()}, std::pair{QString(), QString()}}) {
        SCOPED_TRACE(QString(ini + S("-") + fim).toStdString());
        auto rs = db.bd().consulta(posicao::SqlEstoqueCritico(db.ctx(), Marco(ini, fim)));
        int n = 0;
        for (; !rs.eof(); rs.proximo(), ++n) {
            const QString produto = rs.texto(S("CodigoItem")).trimmed();
            EXPECT_DOUBLE_EQ(ConverteNumero(db.ctx(), rs.campo(S("Atraso"))), Atraso(db, produto, ini)) << produto.toStdString();
            EXPECT_DOUBLE_EQ(ConverteNumero(db.ctx(), rs.campo(S("AProduzir"))), AProduzir(db, produto, fim))
                << produto.toStdString();
        }
        EXPECT_EQ(n, 3);
    }
    EXPECT_EQ(AProduzir(db, S("P1"), {}), 80);
}

TEST(EstoqueCritico, PartesDaFaixaDaoAsLinhasDeUmaLeitura)
{
    BancoTeste db;
    PlantaCritica(db);
    struct Caso {
        int primeira;
        const char *ini, *fim;
        qsizetype partes;
    };
    // P1 to P5 have MSV rows: the first part ends at the product after the first ones (none
    // before it too), within a range whose ends fall between the products; no product after
    // the first ones: one part.
    const Caso casos[] = {{1, "", "ZZZZZZZZZZZZZZZZ", 2}, {3, "", "ZZZZZZZZZZZZZZZZ", 2},
                          {0, "", "ZZZZZZZZZZZZZZZZ", 2}, {1, "P1A", "P4", 2},
                          {3, "P1A", "P4", 1}, {250, "", "ZZZZZZZZZZZZZZZZ", 1}};
    for (const Caso& k : casos)
        for (const auto& [ini, fim] : {std::pair{S("20260301"), S("20260331")}, std::pair{QString(), QString()}}) {
            SCOPED_TRACE(QString(S("%1 %2-%3 ").arg(k.primeira).arg(S(k.ini), S(k.fim)) + ini).toStdString());
            posicao::FiltroCritico f = Marco(ini, fim);
            f.produtoInicial = Pad(S(k.ini), 16);
            f.produtoFinal = Pad(S(k.fim), 16);
            const QStringList partes = posicao::SqlEstoqueCriticoEmPartes(db.ctx(), f, k.primeira);
            QStringList lidas;
            for (const QString& sql : partes)
                lidas += Linhas(db, sql, 3);
            EXPECT_EQ(lidas, Linhas(db, posicao::SqlEstoqueCritico(db.ctx(), f), 3));
            EXPECT_EQ(partes.size(), k.partes);
        }
}

TEST(Atendimento, PercentuaisSobreOEncomendadoDoMes)
{
    BancoTeste db;
    PlantaPosicao p(db);
    p.familiaVendas(S("F1"), S("Família 1"));
    p.item(S("P1"), S("Produto 1"), S("F1"));
    p.item(S("P2"), S("Produto 2"), S("F1"));
    p.item(S("P3"), S("Sem família"));
    p.entrega(S("P1"), S("20260305"), S("20260305"), 120, 0);
    p.entrega(S("P1"), S("20260320"), S("20260320"), 80, 0, 1, {}, S("F")); // every status counts
    p.entrega(S("P1"), S("20260401"), S("20260401"), 999, 0);             // another month
    p.entrega(S("P2"), S("20260310"), S("20260310"), 0, 0);
    p.entrega(S("P3"), S("20260310"), S("20260310"), 50, 0);
    p.nota(S("01"), S("P1"), 100, S("20260302"), false, true);
    p.nota(S("01"), S("P1"), 50, S("20260330"), true, true);
    p.nota(S("01"), S("P2"), 5, S("20260330"), false, true);
    p.previsao(S("P1"), 40, S("20260325"));
    // Ordered 200, shipped -150, forecast 40: 75 and 95; ordered 0 gives 0 and 0.
    EXPECT_EQ(Linhas(db, posicao::SqlAtendimento(db.ctx(), S("202603")), 3),
              (QStringList{S("F1|P1|Produto 1|200.00|-150.00|40.00|75.00|95.00"),
                           S("F1|P2|Produto 2|0.00|-5.00|0.00|0.00|0.00")}));
    EXPECT_TRUE(Linhas(db, posicao::SqlAtendimento(db.ctx(), S("202605")), 3).isEmpty());
}
