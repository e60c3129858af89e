#include "slp/planejamento/EstoqueItens.h"

#include "common/base/Numeros.h"
#include "common/base/Sql.h"
#include "platform/Db.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::slp {

namespace {

// The movements of the virtual stock summed per item (VIEWMPSESTQVIRT, a plain union that
// carries a condition on the item into each source), not the view by date, which works out
// every date of an item with correlated sums: the final balance of an item's last date is the
// sum of all its movements, and its first date has nothing before it, so the balance brought
// forward into it is always 0 (the view by date gives null there).
QString SqlSomas(const QString& condicao)
{
    return u"SELECT V.COD_ITEM AS COD_ITEM, SUM(V.DISPONIVEL) AS DISPONIVEL, 0 AS SALDO_INICIAL,"
                          " SUM(V.DISPONIVEL + V.RECEBIMENTO + V.COMPRAS + V.PROD_PREV + V.RESERVA_OP + V.VENDAS)"
                          " AS SALDO_FINAL FROM VIEWMPSESTQVIRT V WHERE V.COD_ITEM IN ("_s +
           condicao + u") GROUP BY V.COD_ITEM"_s;
}

QHash<QString, FigurasEstoque> Le(Contexto& c, const QString& sql)
{
    QHash<QString, FigurasEstoque> r;
    auto rs = c.bd().consulta(sql);
    // The columns by their place in SqlSomas.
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

} // namespace

QString SqlFigurasEstoque(const Contexto&, const QString& itens) { return SqlSomas(itens); }

QString SqlFigurasEstoque(const Contexto&, const QStringList& itens)
{
    QString lista;
    lista.reserve(itens.size() * 20);
    for (const QString& i : itens)
        lista += (lista.isEmpty() ? QString() : u","_s) + SqlTexto(i, 16);
    return SqlSomas(lista);
}

QHash<QString, FigurasEstoque> LeFigurasEstoque(Contexto& c, const QString& itens) { return Le(c, SqlFigurasEstoque(c, itens)); }

QHash<QString, FigurasEstoque> LeFigurasEstoque(Contexto& c, const QStringList& itens)
{
    if (itens.isEmpty())
        return {};
    return Le(c, SqlFigurasEstoque(c, itens));
}

} // namespace qor::slp
