#include "slp/pedidos/PedidosVenda.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "platform/Db.h"
#include "slp/pedidos/SelecaoParcelas.h"

#include <climits>

using namespace Qt::Literals::StringLiterals;

namespace qor::slp {

namespace {

const QString kTabelas = u" FROM VNDAPECD, VNDAPEIT, SUPAEMPR, ENGAITCD, GRLADEST "_s;

// An instalment of the order of the outer query that is not finished.
QString ParcelaAberta()
{
    return u"EXISTS (SELECT * FROM VNDAPEPC PA WHERE PA.APEPC_EMPRESA = VNDAPECD.APECD_EMPRESA "
                          "AND PA.APEPC_UNIDADE = VNDAPECD.APECD_UNIDADE AND PA.APEPC_PEDIDO = VNDAPECD.APECD_PEDIDO "
                          "AND PA.APEPC_STATUS <> 'E' AND PA.APEPC_STATUS <> 'C')"_s;
}

// The filter's lines: its ranges and joins, and the kind of order (pending, closed or both).
CondicoesSql Condicoes(Contexto& c, const FiltroPedidos& f, bool pendentes, bool encerrados)
{
    const QString cliente = u"SUPAEMPR.AEMPR_TIPO"_s + OperadorConcat(c) + u"SUPAEMPR.AEMPR_CODIGO"_s;
    CondicoesSql w;
    w.compara(u"VNDAPECD.APECD_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"VNDAPECD.APECD_UNIDADE"_s, u"="_s, c.gUnidade)
        .compara(u"VNDAPECD.APECD_PEDIDO"_s, u">="_s, f.pedidoInicial)
        .compara(u"VNDAPECD.APECD_PEDIDO"_s, u"<="_s, f.pedidoFinal)
        .faixa(u"VNDAPECD.APECD_DATA_EMISSAO"_s, f.emissaoInicial, f.emissaoFinal)
        .compara(u"VNDAPECD.APECD_DESTINO"_s, u">="_s, f.destinoInicial)
        .compara(u"VNDAPECD.APECD_DESTINO"_s, u"<="_s, f.destinoFinal)
        .e(u"VNDAPECD.APECD_DESTINO = GRLADEST.ADEST_CODIGO"_s)
        .e(u"VNDAPECD.APECD_TIPO_CLI = SUPAEMPR.AEMPR_TIPO"_s)
        .e(u"VNDAPECD.APECD_CLIENTE = SUPAEMPR.AEMPR_CODIGO"_s)
        // Type and code as one key here (the selection screens bound them apart).
        .compara(cliente, u">="_s, f.tipoInicial + f.codigoInicial)
        .compara(cliente, u"<="_s, f.tipoFinal + f.codigoFinal)
        .e(u"VNDAPEIT.APEIT_EMPRESA = VNDAPECD.APECD_EMPRESA"_s)
        .e(u"VNDAPEIT.APEIT_UNIDADE = VNDAPECD.APECD_UNIDADE"_s)
        .e(u"VNDAPEIT.APEIT_PEDIDO = VNDAPECD.APECD_PEDIDO"_s)
        .e(u"VNDAPEIT.APEIT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"_s);
    if (pendentes && !encerrados)
        w.e(ParcelaAberta());
    else if (encerrados && !pendentes)
        w.e(u"NOT "_s + ParcelaAberta());
    return w;
}

bool Finalizada(const QString& status) { return status == QLatin1String("E") || status == QLatin1String("C"); }

} // namespace

QString NormalizaDestino(const QString& t)
{
    QString r = t;
    TiraApostrofo(r);
    return r.leftJustified(5, QLatin1Char(' '), true);
}

namespace {
const QString kColunasLinhas = u"SELECT VNDAPECD.APECD_DATA_EMISSAO AS DATA_EMISSAO, VNDAPECD.APECD_PEDIDO AS PEDIDO, VNDAPECD.APECD_TIPO_CLI AS TIPO_CLIENTE, "
    "VNDAPECD.APECD_CLIENTE AS CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV AS NOME_CLIENTE, VNDAPECD.APECD_DESTINO AS DESTINO, "
    "GRLADEST.ADEST_ABREVIADA AS DESCDEST, VNDAPEIT.APEIT_LINHA AS LINHA, VNDAPEIT.APEIT_COD_ITEM AS CODITEM, "
    "VNDAPEIT.APEIT_REV_ITEM AS REVITEM, ENGAITCD.AITCD_DESCRICAO AS DESCITEM, ENGAITCD.AITCD_UNID_MEDIDA AS UNIDITEM"_s;
// The fields of SqlLinhasComParcelas by position.
enum Campo {
    kEmissao, kPedido, kTipoCliente, kCliente, kNomeCliente, kDestino, kDescDestino, kLinha,
    kItem, kRevisao, kDescricao, kUnidadeItem, kParcela, kContratual, kPrevista, kPrioridade, kStatus, kPedida, kSaldo
};
} // namespace

QString SqlLinhasPedidos(Contexto& c, const FiltroPedidos& f)
{
    return kColunasLinhas + kTabelas + Condicoes(c, f, f.pendentes, f.encerrados).where() + u" ORDER BY 2, 8 "_s;
}

QString SqlLinhasComParcelas(Contexto& c, const FiltroPedidos& f)
{
    // The outer join names the order line last among the tables it follows. Ordered by the
    // header's order number, the table SQLite reads first (by its key's index) and whose order
    // it knows it keeps, then by the line (each order's lines come in their key's order): only
    // each line's instalments are sorted, so the first rows come at once instead of after a
    // sort of every row (the line's order number, equal by the join, is a column SQLite does
    // not read first and made it sort all: 0.13 s before the first row on the scale-100 plant,
    // 0.005 s so). PostgreSQL takes both as the same order.
    return kColunasLinhas +
           u", VNDAPEPC.APEPC_PARCELA AS PARCELA, VNDAPEPC.APEPC_DATA_CONTR AS DATA_CONTR, "
                          "VNDAPEPC.APEPC_DATA_PREV AS DATA_PREV, VNDAPEPC.APEPC_PRIORIDADE AS PRIORIDADE, "
                          "VNDAPEPC.APEPC_STATUS AS STATUS, VNDAPEPC.APEPC_QTD_PEDIDA AS QTDPEDIDA, "
                          "(VNDAPEPC.APEPC_QTD_PEDIDA - VNDAPEPC.APEPC_QTD_ENTREGUE) AS SALDO "
                          "FROM VNDAPECD, SUPAEMPR, ENGAITCD, GRLADEST, VNDAPEIT LEFT JOIN VNDAPEPC ON "
                          "VNDAPEPC.APEPC_EMPRESA = VNDAPEIT.APEIT_EMPRESA AND VNDAPEPC.APEPC_UNIDADE = VNDAPEIT.APEIT_UNIDADE "
                          "AND VNDAPEPC.APEPC_PEDIDO = VNDAPEIT.APEIT_PEDIDO AND VNDAPEPC.APEPC_LINHA = VNDAPEIT.APEIT_LINHA "_s +
           Condicoes(c, f, f.pendentes, f.encerrados).where() +
           u" ORDER BY VNDAPECD.APECD_PEDIDO, 8, 14, 13"_s;
}

QString SqlEstoqueLivre(Contexto& c, const FiltroPedidos& f)
{
    CondicoesSql w;
    w.compara(u"ADMAESTQ.AESTQ_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"ADMAESTQ.AESTQ_UNIDADE"_s, u"="_s, c.gUnidade)
        .e(u"GRLALOCA.ALOCA_EMPRESA = ADMAESTQ.AESTQ_EMPRESA"_s)
        .e(u"GRLALOCA.ALOCA_UNIDADE = ADMAESTQ.AESTQ_UNIDADE"_s)
        .e(u"GRLALOCA.ALOCA_LOCALIZACAO = ADMAESTQ.AESTQ_LOCALIZACAO"_s)
        .e(u"GRLALOCA.ALOCA_BLOQUEADO = 'N'"_s)
        .e(u"GRLALOCA.ALOCA_STATUS = 'A'"_s)
        .e(u"GRLALOCA.ALOCA_GENERICO = 'S'"_s)
        // The items of the pending lines. SQLite reads them once as a list: with statistics it
        // drives a check correlated with each stock row from the orders, walking them all again
        // for each row. PostgreSQL makes that check a semi-join, faster than the list.
        .e(Tipo(c) == TipoBanco::Sqlite
               ? u"ADMAESTQ.AESTQ_COD_ITEM IN (SELECT VNDAPEIT.APEIT_COD_ITEM"_s + kTabelas +
                     Condicoes(c, f, true, false).where() + u")"_s
               : u"EXISTS (SELECT '1'"_s + kTabelas +
                     Condicoes(c, f, true, false).e(u"VNDAPEIT.APEIT_COD_ITEM = ADMAESTQ.AESTQ_COD_ITEM"_s).where() +
                     u")"_s);
    return u"SELECT ADMAESTQ.AESTQ_COD_ITEM AS CODIGOITEM, SUM(ADMAESTQ.AESTQ_QTD_ESTOQUE) AS QUANTESTQ "
                          " FROM ADMAESTQ, GRLALOCA "_s +
           w.where() + u" GROUP BY ADMAESTQ.AESTQ_COD_ITEM ORDER BY 1"_s;
}

CondicoesSql CondicoesPedidosComParcelas(Contexto& c)
{
    CondicoesSql w;
    w.compara(u"VNDAPECD.APECD_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"VNDAPECD.APECD_UNIDADE"_s, u"="_s, c.gUnidade)
        .e(u"VNDAPEIT.APEIT_EMPRESA = VNDAPECD.APECD_EMPRESA"_s)
        .e(u"VNDAPEIT.APEIT_UNIDADE = VNDAPECD.APECD_UNIDADE"_s)
        .e(u"VNDAPEIT.APEIT_PEDIDO = VNDAPECD.APECD_PEDIDO"_s)
        .e(u"VNDAPEPC.APEPC_EMPRESA = VNDAPEIT.APEIT_EMPRESA"_s)
        .e(u"VNDAPEPC.APEPC_UNIDADE = VNDAPEIT.APEIT_UNIDADE"_s)
        .e(u"VNDAPEPC.APEPC_PEDIDO = VNDAPEIT.APEIT_PEDIDO"_s)
        .e(u"VNDAPEPC.APEPC_LINHA = VNDAPEIT.APEIT_LINHA"_s);
    return w;
}

QString SqlPedidosDaUnidade(Contexto& c)
{
    return u"SELECT DISTINCT VNDAPECD.APECD_PEDIDO AS CODIGO, VNDAPECD.APECD_DATA_EMISSAO AS NOME "
                          "FROM  VNDAPEPC, VNDAPEIT, VNDAPECD "_s +
           CondicoesPedidosComParcelas(c).where() + u" ORDER BY 1 "_s;
}

QString SqlDestinosDaUnidade(Contexto& c)
{
    return u"SELECT DISTINCT VNDAPECD.APECD_DESTINO AS CODIGO, GRLADEST.ADEST_DESCRICAO AS NOME "
                          "FROM  VNDAPEPC, VNDAPEIT, VNDAPECD, GRLADEST "_s +
           CondicoesPedidosComParcelas(c).e(u"VNDAPECD.APECD_DESTINO = GRLADEST.ADEST_CODIGO"_s).where() +
           u" ORDER BY 1 "_s;
}

QString TituloPedidos(const FiltroPedidos& f)
{
    return u"PEDIDOS DE VENDAS"_s + (f.pendentes && f.encerrados ? u" PENDENTES E ENCERRADOS"_s
                                                  : f.pendentes              ? u" PENDENTES"_s
                                                                             : u" ENCERRADOS"_s);
}

QString LinhaFiltroPedidos(const FiltroPedidos& f)
{
    QString l;
    Coloca(l, 1, FaixaDatas(u"EMISSÃO"_s, f.emissaoInicial, f.emissaoFinal));
    Coloca(l, 41, u"EMPRESA: "_s + f.tipoInicial + QLatin1Char('-') + f.codigoInicial + u" ATÉ "_s +
                      f.tipoFinal + QLatin1Char('-') + f.codigoFinal);
    Coloca(l, 72, u"PEDIDO DE VENDAS DE: "_s + f.pedidoInicial + u" ATÉ "_s + f.pedidoFinal);
    Coloca(l, 121, u"DESTINO DE: "_s + f.destinoInicial + u" ATÉ "_s + f.destinoFinal);
    return l;
}

double EstoqueLivre::serve(const QString& item, double saldo)
{
    if (saldo <= 0)
        return 0;
    const auto e = estoque_.constFind(item);
    if (e == estoque_.constEnd())
        return 0;
    const double resto = *e - dado_.value(item);
    if (resto >= saldo)
        dado_[item] += saldo;
    return resto;
}

LeituraPedidos::LeituraPedidos(Contexto& c, FiltroPedidos f, const QDate& hoje)
    : c_(c), f_(std::move(f)), dia_(hoje.toString(u"yyyyMMdd"_s))
{
}

void LeituraPedidos::entrega(QVector<LinhaPedidoVenda>& r)
{
    if (linha_.isEmpty())
        return;
    LinhaPedidoVenda& l = linha_[daLinha_];
    l.disponivel = livre_.serve(l.item, l.saldo);
    for (LinhaPedidoVenda& x : linha_)
        r.append(std::move(x));
    linha_.clear();
}

bool LeituraPedidos::proximas(int maximo, QVector<LinhaPedidoVenda>& r)
{
    using L = LinhaPedidoVenda;
    if (fim_)
        return false;
    if (!rs_) {
        // Read as the server sends the rows: the first part does not wait for the last row.
        rs_.emplace(c_.bd().consultaEmFluxo(SqlLinhasComParcelas(c_, f_)));
        // Nothing listed: no stock to read.
        if (!rs_->eof() && f_.pendentes) {
            QHash<QString, double> estoque;
            for (auto rs = c_.bd().consulta(SqlEstoqueLivre(c_, f_)); !rs.eof(); rs.proximo())
                if (!rs.campo(1).isNull())
                    estoque.insert(rs.texto(0), rs.campo(1).toDouble());
            livre_ = EstoqueLivre(std::move(estoque));
        }
    }
    const qsizetype inicio = r.size();
    // Stored numbers are read as such, never through the regional settings.
    for (plat::Registros& rs = *rs_; !rs.eof(); rs.proximo()) {
        const QString p = rs.texto(kPedido), ln = rs.texto(kLinha);
        if (linha_.isEmpty() || p != pedido_ || ln != numLinha_) {
            // A new line: the one before is whole.
            entrega(r);
            if (r.size() - inicio >= maximo)
                return true;
            if (pedido_.isNull() || p != pedido_) {
                if (!pedido_.isNull()) {
                    L& separador = linha_.emplace_back();
                    separador.pedido = pedido_;
                }
                L& o = linha_.emplace_back();
                o.tipo = L::Tipo::Pedido;
                o.pedido = p;
                o.emissao = rs.texto(kEmissao);
                o.tipoCliente = rs.texto(kTipoCliente);
                o.cliente = rs.texto(kCliente);
                o.nomeCliente = rs.texto(kNomeCliente);
                o.destino = rs.texto(kDestino);
                o.descricaoDestino = rs.texto(kDescDestino);
            }
            pedido_ = p;
            numLinha_ = ln;
            daLinha_ = linha_.size();
            L& l = linha_.emplace_back();
            l.tipo = L::Tipo::Linha;
            l.pedido = p;
            l.linha = ln;
            l.item = rs.texto(kItem);
            l.revisao = rs.texto(kRevisao);
            l.descricao = rs.texto(kDescricao);
            l.unidade = rs.texto(kUnidadeItem);
        }
        if (rs.campo(kParcela).isNull())
            continue; // a line without instalments
        L& e = linha_.emplace_back();
        e.tipo = L::Tipo::Parcela;
        e.pedido = p;
        e.linha = ln;
        const QVariant status = rs.campo(kStatus);
        e.status = status.toString();
        e.prioridade = rs.texto(kPrioridade);
        e.dataContratual = rs.texto(kContratual);
        e.dataPrevista = rs.texto(kPrevista);
        e.pedida = rs.campo(kPedida).toDouble();
        e.saldo = rs.campo(kSaldo).toDouble();
        const bool finalizada = Finalizada(e.status.trimmed());
        e.atrasada = !e.dataPrevista.trimmed().isEmpty() && dia_ > e.dataPrevista && e.saldo > 0 && !finalizada;
        // The line's sums: every instalment ordered, the open quantity of those not finished
        // (a status of none counts as not open, as the server compares it).
        L& l = linha_[daLinha_];
        l.pedida += e.pedida;
        if (!status.isNull() && !finalizada)
            l.saldo += e.saldo;
    }
    entrega(r);
    fim_ = true;
    return false;
}

QVector<LinhaPedidoVenda> CarregaPedidos(Contexto& c, const FiltroPedidos& f, const QDate& hoje)
{
    QVector<LinhaPedidoVenda> r;
    LeituraPedidos l(c, f, hoje);
    while (l.proximas(INT_MAX, r)) {
    }
    return r;
}

} // namespace qor::slp
