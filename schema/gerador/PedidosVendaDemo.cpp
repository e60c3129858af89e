/*
 * Adds sales-order cases to an already filled plant: notes on an existing order, an order whose
 * lines compete for scarce stock, and an order without instalments. The entry function queries the
 * database for a customer and items, and the small helpers turn each row into a literal INSERT. It
 * must run after the customers, order lines and stock are written, because what those queries find
 * decides which cases appear. Dates count from the given day.
 */
#include "schema/gerador/PedidosVendaDemo.h"

#include "common/base/Sql.h"
#include "platform/Db.h"

#include <QDate>
#include <QStringList>

#include <cmath>

namespace qor::gerador {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }
QString D8(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }
// 7 gives "07". The width is a minimum, so 100 would give three characters; up to 99, text order
// equals numeric order.
QString Dois(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// MIN over an empty table still returns one row, holding NULL, so eof() alone does not reveal that
// nothing was found; callers test the returned text with isEmpty().
QString Primeiro(plat::BancoDados& bd, const QString& sql)
{
    auto rs = bd.consulta(sql);
    return rs.eof() ? QString() : rs.texto(0);
}

// Values are joined into the statement as they stand, so each must already be an SQL literal:
// quoted by hand or built by SqlTexto or SqlDecimal. Columns and values pair up by position.
void Insere(plat::BancoDados& bd, const char* tabela, const QStringList& colunas, const QStringList& valores)
{
    bd.executa(L("INSERT INTO ") + L(tabela) + L(" (") + colunas.join(L(", ")) + L(") VALUES (") + valores.join(L(", ")) +
               L(")"));
}

// Already a finished literal, used directly both in the inserted values and in the stock query.
const QString kUnidade = SqlTexto(QStringLiteral("UN01"), 8);

void Observacao(plat::BancoDados& bd, const QString& pedido, const char* linhaPedido, int numero, const QString& texto)
{
    Insere(bd, "VNDAPEOB",
           {L("APEOB_EMPRESA"), L("APEOB_UNIDADE"), L("APEOB_PEDIDO"), L("APEOB_LINHA_PED"), L("APEOB_LINHA"),
            L("APEOB_DESCRICAO")},
           {L("'01'"), kUnidade, SqlTexto(pedido), SqlTexto(L(linhaPedido)), SqlTexto(Dois(numero)), SqlTexto(texto, 55)});
}

void Cabecalho(plat::BancoDados& bd, const QString& pedido, const QString& cliente, const QDate& emissao)
{
    Insere(bd, "VNDAPECD",
           {L("APECD_EMPRESA"), L("APECD_UNIDADE"), L("APECD_PEDIDO"), L("APECD_TIPO_CLI"), L("APECD_CLIENTE"),
            L("APECD_DATA_CADAST"), L("APECD_DATA_EMISSAO"), L("APECD_DESTINO")},
           {L("'01'"), kUnidade, SqlTexto(pedido), L("'C'"), SqlTexto(cliente), SqlTexto(D8(emissao)), SqlTexto(D8(emissao)),
            L("'IND'")});
}

void LinhaPedido(plat::BancoDados& bd, const QString& pedido, const QString& linha, const QString& item)
{
    Insere(bd, "VNDAPEIT",
           {L("APEIT_EMPRESA"), L("APEIT_UNIDADE"), L("APEIT_PEDIDO"), L("APEIT_LINHA"), L("APEIT_COD_ITEM"),
            L("APEIT_REV_ITEM"), L("APEIT_APLICACAO")},
           {L("'01'"), kUnidade, SqlTexto(pedido), SqlTexto(linha), SqlTexto(item, 16), L("'01'"), L("'PEDIDO'")});
}

} // namespace

void PedidosVendaDaDemonstracao(plat::BancoDados& bd, const QDate& hoje)
{
    // Taking the lowest code, not just some row, makes the same plant always give the same
    // customer.
    const QString cliente = Primeiro(bd, L("SELECT MIN(AEMPR_CODIGO) FROM SUPAEMPR WHERE AEMPR_TIPO = 'C'"));
    if (cliente.isEmpty())
        return;

    // The order with an instalment in every status: its first line noted seven times (the
    // next change writes "08"), its second up to "99" (a change there writes no line).
    const QString todos = L("9000000001");
    // This order is not created here; the notes are written only if its header is already in the
    // database.
    if (!Primeiro(bd, L("SELECT APECD_PEDIDO FROM VNDAPECD WHERE APECD_PEDIDO = ") + SqlTexto(todos)).isEmpty()) {
        const char* notas[] = {"ENTREGAR NA PORTARIA 2, DAS 7H AS 16H",
                               "CLIENTE PEDE NOTA FISCAL COM O NUMERO DO PEDIDO",
                               "STATUS ALTERADO POR ROTINA DE QORP DE STATUS   PARA L",
                               "EMBALAGEM EM CAIXAS DE 10 UNIDADES",
                               "STATUS ALTERADO POR ROTINA DE QORP DE STATUS L PARA S",
                               "STATUS ALTERADO POR ROTINA DE QORP DE STATUS S PARA L",
                               "PRAZO CONFIRMADO PELO COMERCIAL"};
        for (int i = 0; i < 7; ++i)
            Observacao(bd, todos, "01", i + 1, L(notas[i]));
        for (int i = 1; i <= 99; ++i)
            Observacao(bd, todos, "02", i, QStringLiteral("ACOMPANHAMENTO DE ENTREGA %1").arg(Dois(i)));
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
    // The first row of the query is the smallest total, with ties settled by item code, so the
    // choice is repeatable. Totals under 10 are left out. If nothing qualifies, item stays empty,
    // the stock order is skipped and the last order falls back to another item.
    QString item;
    double estoque = 0;
    if (auto rs = bd.consulta(livre); !rs.eof()) {
        item = rs.texto(0);
        estoque = rs.campo(1).toDouble();
    }
    if (!item.isEmpty()) {
        // The number is fixed and inserted without looking for an earlier copy, so this routine
        // expects to run once per database.
        const QString pedido = L("9000000003");
        Cabecalho(bd, pedido, cliente, hoje.addDays(-10));
        // With 100 in stock the lines ask for 60, 50, 30 and 20, or 160 in all, so the stock
        // cannot cover every line. prevista is the number of days after hoje, one week apart from
        // line to line.
        const struct {
            double parte;
            const char* status;
            int prevista;
        } linhas[] = {{0.6, " ", 25}, {0.5, "L", 32}, {0.3, " ", 39}, {0.2, "L", 46}};
        for (int i = 0; i < 4; ++i) {
            const QString linha = Dois(i + 1);
            LinhaPedido(bd, pedido, linha, item);
            // Rounded to the three decimals that are written: a stock of 12.347 at 0.3 is 3.7041,
            // stored as 3.704.
            const double pedida = std::round(estoque * linhas[i].parte * 1000) / 1000;
            // Contract and forecast dates start equal, and the delivered, reserved and paid
            // quantities start at zero, so the whole requested quantity is still open.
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
    // The stock order above reuses an item already present in VNDAPEIT, so this minimum is the
    // same whether or not that order was written.
    if (!outro.isEmpty()) {
        const QString pedido = L("9000000004");
        Cabecalho(bd, pedido, cliente, hoje.addDays(-3));
        LinhaPedido(bd, pedido, L("01"), outro);
        // Uses the scarce item when one was found; otherwise both lines carry the same item.
        LinhaPedido(bd, pedido, L("02"), item.isEmpty() ? outro : item);
    }
}

} // namespace qor::gerador
