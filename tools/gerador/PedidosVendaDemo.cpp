/*
 * Adds sales orders, requisitions and a purchase order to a filled plant, as cases for the screens
 * to show. Two entry points choose customers and items by querying rows already there, then write
 * new rows through Insere() and the small helpers above them. Neither opens a transaction, so
 * grouping and committing the inserts is left to the caller. Both look at the order lines in
 * VNDAPEIT and add to them, so the order in which they are called can change which items are
 * chosen.
 */
#include "tools/gerador/PedidosVendaDemo.h"

#include "common/base/Sql.h"
#include "platform/Db.h"

#include <QDate>
#include <QStringList>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace qor::gerador {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }
// Dates are stored as eight digits, 5 March 2026 as 20260305, so comparing them as text follows
// the calendar. 00000000 stands for a date not set.
QString D8(const QDate& d) { return d.toString(u"yyyyMMdd"_s); }
// Pads to at least two digits and does not cut: 7 gives 07, 100 would give 100. Callers stay
// within 1 to 99.
QString Dois(int n) { return u"%1"_s.arg(n, 2, 10, QLatin1Char('0')); }

// Gives the first column of the first row, or an empty string when there is no row; callers test
// isEmpty() to see whether something was found. A MIN over no rows still returns a row holding
// NULL, so there the result comes from texto() and not from the eof() branch.
QString Primeiro(plat::BancoDados& bd, const QString& sql)
{
    auto rs = bd.consulta(sql);
    return rs.eof() ? QString() : rs.texto(0);
}

// The values go into the statement as they stand, so each must already be an SQL literal:
// SqlTexto() or SqlDecimal() output, a quoted constant or a plain number. Columns and values are
// matched by position, and nothing here compares the two lengths.
void Insere(plat::BancoDados& bd, const char* tabela, const QStringList& colunas, const QStringList& valores)
{
    bd.executa(L("INSERT INTO ") + L(tabela) + L(" (") + colunas.join(L(", ")) + L(") VALUES (") + valores.join(L(", ")) +
               L(")"));
}

// Already a complete literal, so it is joined into statements directly and must not pass through
// SqlTexto() again.
const QString kUnidade = SqlTexto(u"UN01"_s, 8);

// Writes one numbered note on an order line. The number is stored as two digits, which limits a
// line to the notes 01 to 99.
void Observacao(plat::BancoDados& bd, const QString& pedido, const char* linhaPedido, int numero, const QString& texto)
{
    Insere(bd, "VNDAPEOB",
           {L("APEOB_EMPRESA"), L("APEOB_UNIDADE"), L("APEOB_PEDIDO"), L("APEOB_LINHA_PED"), L("APEOB_LINHA"),
            L("APEOB_DESCRICAO")},
           {L("'01'"), kUnidade, SqlTexto(pedido), SqlTexto(L(linhaPedido)), SqlTexto(Dois(numero)), SqlTexto(texto, 55)});
}

// Type C matches the filter with which both callers look up the customer. The registration date
// and the issue date are the same day.
void Cabecalho(plat::BancoDados& bd, const QString& pedido, const QString& cliente, const QDate& emissao)
{
    Insere(bd, "VNDAPECD",
           {L("APECD_EMPRESA"), L("APECD_UNIDADE"), L("APECD_PEDIDO"), L("APECD_TIPO_CLI"), L("APECD_CLIENTE"),
            L("APECD_DATA_CADAST"), L("APECD_DATA_EMISSAO"), L("APECD_DESTINO")},
           {L("'01'"), kUnidade, SqlTexto(pedido), L("'C'"), SqlTexto(cliente), SqlTexto(D8(emissao)), SqlTexto(D8(emissao)),
            L("'IND'")});
}

// Adds a line without any instalment; callers that want a quantity on order insert the VNDAPEPC
// rows themselves. Revision 01 and the application PEDIDO are the same for all lines written here.
void LinhaPedido(plat::BancoDados& bd, const QString& pedido, const QString& linha, const QString& item)
{
    Insere(bd, "VNDAPEIT",
           {L("APEIT_EMPRESA"), L("APEIT_UNIDADE"), L("APEIT_PEDIDO"), L("APEIT_LINHA"), L("APEIT_COD_ITEM"),
            L("APEIT_REV_ITEM"), L("APEIT_APLICACAO")},
           {L("'01'"), kUnidade, SqlTexto(pedido), SqlTexto(linha), SqlTexto(item, 16), L("'01'"), L("'PEDIDO'")});
}

} // namespace

// Works in three independent steps after the customer lookup: notes on an existing order, an order
// competing for scarce stock, and an order without instalments. Each step is skipped on its own
// when the plant lacks what it needs; without a customer none of them runs.
void PedidosVendaDaDemonstracao(plat::BancoDados& bd, const QDate& hoje)
{
    const QString cliente = Primeiro(bd, L("SELECT MIN(AEMPR_CODIGO) FROM SUPAEMPR WHERE AEMPR_TIPO = 'C'"));
    if (cliente.isEmpty())
        return;

    // The order with an instalment in every status: its first line noted seven times (the
    // next change writes "08"), its second up to "99" (a change there writes no line).
    const QString todos = L("9000000001");
    // The notes refer to an order written elsewhere, so they are added only when its header
    // exists; otherwise they would belong to no order.
    if (!Primeiro(bd, L("SELECT APECD_PEDIDO FROM VNDAPECD WHERE APECD_PEDIDO = ") + SqlTexto(todos)).isEmpty()) {
        const char* notas[] = {"ENTREGAR NA PORTARIA 2, DAS 7H AS 16H",
                               "CLIENTE PEDE NOTA FISCAL COM O NUMERO DO PEDIDO",
                               "STATUS ALTERADO POR ROTINA DE QORP DE STATUS   PARA L",
                               "EMBALAGEM EM CAIXAS DE 10 UNIDADES",
                               "STATUS ALTERADO POR ROTINA DE QORP DE STATUS L PARA S",
                               "STATUS ALTERADO POR ROTINA DE QORP DE STATUS S PARA L",
                               "PRAZO CONFIRMADO PELO COMERCIAL"};
        // The bound has to equal the number of texts in notas; i + 1 numbers them 01 to 07.
        for (int i = 0; i < 7; ++i)
            Observacao(bd, todos, "01", i + 1, L(notas[i]));
        // Fills every two-digit number, so no free one is left on this line.
        for (int i = 1; i <= 99; ++i)
            Observacao(bd, todos, "02", i, u"ACOMPANHAMENTO DE ENTREGA %1"_s.arg(Dois(i)));
    }

    // Four lines of the sold product with the least free stock (unblocked, active, generic
    // locations), one open instalment each, asking 60, 50, 30 and 20 % of that stock: served
    // line by line, the third and fourth still find theirs after the second could not.
    const QString livre = L("SELECT AESTQ_COD_ITEM, SUM(AESTQ_QTD_ESTOQUE) FROM ADMAESTQ, GRLALOCA"
                            " WHERE AESTQ_EMPRESA = '01' AND AESTQ_UNIDADE = ") + kUnidade +
                          L(" AND ALOCA_EMPRESA = AESTQ_EMPRESA AND ALOCA_UNIDADE = AESTQ_UNIDADE"
                            " AND ALOCA_LOCALIZACAO = AESTQ_LOCALIZACAO AND ALOCA_BLOQUEADO = 'N' AND ALOCA_STATUS = 'A'"
                            " AND ALOCA_GENERICO = 'S' AND AESTQ_COD_ITEM IN (SELECT APEIT_COD_ITEM FROM VNDAPEIT)"
                            " GROUP BY AESTQ_COD_ITEM HAVING SUM(AESTQ_QTD_ESTOQUE) >= 10 ORDER BY 2, 1");
    QString item;
    double estoque = 0;
    // The result lives only inside this if, so it is closed before the inserts below. The query
    // sorts by total and then by code; item stays empty when no sold product has at least 10 free.
    if (auto rs = bd.consulta(livre); !rs.eof()) {
        item = rs.texto(0);
        estoque = rs.campo(1).toDouble();
    }
    if (!item.isEmpty()) {
        const QString pedido = L("9000000003");
        Cabecalho(bd, pedido, cliente, hoje.addDays(-10));
        // Share of the stock, status and days until delivery for each line. With a stock of 100
        // the lines ask for 60, 50, 30 and 20, together 160, so they cannot all be served. The
        // dates lie a week apart, which gives the lines a clear order.
        const struct {
            double parte;
            const char* status;
            int prevista;
        } linhas[] = {{0.6, " ", 25}, {0.5, "L", 32}, {0.3, " ", 39}, {0.2, "L", 46}};
        for (int i = 0; i < 4; ++i) {
            const QString linha = Dois(i + 1);
            LinhaPedido(bd, pedido, linha, item);
            // Rounded to the three decimals that are written: a stock of 12.347 times 0.3 is
            // 3.7041 and becomes 3.704. As the stock is at least 10, even the smallest share is 2
            // or more.
            const double pedida = std::round(estoque * linhas[i].parte * 1000) / 1000;
            Insere(bd, "VNDAPEPC",
                   {L("APEPC_EMPRESA"), L("APEPC_UNIDADE"), L("APEPC_PEDIDO"), L("APEPC_LINHA"), L("APEPC_PARCELA"),
                    L("APEPC_DATA_CONTR"), L("APEPC_DATA_PREV"), L("APEPC_PRIORIDADE"), L("APEPC_STATUS"),
                    L("APEPC_QTD_PEDIDA"), L("APEPC_QTD_ENTREGUE"), L("APEPC_QTD_RESERVADA"), L("APEPC_QTD_PAGA"),
                    L("APEPC_MOEDA"), L("APEPC_VALOR_ENC"), L("APEPC_DATA_LIBE"), L("APEPC_DATA_CANCEL")},
                   {L("'01'"), kUnidade, SqlTexto(pedido), SqlTexto(linha), L("'01'"),
                    SqlTexto(D8(hoje.addDays(linhas[i].prevista))), SqlTexto(D8(hoje.addDays(linhas[i].prevista))),
                    L("'5'"), SqlTexto(L(linhas[i].status)), SqlDecimal(pedida, 3), L("0"), L("0"), L("0"), L("'R$'"),
                    L("0"), SqlTexto(L("00000000")),
                    SqlTexto(L("00000000"))});
        }
    }

    // An order whose lines have no instalment yet: closed, listed with nothing ordered.
    const QString outro = Primeiro(bd, L("SELECT MIN(APEIT_COD_ITEM) FROM VNDAPEIT"));
    // Needs only some sold item, so this order is written even when no product passed the stock
    // test above.
    if (!outro.isEmpty()) {
        const QString pedido = L("9000000004");
        Cabecalho(bd, pedido, cliente, hoje.addDays(-3));
        LinhaPedido(bd, pedido, L("01"), outro);
        LinhaPedido(bd, pedido, L("02"), item.isEmpty() ? outro : item);
    }
}

// Builds one connected case around a single component: a sales order, three requisitions and a
// purchase order all use it. The second item serves as the contrast, on the sales order's other
// line, and as the component's substitute.
void PlanejamentoDaDemonstracao(plat::BancoDados& bd, const QDate& hoje)
{
    const QString cliente = Primeiro(bd, L("SELECT MIN(AEMPR_CODIGO) FROM SUPAEMPR WHERE AEMPR_TIPO = 'C'"));
    // All lookups come before the first insert. The order lines written below would otherwise make
    // the second item count as sold and drop it from its own query.
    const QString fornecedor = Primeiro(bd, L("SELECT MIN(AEMPR_CODIGO) FROM SUPAEMPR WHERE AEMPR_TIPO = 'F'"));
    // The component allocated to most open production orders that also has stock and an open
    // purchase-order delivery: sold as a spare part.
    const QString item = Primeiro(
        bd, L("SELECT AALOC_COD_ITEM FROM ADMAALOC, CPRAOPSF WHERE AOPSF_EMPRESA = AALOC_EMPRESA AND AOPSF_UNIDADE = AALOC_UNIDADE"
              " AND AOPSF_NUM_OP = AALOC_NUM_OP AND AOPSF_DATA_TER = '00000000' AND AALOC_QTD_REQ > AALOC_QTD_ATENDIDA"
              " AND AALOC_COD_ITEM IN (SELECT AESTQ_COD_ITEM FROM ADMAESTQ)"
              " AND AALOC_COD_ITEM IN (SELECT AOCIT_ITEM FROM SUPAOCIT, SUPAOCPC WHERE AOCPC_EMPRESA = AOCIT_EMPRESA"
              " AND AOCPC_UNIDADE = AOCIT_UNIDADE AND AOCPC_TIPO_OC = AOCIT_TIPO_OC AND AOCPC_OC = AOCIT_OC"
              " AND AOCPC_LINHA_OC = AOCIT_LINHA_OC AND AOCPC_DATA_FECH = '00000000' AND AOCPC_QNT_ENC > AOCPC_QNT_REC)"
              " GROUP BY AALOC_COD_ITEM ORDER BY COUNT(*) DESC, 1"));
    // An item of this unit, never sold, with no movement in the virtual stock.
    const QString semMovimento = Primeiro(
        bd, L("SELECT MIN(AITDT_COD_ITEM) FROM ENGAITDT, ADMAPEST WHERE AITDT_EMPRESA = '01' AND AITDT_UNIDADE = ") + kUnidade +
                L(" AND APEST_EMPRESA = AITDT_EMPRESA AND APEST_UNIDADE = AITDT_UNIDADE AND APEST_COD_ITEM = AITDT_COD_ITEM"
                  " AND NOT EXISTS (SELECT 1 FROM VNDAPEIT WHERE APEIT_COD_ITEM = AITDT_COD_ITEM)"
                  " AND NOT EXISTS (SELECT 1 FROM VIEWMPSESTQVIRT V WHERE V.COD_ITEM = AITDT_COD_ITEM)"));
    // Leaves before anything is written, so the case is either attempted as a whole or not at all.
    if (cliente.isEmpty() || fornecedor.isEmpty() || item.isEmpty() || semMovimento.isEmpty())
        return;
    // The component in the first sales family (the other item only in its material family),
    // with a substitute.
    if (Primeiro(bd, L("SELECT ADFIT_COD_ITEM FROM VNDADFIT WHERE ADFIT_COD_ITEM = ") + SqlTexto(item, 16)).isEmpty())
        Insere(bd, "VNDADFIT", {L("ADFIT_COD_ITEM"), L("ADFIT_FAM_VENDA")},
               {SqlTexto(item, 16), SqlTexto(Primeiro(bd, L("SELECT MIN(ADFIT_FAM_VENDA) FROM VNDADFIT")))});
    // Added only when the component has no substitute yet, so one from the plant is kept. The
    // factor 1 replaces piece for piece.
    if (Primeiro(bd, L("SELECT ASUBS_COD_ITEM FROM ENGASUBS WHERE ASUBS_COD_ITEM = ") + SqlTexto(item, 16)).isEmpty())
        Insere(bd, "ENGASUBS", {L("ASUBS_COD_ITEM"), L("ASUBS_COD_ITEM_SUB"), L("ASUBS_FATOR")},
               {SqlTexto(item, 16), SqlTexto(semMovimento, 16), L("1")});

    const QString pedido = L("9000000005");
    Cabecalho(bd, pedido, cliente, hoje.addDays(-5));
    LinhaPedido(bd, pedido, L("01"), item);
    LinhaPedido(bd, pedido, L("02"), semMovimento);
    const struct {
        const char *linha, *parcela, *status;
        double pedida, entregue;
        int dias;
    } parcelas[] = {{"01", "01", " ", 5, 5, 20}, {"01", "02", "L", 3, 0, 40}, {"02", "01", "S", 7, 0, 30}};
    for (const auto& p : parcelas) {
        // Contract and forecast dates are equal, so no instalment starts out with a shifted date.
        Insere(bd, "VNDAPEPC",
               {L("APEPC_EMPRESA"), L("APEPC_UNIDADE"), L("APEPC_PEDIDO"), L("APEPC_LINHA"), L("APEPC_PARCELA"),
                L("APEPC_DATA_CONTR"), L("APEPC_DATA_PREV"), L("APEPC_PRIORIDADE"), L("APEPC_STATUS"), L("APEPC_QTD_PEDIDA"),
                L("APEPC_QTD_ENTREGUE"), L("APEPC_QTD_RESERVADA"), L("APEPC_QTD_PAGA"), L("APEPC_MOEDA"), L("APEPC_VALOR_ENC"),
                L("APEPC_DATA_LIBE"), L("APEPC_DATA_CANCEL")},
               {L("'01'"), kUnidade, SqlTexto(pedido), SqlTexto(L(p.linha)), SqlTexto(L(p.parcela)), SqlTexto(D8(hoje.addDays(p.dias))),
                SqlTexto(D8(hoje.addDays(p.dias))), L("'5'"), SqlTexto(L(p.status)), SqlDecimal(p.pedida, 3),
                SqlDecimal(p.entregue, 3), L("0"), L("0"), L("'R$'"), L("0"), SqlTexto(L("00000000")), SqlTexto(L("00000000"))});
    }

    // Three requisitions of the component, numbered on from the sequence: free (one instalment
    // open, one attended), held by a purchase-order line, in a quotation.
    const int ultima = Primeiro(bd, L("SELECT ASEQS_SEQUENCIAL FROM GRLASEQS WHERE ASEQS_CODIGO = 'RCS'")).toInt();
    // With 57 as the last number used, these are 0000000058 to 0000000060. A missing RCS row reads
    // as 0, and the numbers then start at 0000000001.
    QStringList requisicoes;
    for (int i = 1; i <= 3; ++i)
        requisicoes << u"%1"_s.arg(ultima + i, 10, 10, QLatin1Char('0'));
    // Moves the sequence past the three numbers, to 60 in that example, so that the next number
    // drawn from it does not repeat one of them.
    bd.executa(L("UPDATE GRLASEQS SET ASEQS_SEQUENCIAL = ") + QString::number(ultima + 3) + L(" WHERE ASEQS_CODIGO = 'RCS'"));
    for (int i = 0; i < 3; ++i) {
        const QString rc = SqlTexto(requisicoes[i]);
        // The number of instalments stated in the header, 02 for the first requisition and 01 for
        // the others, must agree with the loop below that writes them.
        Insere(bd, "SUPARCCD",
               {L("ARCCD_EMPRESA"), L("ARCCD_UNIDADE"), L("ARCCD_RC"), L("ARCCD_REVISAO"), L("ARCCD_COD_ITEM"), L("ARCCD_REV_DESC"),
                L("ARCCD_MATR_EMISS"), L("ARCCD_DATA_EMISS"), L("ARCCD_DATA_EFET"), L("ARCCD_DATA_IMP"), L("ARCCD_APLICACAO"),
                L("ARCCD_DESTINO"), L("ARCCD_UM"), L("ARCCD_REQUISITANTE"), L("ARCCD_COMPRADOR"), L("ARCCD_NRO_PARCELAS")},
               {L("'01'"), kUnidade, rc, L("'00'"), SqlTexto(item, 16), L("'01'"), L("'DEMO'"), SqlTexto(D8(hoje.addDays(-4))),
                SqlTexto(D8(hoje.addDays(-3))), L("'00000000'"), L("'ESTOQUE'"), L("'IND'"), L("'PC'"), L("'PCP'"), L("'CARLOS'"),
                i == 0 ? L("'02'") : L("'01'")});
        // The need dates fall 17 and 24 days ahead for the first requisition, 18 for the second
        // and 19 for the third. Only a second instalment is attended in full, 30 of 30, so the
        // first requisition is half open.
        for (int parcela = 1; parcela <= (i == 0 ? 2 : 1); ++parcela)
            Insere(bd, "SUPARCPC",
                   {L("ARCPC_EMPRESA"), L("ARCPC_UNIDADE"), L("ARCPC_RC"), L("ARCPC_PARCELA"), L("ARCPC_DATA_NEC"),
                    L("ARCPC_QNT_REQ"), L("ARCPC_QNT_ATENDIDA")},
                   {L("'01'"), kUnidade, rc, SqlTexto(Dois(parcela)), SqlTexto(D8(hoje.addDays(10 + 7 * parcela + i))), L("30"),
                    parcela == 2 ? L("30") : L("0")});
    }
    // The same digits as the sales order above, but in the purchase-order tables; the three
    // inserts below share this literal as their common number.
    const QString oc = SqlTexto(L("9000000005"));
    Insere(bd, "SUPAOCCD",
           {L("AOCCD_EMPRESA"), L("AOCCD_UNIDADE"), L("AOCCD_TIPO_OC"), L("AOCCD_OC"), L("AOCCD_TIPO_FORN"), L("AOCCD_FORN"),
            L("AOCCD_COMPRADOR"), L("AOCCD_DATA_EMISSAO"), L("AOCCD_DATA_AUTO"), L("AOCCD_DATA_FECHA")},
           {L("'01'"), kUnidade, L("'NO'"), oc, L("'F'"), SqlTexto(fornecedor), L("'CARLOS'"), SqlTexto(D8(hoje.addDays(-2))),
            SqlTexto(D8(hoje.addDays(-2))), L("'00000000'")});
    // This reference is what holds the second requisition; the first is named by neither the
    // purchase order nor the quotation and so stays free.
    Insere(bd, "SUPAOCIT",
           {L("AOCIT_EMPRESA"), L("AOCIT_UNIDADE"), L("AOCIT_TIPO_OC"), L("AOCIT_OC"), L("AOCIT_LINHA_OC"), L("AOCIT_ITEM"),
            L("AOCIT_APLICACAO"), L("AOCIT_RC"), L("AOCIT_UM"), L("AOCIT_FCNV_CMP_EST")},
           {L("'01'"), kUnidade, L("'NO'"), oc, L("'001'"), SqlTexto(item, 16), L("'ESTOQUE'"), SqlTexto(requisicoes[1]),
            L("'PC'"), L("1")});
    // The delivery covers the requisition's single instalment: the same 30 pieces and the same
    // need date, 18 days ahead (10 + 7 + 1). It is promised for day 12, six days earlier, and
    // nothing has been received yet.
    Insere(bd, "SUPAOCPC",
           {L("AOCPC_EMPRESA"), L("AOCPC_UNIDADE"), L("AOCPC_TIPO_OC"), L("AOCPC_OC"), L("AOCPC_LINHA_OC"), L("AOCPC_PARCELA"),
            L("AOCPC_PARCELA_RC"), L("AOCPC_DATA_CONT"), L("AOCPC_DATA_PREV"), L("AOCPC_DATA_NEC"), L("AOCPC_DATA_FECH"),
            L("AOCPC_QNT_ENC"), L("AOCPC_QNT_REC"), L("AOCPC_QNT_ACEITA")},
           {L("'01'"), kUnidade, L("'NO'"), oc, L("'001'"), L("'01'"), L("'01'"), SqlTexto(D8(hoje.addDays(12))),
            SqlTexto(D8(hoje.addDays(12))), SqlTexto(D8(hoje.addDays(18))), L("'00000000'"), L("30"), L("0"), L("0")});
    // Only the requisition number links the third requisition to the quotation.
    Insere(bd, "SUPACOLE", {L("ACOLE_EMPRESA"), L("ACOLE_UNIDADE"), L("ACOLE_RC")},
           {L("'01'"), kUnidade, SqlTexto(requisicoes[2])});
}

} // namespace qor::gerador
