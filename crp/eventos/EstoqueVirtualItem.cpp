/*
 * Reads one item's virtual stock rows from the database and folds them into a total row.
 * LeEstoqueVirtualItem runs the statement of SqlEstoqueVirtualItem and converts each row;
 * TotalEstoqueVirtual works on the resulting list alone and relies on its date order.
 */
#include "crp/eventos/EstoqueVirtualItem.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::crp {

QString SqlEstoqueVirtualItem(const Contexto&, const QString& item)
{
    // ORDER BY 1 sorts on DATA because it is the first column of the select list, so a column put
    // before it would change the row order and with it the balances of the total.
    return u" SELECT VIEWMPSESTQVITS.DATA           AS DATA,"
                          "     CONV_NULL(VIEWMPSESTQVITS.SALDO_ANTERIOR) AS SALDO_ANTERIOR,"
                          "    VIEWMPSESTQVITS.DISPONIVEL    AS DISPONIVEL,"
                          "    VIEWMPSESTQVITS.RECEBIMENTO   AS RECEBIMENTO, "
                          "    VIEWMPSESTQVITS.COMPRAS       AS COMPRAS, "
                          "    VIEWMPSESTQVITS.PROD_PREV     AS PROD_PREV,"
                          "    VIEWMPSESTQVITS.RESERVA_OP    AS RESERVA_OP,"
                          "    VIEWMPSESTQVITS.VENDAS        AS VENDAS, "
                          "  CONV_NULL (VIEWMPSESTQVITS.SALDO_ANTERIOR) + "
                          "        VIEWMPSESTQVITS.DISPONIVEL + "
                          "        VIEWMPSESTQVITS.RECEBIMENTO + VIEWMPSESTQVITS.COMPRAS + "
                          "        VIEWMPSESTQVITS.PROD_PREV + VIEWMPSESTQVITS.RESERVA_OP + "
                          "        VIEWMPSESTQVITS.VENDAS AS SALDO_FINAL "
                          " FROM VIEWMPSESTQVITS "
                          " WHERE VIEWMPSESTQVITS.COD_ITEM = "_s +
           SqlTexto(Pad(item, 16)) + u"  ORDER BY 1 "_s;
}

QVector<DiaEstoqueVirtual> LeEstoqueVirtualItem(Contexto& c, const QString& item)
{
    QVector<DiaEstoqueVirtual> dias;
    auto rs = c.bd().consulta(SqlEstoqueVirtualItem(c, item));
    // Captures rs by reference, so each call reads the row the loop below currently stands on.
    const auto n = [&](const char* campo) { return ConverteNumero(c, rs.campo(QString::fromLatin1(campo))); };
    for (; !rs.eof(); rs.proximo()) {
        DiaEstoqueVirtual d;
        d.data = rs.texto(u"DATA"_s).trimmed();
        d.anterior = n("SALDO_ANTERIOR");
        d.disponivel = n("DISPONIVEL");
        d.recebimento = n("RECEBIMENTO");
        d.compras = n("COMPRAS");
        d.producao = n("PROD_PREV");
        d.reserva = n("RESERVA_OP");
        d.vendas = n("VENDAS");
        d.final = n("SALDO_FINAL");
        dias.append(d);
    }
    return dias;
}

DiaEstoqueVirtual TotalEstoqueVirtual(const QVector<DiaEstoqueVirtual>& dias)
{
    DiaEstoqueVirtual t;
    // first() and last() below need at least one element.
    if (dias.isEmpty())
        return t;
    // Balances carry over from date to date, so summing them would count stock twice. Dates going
    // 10 to 15 and 15 to 12 give 10 brought forward, movements of +2 and a final 12.
    t.anterior = dias.first().anterior;
    t.final = dias.last().final;
    for (const DiaEstoqueVirtual& d : dias) {
        t.disponivel += d.disponivel;
        t.recebimento += d.recebimento;
        t.compras += d.compras;
        t.producao += d.producao;
        t.reserva += d.reserva;
        t.vendas += d.vendas;
    }
    return t;
}

} // namespace qor::crp
