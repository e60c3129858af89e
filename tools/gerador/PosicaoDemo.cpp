/*
 * Adds stock, order and invoice rows to a plant already written, picking products by query rather
 * than by fixed codes, so what goes in depends on the data found. Company 02 gets its warehouse,
 * then a share of company 01's stock, then orders and an invoice for the first of those items.
 * After that, reorder points in company 01 are raised above the current stock, and the first
 * product raised may also get a stock entry from an order. The queries can return few rows or
 * none, so each step that takes a first element checks for that.
 */
#include "tools/gerador/PosicaoDemo.h"

#include "common/base/Sql.h"
#include "platform/Db.h"

#include <QDate>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace qor::gerador {

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }
// Fixed-width year, month and day, so that comparing two of these values as text also compares
// them as dates.
QString D8(const QDate& d) { return d.toString(u"yyyyMMdd"_s); }
QString T(const QString& v) { return SqlTexto(v); }

// Reads the first column of the whole result into memory, so callers can go on to write to the
// tables they queried. No rows give an empty list.
QStringList Coluna(plat::BancoDados& bd, const QString& sql)
{
    QStringList r;
    for (auto rs = bd.consulta(sql); !rs.eof(); rs.proximo())
        r << rs.texto(0);
    return r;
}

// Columns and values pair up by position, and the values are pasted in as SQL. Callers must
// therefore pass finished literals, quoted already or built with SqlTexto or SqlDecimal.
void Insere(plat::BancoDados& bd, const char* tabela, const QStringList& colunas, const QStringList& valores)
{
    bd.executa(L("INSERT INTO ") + L(tabela) + L(" (") + colunas.join(L(", ")) + L(") VALUES (") + valores.join(L(", ")) +
               L(")"));
}

// An outgoing invoice of one product line whose stock has not been moved yet.
void NotaEmAberto(plat::BancoDados& bd, const QString& empresa, const QString& nota, const QString& item, double qtd,
                  const QDate& data)
{
    const QString unidade = SqlTexto(L("UN01"), 8);
    Insere(bd, "VNDANFCD",
           {L("ANFCD_EMPRESA"), L("ANFCD_UNIDADE"), L("ANFCD_TIPO_NOTA"), L("ANFCD_NUM_NOTA"), L("ANFCD_DATA_EMISSAO"),
            L("ANFCD_FLAG_NOTA")},
           {T(empresa), unidade, L("'S'"), T(nota), T(D8(data)), L("' '")});
    // Repeats the header's company, unit, type 'S' and number, which tie the line to its invoice;
    // change them in both inserts together.
    Insere(bd, "VNDANFLN",
           {L("ANFLN_EMPRESA"), L("ANFLN_UNIDADE"), L("ANFLN_TIPO_NOTA"), L("ANFLN_NUM_NOTA"), L("ANFLN_LINHA_NOTA"),
            L("ANFLN_PRODUTO"), L("ANFLN_APLICACAO"), L("ANFLN_COD_FISCAL"), L("ANFLN_QTD_ENTR"), L("ANFLN_TIPO_LINHA"),
            L("ANFLN_USA_ROMANEI")},
           {T(empresa), unidade, L("'S'"), T(nota), L("'001'"), T(item), L("'PEDIDO'"), L("'5101'"), SqlDecimal(qtd, 3),
            L("'P'"), L("'P'")});
}

} // namespace

// Needs the plant's rows in place, since the products come from its stock, family and demand
// tables. Order and invoice numbers are fixed and only the company row is looked up before it is
// inserted, so this is meant to run once per plant.
void PosicaoDaDemonstracao(plat::BancoDados& bd, const QDate& hoje)
{
    plat::Transacao t(bd);
    const QString unidade = SqlTexto(L("UN01"), 8);

    // Company 02: a warehouse, the stock of the first four products of a sales family that
    // have stock in company 01 (a third of it), an open order of the first two and an invoice
    // of the first one not yet out of stock.
    if (Coluna(bd, L("SELECT ATABS_CODIGO_ALFA FROM GRLATABS WHERE ATABS_TABELA = 'EMPR' AND ATABS_CODIGO_ALFA = '02'")).isEmpty())
        Insere(bd, "GRLATABS", {L("ATABS_TABELA"), L("ATABS_CODIGO_ALFA"), L("ATABS_DESCRICAO"), L("ATABS_DESC_ABREV")},
               {L("'EMPR'"), L("'02'"), T(L("Serra Azul Filial Sul Ltda")), T(L("SERRA AZUL SUL"))});
    // The stock rows copied below name this location, ALM01, so the two must stay the same.
    Insere(bd, "GRLALOCA",
           {L("ALOCA_EMPRESA"), L("ALOCA_UNIDADE"), L("ALOCA_LOCALIZACAO"), L("ALOCA_DESCRICAO"), L("ALOCA_STATUS"),
            L("ALOCA_BLOQUEADO"), L("ALOCA_BLOQUEIO_MRP"), L("ALOCA_GENERICO")},
           {L("'02'"), unidade, L("'ALM01'"), T(L("Almoxarifado da filial")), L("'A'"), L("'N'"), L("'N'"), L("'S'")});
    // The join may repeat a stock row for an item with several family rows, but here the sum only
    // decides whether there is stock; the quantity itself is summed again below without the join.
    // Sorting makes the choice of four repeatable, and mid returns fewer when fewer exist.
    const QStringList itens = Coluna(bd, L("SELECT AESTQ_COD_ITEM FROM ADMAESTQ, VNDADFIT WHERE AESTQ_EMPRESA = '01'"
                                            " AND ADFIT_COD_ITEM = AESTQ_COD_ITEM GROUP BY AESTQ_COD_ITEM"
                                            " HAVING SUM(AESTQ_QTD_ESTOQUE) > 0 ORDER BY AESTQ_COD_ITEM"))
                                  .mid(0, 4);
    // Collapses all of the item's units and locations in company 01 into one row: 60 in one place
    // and 30 in another become 30 in ALM01. Company 01's own stock stays as it was.
    for (const QString& item : itens)
        bd.executa(L("INSERT INTO ADMAESTQ (AESTQ_EMPRESA, AESTQ_UNIDADE, AESTQ_COD_ITEM, AESTQ_LOCALIZACAO, AESTQ_QTD_ESTOQUE)"
                     " SELECT '02', ") + unidade + L(", AESTQ_COD_ITEM, 'ALM01', SUM(AESTQ_QTD_ESTOQUE) / 3 FROM ADMAESTQ"
                                                  " WHERE AESTQ_EMPRESA = '01' AND AESTQ_COD_ITEM = ") +
                   T(item) + L(" GROUP BY AESTQ_COD_ITEM"));
    // The bound drops below two when fewer items were found, so itens[i] is never read past the
    // end.
    for (int i = 0; i < std::min<int>(2, itens.size()); ++i) {
        // Gives 9200000001 and 9200000002. The prefix has nine digits, so the number keeps its ten
        // digits only while i + 1 is below 10.
        const QString pedido = L("920000000") + QString::number(i + 1);
        Insere(bd, "VNDAPEIT",
               {L("APEIT_EMPRESA"), L("APEIT_UNIDADE"), L("APEIT_PEDIDO"), L("APEIT_LINHA"), L("APEIT_COD_ITEM"),
                L("APEIT_REV_ITEM"), L("APEIT_APLICACAO")},
               {L("'02'"), unidade, T(pedido), L("'01'"), SqlTexto(itens[i], 16), L("'01'"), L("'PEDIDO'")});
        // Belongs to the item row above through company, unit, order and line '01'. The first
        // order asks for 40 and the second for 80, both due ten days after the reference day with
        // nothing delivered.
        Insere(bd, "VNDAPEPC",
               {L("APEPC_EMPRESA"), L("APEPC_UNIDADE"), L("APEPC_PEDIDO"), L("APEPC_LINHA"), L("APEPC_PARCELA"),
                L("APEPC_DATA_CONTR"), L("APEPC_DATA_PREV"), L("APEPC_PRIORIDADE"), L("APEPC_STATUS"), L("APEPC_QTD_PEDIDA"),
                L("APEPC_QTD_ENTREGUE"), L("APEPC_QTD_RESERVADA"), L("APEPC_QTD_PAGA"), L("APEPC_MOEDA"),
                L("APEPC_VALOR_ENC"), L("APEPC_DATA_LIBE"), L("APEPC_DATA_CANCEL")},
               {L("'02'"), unidade, T(pedido), L("'01'"), L("'01'"), T(D8(hoje.addDays(10))), T(D8(hoje.addDays(10))),
                L("'5'"), L("'L'"), SqlDecimal(40.0 * (i + 1), 3), L("0"), L("0"), L("0"), L("'R$'"), L("0"),
                L("'00000000'"), L("'00000000'")});
    }
    // Both companies get an invoice for the same item, 15 in company 02 and 25 in company 01. The
    // guard is needed because first() must not be called on an empty list.
    if (!itens.isEmpty()) {
        NotaEmAberto(bd, L("02"), L("9200000001"), itens.first(), 15, hoje);
        NotaEmAberto(bd, L("01"), L("9100000001"), itens.first(), 25, hoje);
    }

    // The first three products with routing demand and stock get a reorder point 50 above
    // their stock; on the first, the order of one of its deliveries' first events puts stock in
    // today.
    const QStringList criticos =
        Coluna(bd, L("SELECT APEST_COD_ITEM FROM ADMAPEST WHERE APEST_EMPRESA = '01' AND APEST_COD_ITEM IN"
                     " (SELECT PRODUTO FROM DEMANDAMSV) AND EXISTS (SELECT 1 FROM ADMAESTQ WHERE AESTQ_EMPRESA = '01'"
                     " AND AESTQ_COD_ITEM = APEST_COD_ITEM) ORDER BY APEST_COD_ITEM"))
            .mid(0, 3);
    // The inner sum follows the unit of the row being updated, so stock held in other units does
    // not count. With 120 in stock, the reorder point becomes 170.
    for (const QString& item : criticos)
        bd.executa(L("UPDATE ADMAPEST SET APEST_PONTO_RESSUP = 50 + (SELECT SUM(AESTQ_QTD_ESTOQUE) FROM ADMAESTQ"
                     " WHERE AESTQ_EMPRESA = '01' AND AESTQ_UNIDADE = ADMAPEST.APEST_UNIDADE AND AESTQ_COD_ITEM = ") +
                   T(item) + L(") WHERE APEST_EMPRESA = '01' AND APEST_COD_ITEM = ") + T(item));
    if (!criticos.isEmpty()) {
        // Goes from the product's deliveries to their first events and on to the 'OP' orders of
        // those events, taking the lowest number so that the choice is repeatable.
        const QStringList ordens = Coluna(bd, L("SELECT MIN(AEVOR_ORDEM_N) FROM VNDAMSET, PLNAEVOR WHERE AMSET_EMPRESA = '01'"
                                                 " AND AMSET_PRODUTO = ") + T(criticos.first()) +
                                                  L(" AND AEVOR_EMPRESA = AMSET_EMPRESA AND AEVOR_UNIDADE = AMSET_UNIDADE"
                                                    " AND AEVOR_NUM_EVENTO = AMSET_PRIM_EVENTO AND AEVOR_TIPO_ORDEM = 'OP'"));
        // MIN without GROUP BY returns one row even when nothing matches, so a filled list does
        // not prove an order was found; the text must be checked as well.
        if (!ordens.isEmpty() && !ordens.first().isEmpty())
            Insere(bd, "CPRAOPTR",
                   {L("AOPTR_EMPRESA"), L("AOPTR_UNIDADE"), L("AOPTR_NUM_OP"), L("AOPTR_COD_ITEM"), L("AOPTR_DATA"),
                    L("AOPTR_QTD_ESTOQUE")},
                   {L("'01'"), unidade, T(ordens.first()), SqlTexto(criticos.first(), 16), T(D8(hoje)), SqlDecimal(12, 3)});
    }
    t.confirma();
}

} // namespace qor::gerador
