// The views over the shared tables: virtual stock, forecast sales, lots and code views.

#include "support/Fixture.h"

#include <QDate>
#include <QStringList>
#include <tuple>
#include <gtest/gtest.h>

using namespace qor::teste;

namespace {

// Checks the SQL views by filling a test database with known rows and comparing what the views
// return with figures worked out by hand. The stock, forecast and coverage tests all start from
// preencheMovimentos, so a quantity changed there moves expected values in several tests at once;
// some of them then add rows of their own. The code views and the shop-floor reports build their
// own small data instead. Results are read in a fixed order and compared column by column or as
// formatted text. On SQLite, two tests also read the query plan, to check that a condition on the
// item does not lead to whole-table scans.
QString s(const char* t) { return QString::fromUtf8(t); }

// One item's movements in every source of the virtual stock, each with rows that must not
// count beside the ones that must. Movement dates lie far in the future so that the stock on
// hand (dated today) comes first.
void preencheMovimentos(BancoTeste& t)
{
    // All the quantities below belong to P1 except production order 0000000003, which makes Q1.
    // That order gives Q1 its single virtual stock row and also carries the live reservation of
    // P1.
    const QString item = s("P1");
    // L1 is the one location whose stock counts in the virtual stock: active, not blocked and not
    // blocked for MRP. The locations after it each miss one of these conditions.
    t.insere(s("GRLALOCA"), {{s("ALOCA_EMPRESA"), s("01")}, {s("ALOCA_UNIDADE"), s("UN01")}, {s("ALOCA_LOCALIZACAO"), s("L1")},
                             {s("ALOCA_STATUS"), s("A")}, {s("ALOCA_BLOQUEADO"), s("N")}, {s("ALOCA_BLOQUEIO_MRP"), s("N")}});
    // L2 differs from L1 only in the MRP block. Its 50 stay out of the virtual stock but do count
    // in the coverage views, which expect 100 + 50 = 150 available.
    t.insere(s("GRLALOCA"), {{s("ALOCA_EMPRESA"), s("01")}, {s("ALOCA_UNIDADE"), s("UN01")}, {s("ALOCA_LOCALIZACAO"), s("L2")},
                             {s("ALOCA_STATUS"), s("A")}, {s("ALOCA_BLOQUEADO"), s("N")}, {s("ALOCA_BLOQUEIO_MRP"), s("S")}});
    // L3 has another status, so its 30 count neither in the virtual stock nor in the coverage
    // views.
    t.insere(s("GRLALOCA"), {{s("ALOCA_EMPRESA"), s("01")}, {s("ALOCA_UNIDADE"), s("UN01")}, {s("ALOCA_LOCALIZACAO"), s("L3")},
                             {s("ALOCA_STATUS"), s("I")}, {s("ALOCA_BLOQUEADO"), s("N")}, {s("ALOCA_BLOQUEIO_MRP"), s("N")}});
    // L9 has stock but no GRLALOCA row, so its 11 must drop out as well. The four quantities are
    // all different and no two of them add up to another, so a wrong total points to the location
    // that slipped in.
    for (auto [loc, qtd] : {std::pair{"L1", 100.0}, {"L2", 50.0}, {"L3", 30.0}, {"L9", 11.0}})
        t.insere(s("ADMAESTQ"), {{s("AESTQ_EMPRESA"), s("01")}, {s("AESTQ_UNIDADE"), s("UN01")}, {s("AESTQ_COD_ITEM"), item},
                                 {s("AESTQ_LOCALIZACAO"), s(loc)}, {s("AESTQ_QTD_ESTOQUE"), qtd}});

    // Purchase order: one open instalment (40 ordered, 10 received, 5 accepted), one closed.
    t.insere(s("SUPAOCIT"), {{s("AOCIT_EMPRESA"), s("01")}, {s("AOCIT_UNIDADE"), s("UN01")}, {s("AOCIT_TIPO_OC"), s("OC")},
                             {s("AOCIT_OC"), s("0000000001")}, {s("AOCIT_LINHA_OC"), s("001")}, {s("AOCIT_ITEM"), item}});
    // This instalment feeds two columns on 20990110: RECEBIMENTO gets 10 received - 5 accepted =
    // 5, and COMPRAS gets 40 ordered - 10 received = 30. The closing date of eight zeros stands
    // for an open instalment.
    t.insere(s("SUPAOCPC"), {{s("AOCPC_EMPRESA"), s("01")}, {s("AOCPC_UNIDADE"), s("UN01")}, {s("AOCPC_TIPO_OC"), s("OC")},
                             {s("AOCPC_OC"), s("0000000001")}, {s("AOCPC_LINHA_OC"), s("001")}, {s("AOCPC_PARCELA"), s("01")},
                             {s("AOCPC_DATA_PREV"), s("20990110")}, {s("AOCPC_DATA_FECH"), s("00000000")},
                             {s("AOCPC_QNT_ENC"), 40.0}, {s("AOCPC_QNT_REC"), 10.0}, {s("AOCPC_QNT_ACEITA"), 5.0}});
    // Nothing was received here, so if the closing date were ignored this instalment would add 40
    // to COMPRAS on the same date and give 70 instead of 30.
    t.insere(s("SUPAOCPC"), {{s("AOCPC_EMPRESA"), s("01")}, {s("AOCPC_UNIDADE"), s("UN01")}, {s("AOCPC_TIPO_OC"), s("OC")},
                             {s("AOCPC_OC"), s("0000000001")}, {s("AOCPC_LINHA_OC"), s("001")}, {s("AOCPC_PARCELA"), s("02")},
                             {s("AOCPC_DATA_PREV"), s("20990110")}, {s("AOCPC_DATA_FECH"), s("20261201")},
                             {s("AOCPC_QNT_ENC"), 40.0}, {s("AOCPC_QNT_REC"), 0.0}, {s("AOCPC_QNT_ACEITA"), 0.0}});
    // Requisition: 20 requested; a fully attended instalment adds nothing.
    t.insere(s("SUPARCCD"), {{s("ARCCD_EMPRESA"), s("01")}, {s("ARCCD_UNIDADE"), s("UN01")}, {s("ARCCD_RC"), s("0000000007")},
                             {s("ARCCD_COD_ITEM"), item}});
    // The attended quantity is left unset on purpose of the check: the full 20 must still come out
    // in COMPRAS on 20990105.
    t.insere(s("SUPARCPC"), {{s("ARCPC_EMPRESA"), s("01")}, {s("ARCPC_UNIDADE"), s("UN01")}, {s("ARCPC_RC"), s("0000000007")},
                             {s("ARCPC_PARCELA"), s("01")}, {s("ARCPC_DATA_NEC"), s("20990105")}, {s("ARCPC_QNT_REQ"), 20.0}});
    // Requested and attended are both 9, so the remainder is 0. It shares its date with the open
    // instalment, so counting the requested quantity alone would show as 29.
    t.insere(s("SUPARCPC"), {{s("ARCPC_EMPRESA"), s("01")}, {s("ARCPC_UNIDADE"), s("UN01")}, {s("ARCPC_RC"), s("0000000007")},
                             {s("ARCPC_PARCELA"), s("02")}, {s("ARCPC_DATA_NEC"), s("20990105")}, {s("ARCPC_QNT_REQ"), 9.0},
                             {s("ARCPC_QNT_ATENDIDA"), 9.0}});
    // Production: an open order of P1 (60 to make, 10 made), an ended one; an open order of
    // another item reserves 15 of P1, 5 already issued.
    struct Op { const char* num; const char* item; const char* ter; double fabricar; double fabricado; };
    // Open orders carry eight zeros as their end date. Order 1 leaves 60 - 10 = 50 of P1, dated by
    // AOPSF_DATA_NEC (20990120). Order 2 has an end date, so its 80 must not appear. Reservations
    // are dated by AOPSF_DATA_INI (20990103) instead, which is why the two dates differ.
    for (const Op& op : {Op{"0000000001", "P1", "00000000", 60, 10}, Op{"0000000002", "P1", "20261130", 80, 0},
                         Op{"0000000003", "Q1", "00000000", 5, 0}})
        t.insere(s("CPRAOPSF"), {{s("AOPSF_EMPRESA"), s("01")}, {s("AOPSF_UNIDADE"), s("UN01")}, {s("AOPSF_NUM_OP"), s(op.num)},
                                 {s("AOPSF_COD_ITEM"), s(op.item)}, {s("AOPSF_DATA_INI"), s("20990103")},
                                 {s("AOPSF_DATA_NEC"), s("20990120")}, {s("AOPSF_DATA_TER"), s(op.ter)},
                                 {s("AOPSF_QTD_FABRICAR"), op.fabricar}, {s("AOPSF_QTD_FABRICAD"), op.fabricado}});
    // Leaves 15 - 5 = 10 still to issue, shown as -10 in RESERVA_OP. The row has no date of its
    // own; the expected one is the start date of order 0000000003.
    t.insere(s("ADMAALOC"), {{s("AALOC_EMPRESA"), s("01")}, {s("AALOC_UNIDADE"), s("UN01")}, {s("AALOC_NUM_OP"), s("0000000003")},
                             {s("AALOC_LISTA"), s("C")}, {s("AALOC_LINHA"), s("001")}, {s("AALOC_COMPL"), s("00")},
                             {s("AALOC_COD_ITEM"), item}, {s("AALOC_QTD_REQ"), 15.0}, {s("AALOC_QTD_ATENDIDA"), 5.0}});
    // This reservation hangs on the ended order 0000000002, so its 99 must disappear together with
    // that order.
    t.insere(s("ADMAALOC"), {{s("AALOC_EMPRESA"), s("01")}, {s("AALOC_UNIDADE"), s("UN01")}, {s("AALOC_NUM_OP"), s("0000000002")},
                             {s("AALOC_LISTA"), s("C")}, {s("AALOC_LINHA"), s("001")}, {s("AALOC_COMPL"), s("00")},
                             {s("AALOC_COD_ITEM"), item}, {s("AALOC_QTD_REQ"), 99.0}});
    // Sales: released instalment counts for the virtual stock (25 - 5 delivered), a suspended
    // one only for forecast sales, a cancelled one never; an open shipping order of 7.
    t.insere(s("VNDAPEIT"), {{s("APEIT_EMPRESA"), s("01")}, {s("APEIT_UNIDADE"), s("UN01")}, {s("APEIT_PEDIDO"), s("0000000100")},
                             {s("APEIT_LINHA"), s("01")}, {s("APEIT_COD_ITEM"), item}});
    // The status letter is matched against the PermStatusP rows inserted below, which decide the
    // views an instalment counts in.
    struct Parcela { const char* parcela; const char* status; double pedida; double entregue; };
    // Forecast sales therefore come to (25 - 5) + 12 = 32, while the virtual stock takes 25 - 5 =
    // 20 as a negative movement. All three instalments fall on the same date, so a wrongly
    // admitted one changes the sum rather than adding a date.
    for (const Parcela& p : {Parcela{"01", "L", 25, 5}, Parcela{"02", "S", 12, 0}, Parcela{"03", "C", 40, 0}})
        t.insere(s("VNDAPEPC"), {{s("APEPC_EMPRESA"), s("01")}, {s("APEPC_UNIDADE"), s("UN01")}, {s("APEPC_PEDIDO"), s("0000000100")},
                                 {s("APEPC_LINHA"), s("01")}, {s("APEPC_PARCELA"), s(p.parcela)}, {s("APEPC_STATUS"), s(p.status)},
                                 {s("APEPC_DATA_PREV"), s("20990115")}, {s("APEPC_QTD_PEDIDA"), p.pedida},
                                 {s("APEPC_QTD_ENTREGUE"), p.entregue}});
    // ESTQV admits statuses to the virtual stock and VNDPR to forecast sales. Status C gets no row
    // for either, which is what keeps the cancelled 40 out; adding a permission here changes the
    // totals expected in the tests below.
    for (auto [funcao, status] : {std::pair{"ESTQV", "L"}, {"VNDPR", "S"}, {"VNDPR", "L"}})
        t.insere(s("PermStatusP"), {{s("CODIGOEMP"), s("01")}, {s("CODIGOUNIDADE"), s("UN01")}, {s("DOCUMENTO"), s("PED")},
                                    {s("FUNCAO"), s(funcao)}, {s("STATUS"), s(status)}});
    // Both shipping orders have the same date and quantity, so only the status tells them apart:
    // if F counted too, VENDAS would be -14 instead of -7.
    for (auto [oe, status] : {std::pair{"0000000050", "A"}, {"0000000051", "F"}}) {
        t.insere(s("VNDAOECD"), {{s("EMPRESA"), s("01")}, {s("UNIDADE"), s("UN01")}, {s("NUMERO_OE"), s(oe)},
                                 {s("DATA_EMISSAO_OE"), s("20990102")}, {s("STATUS_OE"), s(status)}});
        // The row names the sales order and line but no item. It shows up under P1 because that
        // order line in VNDAPEIT is for P1.
        t.insere(s("VNDAOEPC"), {{s("EMPRESA"), s("01")}, {s("UNIDADE"), s("UN01")}, {s("NUMERO_OE"), s(oe)},
                                 {s("NUMERO_PEDIDO"), s("0000000100")}, {s("LINHA_PEDIDO"), s("01")}, {s("QUANTIDADE_OE"), 7.0}});
    }
}

} // namespace

// Walks the grouped rows in date order next to a hand-made table. Supplies have a plus sign,
// reservations and sales a minus sign, so that a balance is a plain sum of the columns.
TEST(VisaoEstoqueVirtual, MovimentosDeCadaOrigemComSeuSinal)
{
    BancoTeste t;
    preencheMovimentos(t);
    // The quantities are in the same order as the summed columns of the query; the comparison goes
    // by position, so the two must change together.
    struct Linha { const char* data; double disponivel, recebimento, compras, prodPrev, reservaOp, vendas; };
    const Linha esperado[] = {
        {"20990102", 0, 0, 0, 0, 0, -7},   // open shipping order
        {"20990103", 0, 0, 0, 0, -10, 0},  // reservation of an open order
        {"20990105", 0, 0, 20, 0, 0, 0},   // open requisition
        {"20990110", 0, 5, 30, 0, 0, 0},   // purchase order: received not accepted, still to receive
        {"20990115", 0, 0, 0, 0, 0, -20},  // released sales instalment
        {"20990120", 0, 0, 0, 50, 0, 0},   // open production order
    };
    // The view may hold several rows of an item and date; the movements of a date are their sum.
    auto rs = t.bd().consulta(s("SELECT DATA, SUM(DISPONIVEL), SUM(RECEBIMENTO), SUM(COMPRAS), SUM(PROD_PREV), "
                                "SUM(RESERVA_OP), SUM(VENDAS) FROM VIEWMPSESTQVIRT WHERE COD_ITEM = 'P1' "
                                "GROUP BY DATA ORDER BY DATA"));
    // Stops the test here, because the checks that follow read the current row.
    ASSERT_FALSE(rs.eof());
    // First the stock on hand of the usable locations, dated today.
    EXPECT_EQ(rs.texto(0), QDate::currentDate().toString(s("yyyyMMdd")));
    // The 100 of L1 alone. Letting in L2 would give 150, L3 130 and L9 111.
    EXPECT_DOUBLE_EQ(rs.campo(1).toDouble(), 100.0);
    for (const Linha& l : esperado) {
        // Advances before reading, since the cursor still stands on the row just checked: today's
        // stock at first, then the previous date.
        rs.proximo();
        ASSERT_FALSE(rs.eof()) << l.data;
        EXPECT_EQ(rs.texto(0), s(l.data));
        // Puts the fields in an array so that one loop can compare them. Column 0 of the result is
        // the date, hence the i + 1 below.
        const double valores[] = {l.disponivel, l.recebimento, l.compras, l.prodPrev, l.reservaOp, l.vendas};
        for (int i = 0; i < 6; ++i)
            EXPECT_DOUBLE_EQ(rs.campo(i + 1).toDouble(), valores[i]) << l.data << " column " << i + 1;
    }
    // One more step must reach the end. A further row would mean that a closed, ended or cancelled
    // document had produced a date of its own.
    rs.proximo();
    EXPECT_TRUE(rs.eof());
    // The balance at a date is the plain sum of the movements up to it.
    EXPECT_DOUBLE_EQ(t.valor(s("SELECT SUM(DISPONIVEL+RECEBIMENTO+COMPRAS+VENDAS+RESERVA_OP+PROD_PREV) "
                               "FROM VIEWMPSESTQVIRT WHERE COD_ITEM = 'P1' AND DATA <= '20990110'"))
                         .toDouble(),
                     100.0 - 7 - 10 + 20 + 35);
}

// VIEWMPSESTQVITS carries the balance from date to date. The test recomputes each row's closing
// balance from its movements and requires the next row to open with it.
TEST(VisaoEstoqueVirtual, SaldoAnteriorEncadeiaAsDatasENuloNaPrimeira)
{
    BancoTeste t;
    preencheMovimentos(t);
    // The previous balance is read both raw and through CONV_NULL. The raw column shows the null
    // of the first date; the converted one lets the closing sum work there, where adding to null
    // would give null.
    auto rs = t.bd().consulta(
        s("SELECT SALDO_ANTERIOR, CONV_NULL(SALDO_ANTERIOR) AS ANTERIOR, "
          "CONV_NULL(SALDO_ANTERIOR) + DISPONIVEL + RECEBIMENTO + COMPRAS + PROD_PREV + RESERVA_OP + VENDAS AS FINAL "
          "FROM VIEWMPSESTQVITS WHERE COD_ITEM = 'P1' ORDER BY DATA"));
    ASSERT_FALSE(rs.eof());
    // The first date has nothing before it, and the view says so with null rather than zero;
    // CONV_NULL then turns that into 0 for the sum.
    EXPECT_TRUE(rs.nulo(s("SALDO_ANTERIOR")));
    EXPECT_DOUBLE_EQ(rs.campo(s("ANTERIOR")).toDouble(), 0.0);
    double final = rs.campo(s("FINAL")).toDouble();
    int linhas = 1;
    // The closing balances run 100, 93, 83, 103, 138, 118 and 168. The count starts at 1 because
    // the first row was read before the loop.
    for (rs.proximo(); !rs.eof(); rs.proximo(), ++linhas) {
        EXPECT_DOUBLE_EQ(rs.campo(s("SALDO_ANTERIOR")).toDouble(), final) << "row " << linhas;
        final = rs.campo(s("FINAL")).toDouble();
    }
    EXPECT_EQ(linhas, 7); // one row per date
    // Eight rows over the same seven dates: the unchained view keeps two rows for one of them,
    // which the chained view merges. Without that merge the date would have two opening balances.
    EXPECT_EQ(t.conta(s("VIEWMPSESTQVIRT"), s("COD_ITEM = 'P1'")), 8);
    EXPECT_DOUBLE_EQ(final, 100.0 - 7 - 10 + 20 + 35 - 20 + 50);
    // An item without movements has no rows.
    EXPECT_EQ(t.conta(s("VIEWMPSESTQVITS"), s("COD_ITEM = 'Z9'")), 0);
    // The one row is the open production order for 5 of Q1.
    EXPECT_EQ(t.conta(s("VIEWMPSESTQVITS"), s("COD_ITEM = 'Q1'")), 1);
    // One item's rows are reached through the item indexes: no source table is read whole.
    // (SQLite's plan; PostgreSQL's planner reads tables this small whole whatever the indexes.)
    if (!EmPostgreSql()) {
        // SQLite returns one row per plan step, with the description in column 3. It begins with
        // SCAN when a table is read from end to end and with SEARCH when an index or key narrows
        // the rows.
        auto plano = t.bd().consulta(s("EXPLAIN QUERY PLAN SELECT * FROM VIEWMPSESTQVITS WHERE COD_ITEM = 'P1'"));
        int passos = 0;
        for (; !plano.eof(); plano.proximo(), ++passos) {
            const QString passo = plano.texto(3);
            for (const char* tabela : {"ADMAESTQ", "SUPAOCPC", "SUPAOCIT", "SUPARCPC", "SUPARCCD", "CPRAOPSF", "ADMAALOC",
                                       "VNDAPEPC", "VNDAPEIT", "VNDAOEPC", "VNDAOECD"})
                EXPECT_FALSE(passo.startsWith(s("SCAN ") + s(tabela))) << passo.toStdString();
        }
        // Makes sure that a real plan was read: with an empty result the loop above would check
        // nothing and still pass.
        EXPECT_GT(passos, 10);
    }
}

// The two admitted instalments fall in the same month and must merge into a single row; the month
// is the first six digits of the planned date, 20990115 giving 209901.
TEST(VisaoVendasPrevistas, ParcelasAbertasComStatusDaPrevisaoPorMes)
{
    BancoTeste t;
    preencheMovimentos(t);
    auto rs = t.bd().consulta(s("SELECT EMPRESA, UNIDADE, COD_ITEM, ANOMES, VEND_PREV FROM VIEWMPSVENDPREV"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.texto(s("ANOMES")), s("209901"));
    EXPECT_EQ(rs.texto(s("COD_ITEM")).trimmed(), s("P1"));
    // 20 left of the released instalment plus 12 of the suspended one. The suspended one is
    // missing from the virtual stock, so the two views are expected to differ here.
    EXPECT_DOUBLE_EQ(rs.campo(s("VEND_PREV")).toDouble(), 20.0 + 12.0);
    rs.proximo();
    EXPECT_TRUE(rs.eof());
}

// The instalment rows, summed per item and month, give the grouped view's rows; a condition on
// the item reaches the instalments through the item index.
TEST(VisaoVendasPrevistas, LinhasSomadasPorMesDaoAsDaVisaoAgrupada)
{
    BancoTeste t;
    preencheMovimentos(t);
    // A second item in two months and another unit: a reserved part, a delivered instalment and a
    // status not allowed for forecast sales leave nothing.
    struct Parcela { const char* unidade; const char* pedido; const char* item; const char* parcela; const char* status;
                     const char* data; double pedida, entregue, reservada; };
    // Q1 in UN01 gives 10 - 0 - 4 = 6 in January. February keeps only the 8 of instalment 02:
    // instalment 03 is delivered in full (8 - 8 = 0) and X has no permission. UN02 has its own 6
    // in January, which must not merge with the 6 of UN01.
    for (const Parcela& p : {Parcela{"UN01", "0000000200", "Q1", "01", "L", "20990120", 10, 0, 4},
                             Parcela{"UN01", "0000000200", "Q1", "02", "L", "20990210", 8, 0, 0},
                             Parcela{"UN01", "0000000200", "Q1", "03", "L", "20990215", 8, 8, 0},
                             Parcela{"UN01", "0000000200", "Q1", "04", "X", "20990215", 9, 0, 0},
                             Parcela{"UN02", "0000000300", "Q1", "01", "L", "20990120", 6, 0, 0}}) {
        // Four instalments share one order line, so the line is inserted with the first of them
        // and skipped for the others.
        if (t.conta(s("VNDAPEIT"), s("APEIT_UNIDADE = '%1' AND APEIT_PEDIDO = '%2'").arg(s(p.unidade), s(p.pedido))) == 0)
            t.insere(s("VNDAPEIT"), {{s("APEIT_EMPRESA"), s("01")}, {s("APEIT_UNIDADE"), s(p.unidade)}, {s("APEIT_PEDIDO"), s(p.pedido)},
                                     {s("APEIT_LINHA"), s("01")}, {s("APEIT_COD_ITEM"), s(p.item)}});
        t.insere(s("VNDAPEPC"), {{s("APEPC_EMPRESA"), s("01")}, {s("APEPC_UNIDADE"), s(p.unidade)}, {s("APEPC_PEDIDO"), s(p.pedido)},
                                 {s("APEPC_LINHA"), s("01")}, {s("APEPC_PARCELA"), s(p.parcela)}, {s("APEPC_STATUS"), s(p.status)},
                                 {s("APEPC_DATA_PREV"), s(p.data)}, {s("APEPC_QTD_PEDIDA"), p.pedida},
                                 {s("APEPC_QTD_ENTREGUE"), p.entregue}, {s("APEPC_QTD_RESERVADA"), p.reservada}});
    }
    // The permissions from preencheMovimentos belong to UN01; UN02 needs its own for its
    // instalment to count.
    t.insere(s("PermStatusP"), {{s("CODIGOEMP"), s("01")}, {s("CODIGOUNIDADE"), s("UN02")}, {s("DOCUMENTO"), s("PED")},
                                {s("FUNCAO"), s("VNDPR")}, {s("STATUS"), s("L")}});
    // Turns each row into one line of text. Padding is trimmed from the code columns, and
    // quantities get three fixed decimals so that grouped and summed values compare as equal text.
    const auto linhas = [&](const QString& sql) {
        QStringList r;
        for (auto rs = t.bd().consulta(sql); !rs.eof(); rs.proximo())
            r << rs.texto(0).trimmed() + s(" ") + rs.texto(1).trimmed() + s(" ") + rs.texto(2).trimmed() + s(" ") + rs.texto(3) +
                     s(" ") + QString::number(rs.campo(4).toDouble(), 'f', 3);
        return r;
    };
    // Lists are compared element by element, so both queries sort by the same four key columns.
    const QStringList agrupada = linhas(s("SELECT EMPRESA, UNIDADE, COD_ITEM, ANOMES, VEND_PREV FROM VIEWMPSVENDPREV ORDER BY 1, 2, 3, 4"));
    EXPECT_EQ(agrupada, QStringList({s("01 UN01 P1 209901 32.000"), s("01 UN01 Q1 209901 6.000"), s("01 UN01 Q1 209902 8.000"),
                                     s("01 UN02 Q1 209901 6.000")}));
    EXPECT_EQ(linhas(s("SELECT EMPRESA, UNIDADE, COD_ITEM, ANOMES, SUM(VEND_PREV) FROM VIEWMPSVENDPREVLIN"
                       " GROUP BY EMPRESA, UNIDADE, COD_ITEM, ANOMES ORDER BY 1, 2, 3, 4")),
              agrupada);
    if (!EmPostgreSql()) {
        auto plano = t.bd().consulta(s("EXPLAIN QUERY PLAN SELECT SUM(VEND_PREV) FROM VIEWMPSVENDPREVLIN WHERE COD_ITEM IN ('Q1', 'P1')"));
        for (; !plano.eof(); plano.proximo())
            for (const char* tabela : {"VNDAPEIT", "VNDAPEPC"})
                EXPECT_FALSE(plano.texto(3).startsWith(s("SCAN ") + s(tabela))) << plano.texto(3).toStdString();
    }
}

// Checks how codes from the general table GRLATABS and a few other tables reach their views: which
// table type feeds which view, how a combined code is split, and how a description is shortened.
TEST(VisoesDeCodigos, PessoasFamiliasEmpresasQualificacoesELotes)
{
    BancoTeste t;
    t.insereUsuario(s("ANA"), s("SENHA"));
    // Gives ANA an address in GRLAMATR, while the CMPR entry for ANA comes from GRLATABS below.
    // The view has to bring the two together by the code.
    t.bd().executa(s("UPDATE GRLAMATR SET AMATR_EMAIL = 'ana@x.example' WHERE AMATR_MATRICULA = 'ANA'"));
    struct Tab { const char* tabela; const char* codigo; const char* descricao; const char* abrev; };
    // The rows share one table and differ by ATABS_TABELA. For QUAL the code holds two values:
    // 01T1 is company 01 followed by qualification T1.
    for (const Tab& r : {Tab{"CMPR", "ANA", "Ana Souza", "Ana"}, Tab{"PLNJ", "BRUNO", "Bruno Lima", "Bruno"},
                         Tab{"EMPR", "01", "Empresa Um", "EMP1"}, Tab{"QUAL", "01T1", "Torneiro", "TORN"}})
        t.insere(s("GRLATABS"), {{s("ATABS_TABELA"), s(r.tabela)}, {s("ATABS_CODIGO_ALFA"), s(r.codigo)},
                                 {s("ATABS_DESCRICAO"), s(r.descricao)}, {s("ATABS_DESC_ABREV"), s(r.abrev)}});
    EXPECT_EQ(t.valor(s("SELECT EMAIL FROM VIEWDETMATR WHERE TIPO = 'CMPR' AND CODIGO = 'ANA'")).toString().trimmed(), s("ana@x.example"));
    // BRUNO has no user record here, so this also checks that a person without one still appears
    // in the view.
    EXPECT_EQ(t.valor(s("SELECT NOMEABREV FROM VIEWDETMATR WHERE TIPO = 'PLNJ' AND CODIGO = 'BRUNO'")).toString().trimmed(),
              s("Bruno"));
    // Two rows, the CMPR and the PLNJ one: the EMPR and QUAL entries of the same table must stay
    // out.
    EXPECT_EQ(t.conta(s("VIEWDETMATR")), 2);
    EXPECT_EQ(t.valor(s("SELECT NOMEABREV FROM VIEWEMPRESAS WHERE EMPRESA = '01'")).toString().trimmed(), s("EMP1"));
    EXPECT_EQ(t.valor(s("SELECT DESCQUAL FROM VIEWQUAL WHERE EMPRESA = '01' AND QUAL = 'T1'")).toString().trimmed(), s("Torneiro"));

    t.insere(s("GRLACOMC"), {{s("ACOMC_COD_COMC"), s("ACO")}, {s("ACOMC_DESCR_COMC"), s("Aços laminados a frio")}});
    t.insere(s("GRLAFAVE"), {{s("AFAVE_CODIGO"), s("BOMBAS")}, {s("AFAVE_DESCRICAO"), s("Bombas centrífugas")}});
    // The short description is the first 15 characters, counted as characters and not bytes, since
    // ç takes two bytes in UTF-8. The value is not trimmed here, so the final space is part of the
    // check.
    EXPECT_EQ(t.valor(s("SELECT DESCABREVFAM FROM VIEWDETALHEFMAT WHERE FAMILIA = 'ACO'")).toString(), s("Aços laminados "));
    EXPECT_EQ(t.valor(s("SELECT DESCFAMILIA FROM VIEWDETALHEFVENDAS WHERE FAMILIA = 'BOMBAS'")).toString().trimmed(),
              s("Bombas centrífugas"));

    t.insere(s("CGQAMDLC"), {{s("AMDLC_EMPRESA"), s("01")}, {s("AMDLC_UNIDADE"), s("UN01")}, {s("AMDLC_COD_ITEM"), s("P1")},
                             {s("AMDLC_NS_MP"), s("L2026-0001")}, {s("AMDLC_NUM_OP"), s("0000000001")}});
    // The inserted row sets no lot type, yet the view must show it as type F with AMDLC_NS_MP as
    // the lot. MAX returns a row even when nothing matches, so a lot that is not found gives null
    // and fails the comparison.
    EXPECT_EQ(t.valor(s("SELECT MAX(LOTE_ITEM) FROM CGQVSELO WHERE EMPRESA = '01' AND UNIDADE = 'UN01' "
                        "AND TIPO_LOTE_ITEM = 'F' AND LOTE_ITEM LIKE 'L2026-%'"))
                  .toString()
                  .trimmed(),
              s("L2026-0001"));
}

// The coverage views of the MSV demand, summed by hand: January 2099 has five production days
// and two days off, February none. P1 (preencheMovimentos: 150 for consumption, 50 to make
// needed in January, 32 forecast sales in January) has two open deliveries in January (30, and
// 25 of which 5 delivered), a finished one, and one in February; an invoice of 7 in January and
// a cancelled one.
TEST(VisoesCobertura, DemandaDoMesDiasUteisEstoqueECobertura)
{
    BancoTeste t;
    preencheMovimentos(t);
    t.insere(s("VNDAMSVN"), {{s("AMSVN_EMPRESA"), s("01")}, {s("AMSVN_UNIDADE"), s("UN01")}, {s("AMSVN_APLICACAO"), s("ESTOQUE")},
                             {s("AMSVN_PRODUTO"), s("P1")}, {s("AMSVN_REV"), s("01")}});
    struct Entrega { const char* data; double enc, entregue; const char* flags; };
    // Numbers the deliveries so that each gets its own contractual date, 20990101 to 20990104. The
    // other key columns are equal, so this date is what keeps the rows apart.
    int n = 0;
    // The month of demand comes from the planned date, not the contractual one: the fourth
    // delivery is contracted in January but counts in February. January is 30 + (25 - 5) = 50; the
    // finished 40 would make it 90.
    for (const Entrega& e : {Entrega{"20990111", 30, 0, " "}, Entrega{"20990125", 25, 5, " "}, Entrega{"20990112", 40, 0, "F"},
                             Entrega{"20990210", 12, 0, " "}})
        t.insere(s("VNDAMSET"), {{s("AMSET_EMPRESA"), s("01")}, {s("AMSET_UNIDADE"), s("UN01")}, {s("AMSET_APLICACAO"), s("ESTOQUE")},
                                 {s("AMSET_PRODUTO"), s("P1")}, {s("AMSET_REV"), s("01")},
                                 {s("AMSET_ENTRE_CONT"), QString::number(20990100 + ++n)}, {s("AMSET_PRIORIDADE"), s("9")},
                                 {s("AMSET_QTD_ENC"), e.enc}, {s("AMSET_QTD_ENTREGUE"), e.entregue},
                                 {s("AMSET_ENTREG_PREV"), s(e.data)}, {s("AMSET_FLAGS"), s(e.flags)}});
    // Days 1 to 5 get the production numbers 001 to 005, and days 6 and 7 get 000, which marks a
    // day off. Counting calendar rows without looking at that number would give 7 working days
    // instead of 5.
    for (int d = 1; d <= 7; ++d)
        t.insere(s("CPRACALE"), {{s("ACALE_DATA"), QString::number(20990100 + d)}, {s("ACALE_DATA_SEQ"), d},
                                 {s("ACALE_SEQ_PROD"), d <= 5 ? QString::number(d).rightJustified(3, QLatin1Char('0')) : s("000")}});
    // Both invoices have the same date, so if the C flag were ignored January would show 107
    // shipped instead of 7.
    for (auto [nota, flag, qtd] : {std::tuple{"0000000001", " ", 7.0}, std::tuple{"0000000002", "C", 100.0}}) {
        t.insere(s("VNDANFCD"), {{s("ANFCD_EMPRESA"), s("01")}, {s("ANFCD_UNIDADE"), s("UN01")}, {s("ANFCD_TIPO_NOTA"), s("S")},
                                 {s("ANFCD_NUM_NOTA"), s(nota)}, {s("ANFCD_DATA_EMISSAO"), s("20990115")}, {s("ANFCD_FLAG_NOTA"), s(flag)}});
        t.insere(s("VNDANFLN"), {{s("ANFLN_EMPRESA"), s("01")}, {s("ANFLN_UNIDADE"), s("UN01")}, {s("ANFLN_TIPO_NOTA"), s("S")},
                                 {s("ANFLN_NUM_NOTA"), s(nota)}, {s("ANFLN_LINHA_NOTA"), s("001")}, {s("ANFLN_PRODUTO"), s("P1")},
                                 {s("ANFLN_QTD_ENTR"), qtd}, {s("ANFLN_TIPO_LINHA"), s("P")}});
    }
    // Runs the same query on the view it is given, so both coverage views must offer the same
    // columns. The month and the product stay as text, and the seven figures after them get three
    // decimals.
    const auto linhas = [&](const char* visao) {
        QStringList r;
        for (auto rs = t.bd().consulta(s("SELECT ANO_MES, PRODUTO, QTD_ENCOMENDADA, EXPD_REAL, VEND_REAL, DIASUTEIS, CONSUMO_PREV_DIA,"
                                         " QTD_DISPONIVEL, COB_ESTQ_DIAS FROM ") + s(visao) + s(" ORDER BY ANO_MES"));
             !rs.eof(); rs.proximo()) {
            QStringList l{rs.texto(0), rs.texto(1).trimmed()};
            for (int i = 2; i < 9; ++i)
                l << QString::number(rs.campo(i).toDouble(), 'f', 3);
            r << l.join(s(" "));
        }
        return r;
    };
    // January uses 50 / 5 = 10 a day, so 150 in stock lasts 15 days. February has demand but no
    // working days, and consumption and coverage must both be 0 there rather than fail on a
    // division by zero.
    EXPECT_EQ(linhas("VIEWMPSMSVDISP"), (QStringList{s("209901 P1 50.000 7.000 0.000 5.000 10.000 150.000 15.000"),
                                                    s("209902 P1 12.000 0.000 0.000 0.000 0.000 150.000 0.000")}));
    // Forecast sales add to the demand: 82 over 5 days.
    EXPECT_EQ(linhas("VIEWMPSMSVDISPPV"), (QStringList{s("209901 P1 50.000 7.000 32.000 5.000 16.400 150.000 9.146"),
                                                      s("209902 P1 12.000 0.000 0.000 0.000 0.000 150.000 0.000")}));
    // No stock: coverage 0, not a negative number of days.
    t.bd().executa(s("UPDATE ADMAESTQ SET AESTQ_QTD_ESTOQUE = -1"));
    // The update sets all four locations to -1, but the total is -2 because only L1 and L2 count
    // in this view. The daily consumption stays at 10, so plain division would give -0.2 days.
    EXPECT_EQ(linhas("VIEWMPSMSVDISP").first(), s("209901 P1 50.000 7.000 0.000 5.000 10.000 -2.000 0.000"));

    auto rs = t.bd().consulta(s("SELECT COD_ITEM, ANOMES, PROD_PREV FROM VIEWMPSPRODPREV ORDER BY 1, 2"));
    QStringList prod;
    for (; !rs.eof(); rs.proximo())
        prod << rs.texto(0).trimmed() + s(" ") + rs.texto(1) + s(" ") + QString::number(rs.campo(2).toDouble(), 'f', 3);
    // Quantities still to make, by the month of AOPSF_DATA_NEC: 60 - 10 = 50 for P1, without the
    // 80 of the ended order, and 5 for Q1.
    EXPECT_EQ(prod, (QStringList{s("P1 209901 50.000"), s("Q1 209901 5.000")}));
}

// The shop-floor reports per order: a report takes its order's company and unit; one with an
// end date is closed ("E") and dated at its end, one without (blank, NULL, "00000000") open ("A")
// and dated at its start; a report of no order is not there.
TEST(VisaoApontamentos, StatusEMomentoPeloTermino)
{
    BancoTeste t;
    // Company 02 and unit UN07 are set on the order alone; the reports below carry neither, so
    // finding them in the view proves that they come from the order.
    t.insere(s("CPRAOPSF"), {{s("AOPSF_EMPRESA"), s("02")}, {s("AOPSF_UNIDADE"), s("UN07")}, {s("AOPSF_NUM_OP"), s("0000000001")}});
    struct Apont { const char* inicio; const char* horaIni; const char* fim; const char* horaFim; const char* op; };
    // The last report is complete and has an end date, but its order number does not exist in
    // CPRAOPSF. That alone must keep it out of the result.
    for (const Apont& a : {Apont{"20260105", "0800000000", "20260106", "1730000000", "0000000001"},
                           Apont{"20260107", "0900000000", "00000000", "0000000000", "0000000001"},
                           Apont{"20260108", "1000000000", "", "", "0000000001"},
                           Apont{"20260109", "1100000000", "", "", "0000000001"},
                           Apont{"20260110", "1200000000", "20260110", "1300000000", "0000000099"}})
        t.insere(s("CPRAAPON"), {{s("AAPON_NUM_OP"), s(a.op)}, {s("AAPON_DATA_INICIO"), s(a.inicio)},
                                 {s("AAPON_HORA_INICIO"), s(a.horaIni)}, {s("AAPON_DATA_TERMINO"), s(a.fim)},
                                 {s("AAPON_HORA_TERMINO"), s(a.horaFim)}, {s("AAPON_SUBCENTRO"), s("SC1")}});
    // The loop above inserts text in the end columns, so the null case is made afterwards, for the
    // one report that starts on 20260109.
    t.bd().executa(s("UPDATE CPRAAPON SET AAPON_DATA_TERMINO = NULL, AAPON_HORA_TERMINO = NULL WHERE AAPON_DATA_INICIO = '20260109'"));
    QStringList linhas;
    // The 7 in the ordering is the seventh selected column, the hour cut to its first four digits,
    // which settles the order of reports on the same date.
    for (auto rs = t.bd().consulta(s("SELECT EMPRESA, UNIDADE, OP, SUBCENTRO, STATUS, DATAAPON, SUBSTR(HORAAPON, 1, 4) FROM VIEWSFCAPON"
                                     " ORDER BY DATAAPON, 7"));
         !rs.eof(); rs.proximo()) {
        QStringList l;
        for (int i = 0; i < 7; ++i)
            l << rs.texto(i).trimmed();
        linhas << l.join(QLatin1Char(' '));
    }
    // The closed report appears under its end, 20260106 at 1730, not its start on 20260105 at
    // 0800. The three open ones keep their start, whichever way the missing end was written.
    EXPECT_EQ(linhas, QStringList({s("02 UN07 0000000001 SC1 E 20260106 1730"), s("02 UN07 0000000001 SC1 A 20260107 0900"),
                                   s("02 UN07 0000000001 SC1 A 20260108 1000"), s("02 UN07 0000000001 SC1 A 20260109 1100")}));
}
