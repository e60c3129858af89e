// Sales-order deliveries of an item: which instalments each opener lists, the date checks of
// the two changes, and which instalments a change moves (paid, other items' lines, contractual
// dates after the range, orders listed twice).

#include "estoque/PlantaEstoque.h"

#include "mps/estoque/EntregasPV.h"
#include "platform/Db.h"

#include <gtest/gtest.h>

using namespace qor;
using namespace qor::teste;
namespace V = qor::ModEntregasPV;

namespace {

// Order 1: item P on line 01 (every status, one delivered in part but paid in full, one
// delivered in full), item Q on line 02. Order 2: its customer is missing. Order 3: planned in
// the past, contracted after it.
struct PlantaPV : PlantaEstoque {
    PlantaPV()
    {
        Pedido("0000000001");
        Linha("0000000001", "01", "P");
        Linha("0000000001", "02", "Q");
        Parcela("0000000001", "01", "01", " ", p(-5), p(-5), 10);
        Parcela("0000000001", "01", "02", "L", p(-3), p(5), 10, 4, 10); // paid in full
        Parcela("0000000001", "01", "03", "S", p(10), p(10), 10);       // only "VNDPR"
        Parcela("0000000001", "01", "04", "E", p(12), p(12), 10);
        Parcela("0000000001", "01", "05", "C", p(14), p(14), 10);
        Parcela("0000000001", "01", "06", "L", p(16), p(16), 10, 10);   // delivered
        Parcela("0000000001", "02", "01", "L", p(-4), p(-4), 7);
        Pedido("0000000002", "00009");
        Linha("0000000002", "01", "P");
        Parcela("0000000002", "01", "01", " ", p(-2), p(-2), 5);
        Pedido("0000000003");
        Linha("0000000003", "01", "P");
        Parcela("0000000003", "01", "01", "L", p(-6), p(20), 8, 2);
    }

    QString p(int dias) const { return ymd(dias); }
    QStringList lista(const QString& funcao)
    {
        QStringList r;
        for (auto rs = b.bd().consulta(V::SqlEntregas(c, S("P"), funcao)); !rs.eof(); rs.proximo())
            r << rs.texto(S("PEDIDO")).right(1) + S("/") + rs.texto(S("LINHA")) + S("/") + rs.texto(S("PARCELA")) + S(" ") +
                     QString::number(rs.campo(S("SALDO")).toDouble());
        return r;
    }
};

} // namespace

TEST(EntregasPV, CadaAbridorListaOsStatusDaSuaFuncao)
{
    PlantaPV p;
    EXPECT_EQ(V::FuncaoDoAbridor(S("frmConMPSCob")), S("VNDPR"));
    EXPECT_EQ(V::FuncaoDoAbridor(S("frmMovMPSAdv")), S("ESTQV"));
    EXPECT_EQ(V::FuncaoDoAbridor(QString()), S("ESTQV"));
    // Delivered in full, closed, cancelled and the order without customer are never listed;
    // the suspended one only where "VNDPR" counts it; the other item's line never.
    EXPECT_EQ(p.lista(S("ESTQV")), (QStringList{S("3/01/01 6"), S("1/01/01 10"), S("1/01/02 6")}));
    EXPECT_EQ(p.lista(S("VNDPR")), (QStringList{S("3/01/01 6"), S("1/01/01 10"), S("1/01/02 6"), S("1/01/03 10")}));
}

TEST(EntregasPV, DatasConferidas)
{
    PlantaPV p;
    QDate sabado = p.hoje.addDays(1);
    while (sabado.dayOfWeek() != 6)
        sabado = sabado.addDays(1);
    QDate util = p.hoje.addDays(1);
    while (util.dayOfWeek() > 5)
        util = util.addDays(1);
    const QString hoje = p.ymd(0), ontem = p.ymd(-1), fds = sabado.toString(S("yyyyMMdd")),
                  dia = util.toString(S("yyyyMMdd")), foraCalendario = p.ymd(90);
    const struct {
        const char* caso;
        QString recusa, esperada;
    } casos[] = {
        {"parcela: hoje", V::ConfereDataParcela(p.c, hoje), V::kMsgDataForaPeriodo},
        {"parcela: fim de semana", V::ConfereDataParcela(p.c, fds), V::kMsgDataImprodutiva},
        {"parcela: fora do calendário", V::ConfereDataParcela(p.c, foraCalendario), V::kMsgDataImprodutiva},
        {"parcela: dia útil", V::ConfereDataParcela(p.c, dia), QString()},
        {"faixa: hoje", V::ConfereDataFaixa(p.c, hoje), QString()},
        {"faixa: ontem", V::ConfereDataFaixa(p.c, ontem), V::kMsgPrevisaoAntesHoje},
        {"faixa: fim de semana", V::ConfereDataFaixa(p.c, fds), V::kMsgDataImprodutiva},
        {"faixa: fora do calendário", V::ConfereDataFaixa(p.c, foraCalendario), V::kMsgDataImprodutiva},
        {"final hoje", V::ConfereFaixa(p.c, p.ymd(-5), hoje), V::kMsgFinalHoje},
        {"final antes do inicial", V::ConfereFaixa(p.c, p.ymd(-5), p.ymd(-6)), V::kMsgFinalMenor},
        {"final ontem", V::ConfereFaixa(p.c, p.ymd(-5), ontem), QString()},
        {"um só dia", V::ConfereFaixa(p.c, ontem, ontem), QString()},
    };
    for (const auto& k : casos)
        EXPECT_EQ(k.recusa, k.esperada) << k.caso;
}

TEST(EntregasPV, UmaParcelaSoSeAlteravel)
{
    PlantaPV p;
    const QString nova = p.ymd(20);
    // Paid in full: listed, but refused and kept.
    EXPECT_EQ(V::AlteraParcela(p.c, S("P"), {S("0000000001"), S("01"), S("02")}, S("ESTQV"), nova), V::kMsgEntregaNaoAlteravel);
    EXPECT_EQ(p.previsao("0000000001", "01", "02"), p.ymd(-3));
    // Suspended: only where the function counts it.
    EXPECT_EQ(V::AlteraParcela(p.c, S("P"), {S("0000000001"), S("01"), S("03")}, S("ESTQV"), nova), V::kMsgEntregaNaoAlteravel);
    // The instalment of another item is not this item's.
    EXPECT_EQ(V::AlteraParcela(p.c, S("P"), {S("0000000001"), S("02"), S("01")}, S("ESTQV"), nova), V::kMsgEntregaNaoAlteravel);
    EXPECT_EQ(V::DataPrevistaAlteravel(p.c, S("P"), {S("0000000001"), S("01"), S("03")}, S("VNDPR")), p.ymd(10));
    ASSERT_EQ(V::AlteraParcela(p.c, S("P"), {S("0000000001"), S("01"), S("03")}, S("VNDPR"), nova), QString());
    EXPECT_EQ(p.previsao("0000000001", "01", "03"), nova);
    EXPECT_EQ(p.previsao("0000000001", "01", "01"), p.ymd(-5));
    EXPECT_EQ(V::NumeroPedido(S(" 1'2 ")), S("00000001 2"));
    EXPECT_EQ(V::NumeroPedido(S("42")), S("0000000042"));
}

TEST(EntregasPV, FaixaMoveAsParcelasAlteraveisDosPedidosListados)
{
    PlantaPV p;
    const long long antes = p.b.bd().comandosEnviados();
    const auto movidas = V::AlteraFaixa(p.c, {S("0000000001"), S("0000000003"), S("0000000001"), S("  ")},
                                        S("ESTQV"), p.ymd(-10), p.ymd(-1), p.ymd(0));
    QStringList chaves;
    for (const auto& m : movidas)
        chaves << m.pedido.right(1) + S("/") + m.linha + S("/") + m.parcela;
    // The other item's line of order 1 moves; the paid one and order 3 (contracted after the
    // range) keep their dates; order 1 is read once although listed twice.
    EXPECT_EQ(chaves, (QStringList{S("1/01/01"), S("1/02/01")}));
    const long long enviados = p.b.bd().comandosEnviados() - antes;
    EXPECT_EQ(p.previsao("0000000001", "01", "01"), p.ymd(0));
    EXPECT_EQ(p.previsao("0000000001", "02", "01"), p.ymd(0));
    EXPECT_EQ(p.previsao("0000000001", "01", "02"), p.ymd(-3));
    EXPECT_EQ(p.previsao("0000000003", "01", "01"), p.ymd(-6));
    // One selection per order (a blank one is no order), one update per instalment moved.
    EXPECT_EQ(enviados, 2 + 2);
    EXPECT_EQ(p.b.conta(S("DEMANDAMSVDIA")), 0);
}
