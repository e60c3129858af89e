#include "slp/planejamento/EstoqueItens.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "platform/Db.h"

namespace qor::slp {

QString SqlFigurasEstoque(const Contexto&, const QString& itens)
{
    // Per item its first and last dates and the available stock summed over its dates; then
    // the view read again at those two dates only, for the balance brought forward into the
    // first and the final balance of the last (the same expression the per-date read gives).
    return QStringLiteral(
               "SELECT F.COD_ITEM AS COD_ITEM, F.DISPONIVEL AS DISPONIVEL,"
               " (SELECT CONV_NULL(P.SALDO_ANTERIOR) FROM VIEWMPSESTQVITS P"
               "   WHERE P.COD_ITEM = F.COD_ITEM AND P.DATA = F.PRIMEIRA) AS SALDO_INICIAL,"
               " (SELECT CONV_NULL(U.SALDO_ANTERIOR) + U.DISPONIVEL + U.RECEBIMENTO + U.COMPRAS + U.PROD_PREV"
               "         + U.RESERVA_OP + U.VENDAS FROM VIEWMPSESTQVITS U"
               "   WHERE U.COD_ITEM = F.COD_ITEM AND U.DATA = F.ULTIMA) AS SALDO_FINAL"
               " FROM (SELECT V.COD_ITEM AS COD_ITEM, MIN(V.DATA) AS PRIMEIRA, MAX(V.DATA) AS ULTIMA,"
               "              SUM(V.DISPONIVEL) AS DISPONIVEL"
               "         FROM VIEWMPSESTQVITS V WHERE V.COD_ITEM IN (") +
           itens + QStringLiteral(") GROUP BY V.COD_ITEM) F");
}

QHash<QString, FigurasEstoque> LeFigurasEstoque(Contexto& c, const QString& itens)
{
    QHash<QString, FigurasEstoque> r;
    auto rs = c.bd().consulta(SqlFigurasEstoque(c, itens));
    // The columns by their place in SqlFigurasEstoque.
    enum { item, disponivel, inicial, final };
    for (; !rs.eof(); rs.proximo()) {
        FigurasEstoque f;
        f.inicial = ConverteNumero(c, rs.campo(inicial));
        f.disponivel = ConverteNumero(c, rs.campo(disponivel));
        f.virtual_ = ConverteNumero(c, rs.campo(final));
        r.insert(Pad(rs.texto(item), 16), f);
    }
    return r;
}

} // namespace qor::slp
