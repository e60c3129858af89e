#include "mps/producao/DemandaProduto.h"

#include "common/base/Datas.h"
#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/planejamento/ModBloqueio.h"
#include "mps/producao/GeracaoOP.h"
#include "platform/Db.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace qor::DemandaProduto {

namespace {

// The product's (padded to 16) movements summed per date up to `limite` ("YYYYMMDD"), by date:
// DATA and the sums of DEMANDAPMV, DISPONIVEL, COMPRAS, PROD_PREV, RESERVA_OP; the product,
// company, unit and date bound.
struct ComandoProjecao {
    QString sql;
    QVector<QVariant> valores;
};

ComandoProjecao ComandoDaProjecao(const Contexto& c, const QString& produto, const QString& limite)
{
    // The date compared as an expression: the sources are reached through the item's indexes,
    // not through their date indexes (a busy product's movements are a few dozen rows).
    return {u"SELECT DATA, SUM(DEMANDAPMV), SUM(DISPONIVEL), SUM(COMPRAS), SUM(PROD_PREV), SUM(RESERVA_OP)"
                           " FROM VIEWMPSDEMDMOV WHERE COD_ITEM = "_s +
                SqlParametro(c, 16) + u" AND EMPRESA = "_s + SqlParametro(c, 2) +
                u" AND UNIDADE = "_s + SqlParametro(c, 8) + u" AND DATA || '' <= "_s +
                SqlParametro(c, 8) + u" GROUP BY DATA ORDER BY DATA"_s,
            {ValorTexto(produto, 16), ValorTexto(c.gEmpresa), ValorTexto(c.gUnidade), ValorTexto(limite, 8)}};
}

// The projection its statement reads, the server's day being `hoje`.
Projecao ProjecaoLida(Contexto& c, const ComandoProjecao& k, const QDate& hoje)
{
    Projecao p;
    auto rs = c.bd().consulta(k.sql, k.valores);
    const auto numero = [&rs](int campo) { return rs.campo(campo).isNull() ? 0.0 : rs.campo(campo).toDouble(); };
    double carregado = 0; // the movements of the earlier dates
    for (; !rs.eof(); rs.proximo()) {
        LinhaDemanda l;
        l.data = rs.texto(0).trimmed();
        l.anterior = carregado;
        l.pmv = numero(1);
        l.disponivel = numero(2);
        l.compras = numero(3);
        l.producao = numero(4);
        l.reserva = numero(5);
        l.final = l.anterior - l.pmv + l.disponivel + l.compras + l.producao + l.reserva;
        carregado = l.final;
        if (p.linhas.isEmpty())
            p.total.anterior = l.anterior;
        const QDate dia = QDate::fromString(l.data, u"yyyyMMdd"_s);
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

} // namespace

Projecao Projeta(Contexto& c, const QString& produto, const QString& limite)
{
    const QDate hoje = DataServidor(c).date();
    return ProjecaoLida(c, ComandoDaProjecao(c, produto, limite), hoje);
}

double AplicaLotes(double falta, double economico, double multiplo, double maximo)
{
    double q = falta;
    if (economico > 0 && q < economico)
        q = economico;
    if (multiplo > 0) {
        if (q <= multiplo) {
            q = multiplo;
        } else {
            const double resto = q - multiplo * std::floor(q / multiplo);
            if (resto != 0)
                q += multiplo - resto;
        }
    }
    if (maximo > 0 && q > maximo)
        q = maximo;
    return q;
}

PassosGeracao GeraAteCobrir(Contexto& c, const PedidoPassos& p)
{
    PassosGeracao r;
    // The server's day read once for the passes. Their projections are one kept statement and,
    // with the runs' statements, go on plans made once for all the passes: on PostgreSQL planning
    // the projection's view again for each pass took longer than reading it.
    const QDate hoje = DataServidor(c).date();
    const PlanosFixos planos(c);
    const ComandoProjecao projecao = ComandoDaProjecao(c, p.produto, p.limite);
    const auto projeta = [&] { return ProjecaoLida(c, projecao, hoje); };
    Projecao atual = projeta();
    while (atual.falta >= 0) {
        if (r.passos == kMaximoPassos) {
            r.dataEmFalta = atual.dataFalta();
            break;
        }
        GeracaoOP::PedidoGeracao g;
        g.produto = p.produto;
        g.revisao = p.revisao;
        g.aplicacao = p.aplicacao;
        g.quantidade = AplicaLotes(atual.quantidadeFalta, p.economico, p.multiplo, p.maximo);
        g.necessidade = atual.dataFalta();
        g.explodida = true;
        g.lotes = p.lotes;
        g.programa = ModBloqueio::kProgramaGeracaoAnalise;
        g.hoje = hoje;
        const GeracaoOP::ResultadoGeracao feita = GeracaoOP::GeraOPs(c, g);
        ++r.passos;
        r.ordens << feita.ordens;
        const Projecao depois = projeta();
        if (!feita.completa || feita.ordens.isEmpty()) {
            r.interrompida = true;
            r.dataEmFalta = depois.dataFalta();
            break;
        }
        // A pass that moved the first shortage neither later nor made it smaller would repeat.
        if (depois.falta >= 0 && depois.dataFalta() <= atual.dataFalta() && depois.quantidadeFalta >= atual.quantidadeFalta) {
            r.dataEmFalta = depois.dataFalta();
            break;
        }
        atual = depois;
    }
    return r;
}

} // namespace qor::DemandaProduto
