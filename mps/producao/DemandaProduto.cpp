#include "mps/producao/DemandaProduto.h"

#include "common/base/Datas.h"
#include "common/base/Sql.h"
#include "platform/Db.h"

#include <QDate>
#include <QDateTime>

namespace qor::DemandaProduto {

QString SqlProjecao(const Contexto& c, const QString& produto, const QString& limite)
{
    return QStringLiteral("SELECT DATA, SALDO_ANTERIOR, DEMANDAPMV, DISPONIVEL, COMPRAS, PROD_PREV, RESERVA_OP"
                          " FROM VIEWMPSDEMDVITS WHERE COD_ITEM = ") +
           SqlTexto(produto, 16) + QStringLiteral(" AND EMPRESA = ") + SqlTexto(c.gEmpresa) +
           QStringLiteral(" AND UNIDADE = ") + SqlTexto(c.gUnidade) + QStringLiteral(" AND DATA <= ") + SqlTexto(limite, 8) +
           QStringLiteral(" ORDER BY DATA");
}

Projecao Projeta(Contexto& c, const QString& produto, const QString& limite)
{
    Projecao p;
    const QDate hoje = DataServidor(c).date();
    auto rs = c.bd().consulta(SqlProjecao(c, produto, limite));
    const auto numero = [&rs](int campo) { return rs.campo(campo).isNull() ? 0.0 : rs.campo(campo).toDouble(); };
    for (; !rs.eof(); rs.proximo()) {
        LinhaDemanda l;
        l.data = rs.texto(0).trimmed();
        l.anterior = numero(1);
        l.pmv = numero(2);
        l.disponivel = numero(3);
        l.compras = numero(4);
        l.producao = numero(5);
        l.reserva = numero(6);
        l.final = l.anterior - l.pmv + l.disponivel + l.compras + l.producao + l.reserva;
        if (p.linhas.isEmpty())
            p.total.anterior = l.anterior;
        const QDate dia = QDate::fromString(l.data, QStringLiteral("yyyyMMdd"));
        if (p.falta < 0 && dia.isValid() && dia > hoje && l.final < 0) {
            p.falta = static_cast<int>(p.linhas.size());
            p.quantidadeFalta = -l.final;
        }
        p.total.pmv += l.pmv;
        p.total.disponivel += l.disponivel;
        p.total.compras += l.compras;
        p.total.producao += l.producao;
        p.total.reserva += l.reserva;
        p.total.final = p.total.anterior + l.final;
        p.linhas << l;
    }
    return p;
}

} // namespace qor::DemandaProduto
