/*
 * Builds the SQL that lists deliveries for closing and matches open deliveries with the quantities
 * invoiced for them. Deliveries are grouped by product and planned date, and by application unless
 * porProduto is set; each group owns the shipments after the previous planned date of its product
 * up to its own. LeGruposExpedicao and LeGruposExpedicaoPorGrupo both fill such groups and pass
 * them one by one to a callback, the first with three reads in all, the second with two more reads
 * per group. RegistraExpedicoes takes filled groups and records them in units, falling back to one
 * group at a time.
 */
#include "mps/msv/ConsultasEncerramento.h"

#include "common/base/Sql.h"
#include "platform/Db.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace qor::ModMSV {

namespace {

QString Numero(double v, int decimais) { return SqlDecimal(v, decimais); }

// Open deliveries (VNDAMSET) joined to their MSV header (VNDAMSVN) and to their item (ENGAITCD).
CondicoesSql& AbertasComCabecalhoEItem(CondicoesSql& w)
{
    // The FROM of the caller must name all three tables. These are inner joins: a delivery whose
    // header of the same revision or whose item is missing drops out of the lists.
    return w.e(u"VNDAMSET.AMSET_FLAGS <> 'F'"_s)
        .e(u"VNDAMSET.AMSET_FLAGS <> 'E'"_s)
        .e(u"VNDAMSET.AMSET_EMPRESA = VNDAMSVN.AMSVN_EMPRESA"_s)
        .e(u"VNDAMSET.AMSET_UNIDADE = VNDAMSVN.AMSVN_UNIDADE"_s)
        .e(u"VNDAMSET.AMSET_APLICACAO = VNDAMSVN.AMSVN_APLICACAO"_s)
        .e(u"VNDAMSET.AMSET_PRODUTO = VNDAMSVN.AMSVN_PRODUTO"_s)
        .e(u"VNDAMSET.AMSET_REV = VNDAMSVN.AMSVN_REV"_s)
        .e(u"VNDAMSET.AMSET_PRODUTO = ENGAITCD.AITCD_COD_ITEM"_s);
}

} // namespace

// ---- Finalising ------------------------------------------------------------------------------

QString SqlEntregasAFinalizar(Contexto& c, const FiltroFinalizacao& f)
{
    const QString colunaData = f.data == DataFinalizacao::Contratual ? u"VNDAMSET.AMSET_ENTRE_CONT"_s
                                                                     : u"VNDAMSET.AMSET_ENTREG_PREV"_s;
    CondicoesSql w;
    w.compara(u"VNDAMSET.AMSET_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"VNDAMSET.AMSET_UNIDADE"_s, u"="_s, c.gUnidade);
    // The share still open is compared with the limit: 200 ordered and 190 delivered leave 10 *
    // 100.0 / 200 = 5 %, listed for a limit of 5 or more. More delivered than ordered gives a
    // negative share, which passes any limit from 0 up.
    AbertasComCabecalhoEItem(w)
        .e(u"VNDAMSVN.AMSVN_TIPO_EMP = SUPAEMPR.AEMPR_TIPO"_s)
        .e(u"VNDAMSVN.AMSVN_CLIENTE = SUPAEMPR.AEMPR_CODIGO"_s)
        // A delivery ordered with 0 has nothing open: its share is 0 % (no division by zero).
        .comparaLiteral(u"(CASE WHEN VNDAMSET.AMSET_QTD_ENC = 0 THEN 0 ELSE "
                                       "((VNDAMSET.AMSET_QTD_ENC - VNDAMSET.AMSET_QTD_ENTREGUE) * 100.0) / "
                                       "VNDAMSET.AMSET_QTD_ENC END)"_s,
                        u"<="_s, Numero(f.percentual, 2))
        .seHouver(colunaData, u">="_s, f.inicial)
        .seHouver(colunaData, u"<="_s, f.final);
    // ORDER BY goes by position, here application, product and description; moving a column
    // changes the order of the list.
    return u"SELECT VNDAMSET.AMSET_APLICACAO as Aplicacao, VNDAMSET.AMSET_PRODUTO as Produto, "
                          "ENGAITCD.AITCD_DESCRICAO as Descricao, VNDAMSET.AMSET_ENTRE_CONT as Contratual, "
                          "VNDAMSET.AMSET_ENTREG_PREV as Prevista, VNDAMSET.AMSET_QTD_ENC as QtdEncomendada, "
                          "VNDAMSET.AMSET_QTD_ENTREGUE as QtdEntregue, "
                          "VNDAMSET.AMSET_QTD_ENC - VNDAMSET.AMSET_QTD_ENTREGUE as Saldo, "
                          "VNDAMSET.AMSET_FLAGS as Status, VNDAMSVN.AMSVN_TIPO_EMP as TipoEmpresa, "
                          "VNDAMSVN.AMSVN_CLIENTE as CodigoEmpresa, SUPAEMPR.AEMPR_RAZAO_SOCIAL as RazaoSocial, "
                          "VNDAMSET.AMSET_PRIORIDADE as Prioridade, VNDAMSET.AMSET_REV as Revisao "
                          "FROM VNDAMSET, VNDAMSVN, SUPAEMPR, ENGAITCD"_s +
           w.where() + u" ORDER BY 1, 2, 3 "_s;
}

// ---- Update from shipped invoices ------------------------------------------------------------

QString SqlGruposExpedicao(Contexto& c, const FiltroExpedicao& f)
{
    CondicoesSql w;
    w.compara(u"VNDAMSET.AMSET_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"VNDAMSET.AMSET_UNIDADE"_s, u"="_s, c.gUnidade)
        .compara(u"VNDAMSET.AMSET_APLICACAO"_s, u">="_s, f.aplicacaoInicial)
        .compara(u"VNDAMSET.AMSET_APLICACAO"_s, u"<="_s, f.aplicacaoFinal)
        .compara(u"VNDAMSET.AMSET_PRODUTO"_s, u">="_s, f.produtoInicial)
        .compara(u"VNDAMSET.AMSET_PRODUTO"_s, u"<="_s, f.produtoFinal);
    AbertasComCabecalhoEItem(w)
        .e(u"VNDAMSET.AMSET_QTD_ENC - VNDAMSET.AMSET_QTD_ENTREGUE > 0"_s)
        .seHouver(u"VNDAMSET.AMSET_ENTREG_PREV"_s, u"<="_s, f.entregaFinal);
    const QString aplicacao = f.porProduto ? QString() : u"VNDAMSET.AMSET_APLICACAO as Aplicacao, "_s;
    const QString grupo = f.porProduto ? QString() : u"VNDAMSET.AMSET_APLICACAO, "_s;
    // Saldo is the sum of the ordered quantities, not of the open ones: deliveries of 100 and 50
    // with 30 already delivered give 150. The readers below keep it as encomendado.
    return u"SELECT "_s + aplicacao +
           u"VNDAMSET.AMSET_PRODUTO as CodigoItem, ENGAITCD.AITCD_DESCRICAO as Descricao, "
                          "VNDAMSET.AMSET_ENTREG_PREV as Prevista, COUNT(*) AS NumEntregas, "
                          "SUM(VNDAMSET.AMSET_QTD_ENC) as Saldo FROM VNDAMSET, VNDAMSVN, ENGAITCD"_s +
           w.where() + u" GROUP BY "_s + grupo +
           u"VNDAMSET.AMSET_PRODUTO, ENGAITCD.AITCD_DESCRICAO, VNDAMSET.AMSET_ENTREG_PREV ORDER BY "_s +
           grupo + u"VNDAMSET.AMSET_PRODUTO, VNDAMSET.AMSET_ENTREG_PREV "_s;
}

QString SqlPrevistaAnterior(Contexto& c, const QString& aplicacao, const QString& produto, const QString& prevista)
{
    // Closed deliveries count here too, as no condition looks at AMSET_FLAGS: their dates still
    // bound a window. MAX without GROUP BY gives one row even when nothing matches, with a null
    // that InicioJanela tests.
    CondicoesSql w;
    w.compara(u"AMSET_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"AMSET_UNIDADE"_s, u"="_s, c.gUnidade);
    if (!aplicacao.isEmpty())
        w.compara(u"AMSET_APLICACAO"_s, u"="_s, Pad(aplicacao, kLargAplicacao));
    w.compara(u"AMSET_PRODUTO"_s, u"="_s, Pad(produto, kLargProduto))
        .compara(u"AMSET_ENTREG_PREV"_s, u"<"_s, prevista);
    return u"SELECT MAX(AMSET_ENTREG_PREV) as Entrega FROM VNDAMSET"_s + w.where();
}

QString SqlExpedicoes(Contexto& c, const QString& aplicacao, const QString& produto, const QString& inicio,
                      const QString& prevista)
{
    CondicoesSql w;
    w.compara(u"VNDANFLN.ANFLN_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"VNDANFLN.ANFLN_UNIDADE"_s, u"="_s, c.gUnidade)
        .e(u"VNDANFLN.ANFLN_TIPO_NOTA = 'S'"_s);
    if (!aplicacao.isEmpty())
        w.compara(u"VNDANFLN.ANFLN_APLICACAO"_s, u"="_s, Pad(aplicacao, kLargAplicacao));
    // The start is excluded and the end included, so a shipment on a planned date belongs to that
    // date's group and not also to the next one.
    w.compara(u"VNDANFTR.ANFTR_COD_ITEM"_s, u"="_s, Pad(produto, kLargProduto))
        .compara(u"VNDANFTR.ANFTR_DATA"_s, u"<="_s, prevista)
        .compara(u"VNDANFTR.ANFTR_DATA"_s, u">"_s, inicio)
        .e(u"VNDANFTR.ANFTR_EMPRESA = VNDANFLN.ANFLN_EMPRESA"_s)
        .e(u"VNDANFTR.ANFTR_UNIDADE = VNDANFLN.ANFLN_UNIDADE"_s)
        .e(u"VNDANFTR.ANFTR_TIPO_NOTA = VNDANFLN.ANFLN_TIPO_NOTA"_s)
        .e(u"VNDANFTR.ANFTR_NUM_NOTA = VNDANFLN.ANFLN_NUM_NOTA"_s)
        .e(u"VNDANFTR.ANFTR_LINHA_NOTA = VNDANFLN.ANFLN_LINHA_NOTA"_s);
    // The sign is turned: a stock movement of -40 counts as 40 shipped. Several invoice lines of
    // one day become one row.
    return u"SELECT VNDANFTR.ANFTR_DATA as Periodo, SUM(VNDANFTR.ANFTR_QTD_ESTOQUE * -1) as Quantidade "
                          "FROM VNDANFTR, VNDANFLN"_s +
           w.where() + u" GROUP BY VNDANFTR.ANFTR_DATA ORDER BY VNDANFTR.ANFTR_DATA "_s;
}

QString InicioJanela(Contexto& c, const QString& aplicacao, const QString& produto, const QString& prevista)
{
    auto rs = c.bd().consulta(SqlPrevistaAnterior(c, aplicacao, produto, prevista));
    if (!rs.eof() && !rs.nulo(u"Entrega"_s) && !rs.texto(u"Entrega"_s).trimmed().isEmpty())
        return rs.texto(u"Entrega"_s);
    // With no earlier planned date the window starts from the first of the month: "20240515" gives
    // "20240501".
    return prevista.left(6) + u"01"_s;
}

void LeGruposExpedicaoPorGrupo(Contexto& c, const FiltroExpedicao& f, const std::function<void(const GrupoExpedicao&)>& grupo)
{
    // The groups are read whole before the shipments, so one result set is open at a time.
    QList<GrupoExpedicao> grupos;
    {
        auto rs = c.bd().consulta(SqlGruposExpedicao(c, f));
        for (; !rs.eof(); rs.proximo()) {
            GrupoExpedicao g;
            // The query has no Aplicacao column when porProduto is set. The field then stays
            // empty, and InicioJanela and SqlExpedicoes leave the application out of their
            // conditions.
            if (!f.porProduto)
                g.aplicacao = rs.texto(u"Aplicacao"_s);
            g.produto = rs.texto(u"CodigoItem"_s);
            g.descricao = rs.texto(u"Descricao"_s);
            g.prevista = rs.texto(u"Prevista"_s);
            g.entregas = rs.campo(u"NumEntregas"_s).toInt();
            g.encomendado = rs.campo(u"Saldo"_s).toDouble();
            grupos << g;
        }
    }
    for (GrupoExpedicao& g : grupos) {
        g.inicioJanela = InicioJanela(c, g.aplicacao, g.produto, g.prevista);
        auto rs = c.bd().consulta(SqlExpedicoes(c, g.aplicacao, g.produto, g.inicioJanela, g.prevista));
        for (; !rs.eof(); rs.proximo()) {
            Expedicao e;
            e.data = rs.texto(u"Periodo"_s);
            e.quantidade = rs.campo(u"Quantidade"_s).toDouble();
            // Running total in date order: days of 40 and 25 get acumulado 40 and 65, and expedido
            // ends at 65.
            g.expedido += e.quantidade;
            e.acumulado = g.expedido;
            g.expedicoes << e;
        }
        // The group lives in the local list, so a callback that needs it later must copy it.
        grupo(g);
    }
}

namespace {

QList<GrupoExpedicao> LeGrupos(Contexto& c, const FiltroExpedicao& f)
{
    // Reads the same columns as the loop in LeGruposExpedicaoPorGrupo, so a new field of the group
    // has to be filled in both. The result set closes on return, before the next read starts.
    QList<GrupoExpedicao> grupos;
    auto rs = c.bd().consulta(SqlGruposExpedicao(c, f));
    for (; !rs.eof(); rs.proximo()) {
        GrupoExpedicao g;
        if (!f.porProduto)
            g.aplicacao = rs.texto(u"Aplicacao"_s);
        g.produto = rs.texto(u"CodigoItem"_s);
        g.descricao = rs.texto(u"Descricao"_s);
        g.prevista = rs.texto(u"Prevista"_s);
        g.entregas = rs.campo(u"NumEntregas"_s).toInt();
        g.encomendado = rs.campo(u"Saldo"_s).toDouble();
        grupos << g;
    }
    return grupos;
}

// The key of a product (and application) in the maps below.
QString ChaveProduto(const FiltroExpedicao& f, const QString& aplicacao, const QString& produto)
{
    // Fixed widths keep the two codes apart without a separator, and rows match whether or not
    // their codes arrive with trailing blanks. With porProduto the application is dropped, as both
    // queries below return it empty.
    return (f.porProduto ? QString() : Pad(aplicacao, kLargAplicacao)) + Pad(produto, kLargProduto);
}

} // namespace

QString SqlPrevistasDosProdutos(Contexto& c, const FiltroExpedicao& f)
{
    // As in SqlPrevistaAnterior, deliveries of any status count. Dates after entregaFinal are not
    // needed, because a window starts at a date before its group's own.
    CondicoesSql w;
    w.compara(u"AMSET_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"AMSET_UNIDADE"_s, u"="_s, c.gUnidade)
        .compara(u"AMSET_PRODUTO"_s, u">="_s, f.produtoInicial)
        .compara(u"AMSET_PRODUTO"_s, u"<="_s, f.produtoFinal)
        .seHouver(u"AMSET_ENTREG_PREV"_s, u"<="_s, f.entregaFinal);
    if (!f.porProduto)
        w.compara(u"AMSET_APLICACAO"_s, u">="_s, f.aplicacaoInicial)
            .compara(u"AMSET_APLICACAO"_s, u"<="_s, f.aplicacaoFinal);
    // An empty text stands in for the application so the columns keep their places;
    // LeGruposExpedicao reads them by number.
    const QString aplicacao = f.porProduto ? u"'' AS Aplicacao"_s : u"AMSET_APLICACAO AS Aplicacao"_s;
    return u"SELECT DISTINCT "_s + aplicacao +
           u", AMSET_PRODUTO AS Produto, AMSET_ENTREG_PREV AS Prevista FROM VNDAMSET"_s + w.where();
}

QString SqlExpedicoesDosProdutos(Contexto& c, const FiltroExpedicao& f, const QString& inicio)
{
    // One lower limit for all products: the rows may reach further back than a given group's
    // window, and LeGruposExpedicao cuts them. The application is a column of VNDANFLN, which is
    // one reason for the join.
    CondicoesSql w;
    w.compara(u"VNDANFLN.ANFLN_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"VNDANFLN.ANFLN_UNIDADE"_s, u"="_s, c.gUnidade)
        .e(u"VNDANFLN.ANFLN_TIPO_NOTA = 'S'"_s)
        .compara(u"VNDANFTR.ANFTR_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"VNDANFTR.ANFTR_COD_ITEM"_s, u">="_s, f.produtoInicial)
        .compara(u"VNDANFTR.ANFTR_COD_ITEM"_s, u"<="_s, f.produtoFinal)
        .compara(u"VNDANFTR.ANFTR_DATA"_s, u">"_s, inicio)
        .seHouver(u"VNDANFTR.ANFTR_DATA"_s, u"<="_s, f.entregaFinal)
        .e(u"VNDANFTR.ANFTR_UNIDADE = VNDANFLN.ANFLN_UNIDADE"_s)
        .e(u"VNDANFTR.ANFTR_TIPO_NOTA = VNDANFLN.ANFLN_TIPO_NOTA"_s)
        .e(u"VNDANFTR.ANFTR_NUM_NOTA = VNDANFLN.ANFLN_NUM_NOTA"_s)
        .e(u"VNDANFTR.ANFTR_LINHA_NOTA = VNDANFLN.ANFLN_LINHA_NOTA"_s);
    if (!f.porProduto)
        w.compara(u"VNDANFLN.ANFLN_APLICACAO"_s, u">="_s, f.aplicacaoInicial)
            .compara(u"VNDANFLN.ANFLN_APLICACAO"_s, u"<="_s, f.aplicacaoFinal);
    const QString aplicacao = f.porProduto ? u"''"_s : u"VNDANFLN.ANFLN_APLICACAO"_s;
    return u"SELECT "_s + aplicacao +
           u" AS Aplicacao, VNDANFTR.ANFTR_COD_ITEM AS Produto, VNDANFTR.ANFTR_DATA AS Periodo, "
                          "SUM(VNDANFTR.ANFTR_QTD_ESTOQUE * -1) AS Quantidade FROM VNDANFTR, VNDANFLN"_s +
           w.where() + u" GROUP BY "_s +
           (f.porProduto ? QString() : u"VNDANFLN.ANFLN_APLICACAO, "_s) +
           u"VNDANFTR.ANFTR_COD_ITEM, VNDANFTR.ANFTR_DATA"_s;
}

void LeGruposExpedicao(Contexto& c, const FiltroExpedicao& f, const std::function<void(const GrupoExpedicao&)>& grupo)
{
    // Three reads whatever the number of groups: the groups, every planned date of their
    // products, and the shipments of their products after the earliest window start; the
    // windows are cut in memory exactly as the per-group reads cut them.
    QList<GrupoExpedicao> grupos = LeGrupos(c, f);
    if (grupos.isEmpty())
        return;
    QHash<QString, QStringList> previstas; // product (and application) -> planned dates, ascending
    {
        auto rs = c.bd().consulta(SqlPrevistasDosProdutos(c, f));
        for (; !rs.eof(); rs.proximo())
            previstas[ChaveProduto(f, rs.texto(0), rs.texto(1))] << rs.texto(2);
    }
    // The query sets no order, and the binary search below needs ascending dates.
    for (QStringList& l : previstas)
        std::sort(l.begin(), l.end());
    QString menorInicio;
    for (GrupoExpedicao& g : grupos) {
        const QStringList& datas = previstas.value(ChaveProduto(f, g.aplicacao, g.produto));
        // lower_bound finds the first date not before the group's own, so the one before it is the
        // latest strictly earlier date. With 20240410 and 20240515, the group of 20240515 starts
        // at 20240410; the group of 20240410 has none before it and starts at 20240401.
        const auto pos = std::lower_bound(datas.begin(), datas.end(), g.prevista);
        g.inicioJanela = pos == datas.begin() ? g.prevista.left(6) + u"01"_s : *(pos - 1);
        // The smallest start covers every group with one shipment query; empty means that no group
        // has been seen yet.
        if (menorInicio.isEmpty() || g.inicioJanela < menorInicio)
            menorInicio = g.inicioJanela;
    }
    QHash<QString, QList<Expedicao>> expedicoes; // product (and application) -> days, ascending
    {
        auto rs = c.bd().consulta(SqlExpedicoesDosProdutos(c, f, menorInicio));
        for (; !rs.eof(); rs.proximo()) {
            Expedicao e;
            e.data = rs.texto(2);
            e.quantidade = rs.campo(3).toDouble();
            expedicoes[ChaveProduto(f, rs.texto(0), rs.texto(1))] << e;
        }
    }
    for (QList<Expedicao>& l : expedicoes)
        std::sort(l.begin(), l.end(), [](const Expedicao& a, const Expedicao& b) { return a.data < b.data; });
    for (GrupoExpedicao& g : grupos) {
        for (const Expedicao& e : expedicoes.value(ChaveProduto(f, g.aplicacao, g.produto))) {
            // Same bounds as SqlExpedicoes: with a window from 20240410 to 20240515, a shipment of
            // 20240410 is left to the earlier group and one of 20240515 counts here.
            if (e.data <= g.inicioJanela || e.data > g.prevista)
                continue;
            Expedicao x = e;
            g.expedido += x.quantidade;
            x.acumulado = g.expedido;
            g.expedicoes << x;
        }
        grupo(g);
    }
}

namespace {

// The pick lists of the filters: code and name of the applications, or of the products, that
// have rows of the company and unit in a table (its column prefix p) meeting a condition.
QString SqlAplicacoesCom(Contexto& c, const QString& tabela, const QString& p, const QString& condicao)
{
    // EXISTS gives each application once however many rows it has. The table, prefix and condition
    // go into the text as they are, so callers pass fixed SQL; only company and unit go through
    // SqlTexto.
    return u"SELECT AAPLC_CODIGO as CODIGO, AAPLC_DESCRICAO as NOME FROM GRLAAPLC "
                          "WHERE EXISTS (SELECT 1 FROM "_s +
           tabela + u" WHERE "_s + p + u"_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
           u" AND "_s + p + u"_UNIDADE = "_s + SqlTexto(c.gUnidade) + u" AND "_s +
           condicao + u" AND "_s + p + u"_APLICACAO = AAPLC_CODIGO) ORDER BY AAPLC_CODIGO "_s;
}

QString SqlProdutosCom(Contexto& c, const QString& tabela, const QString& p, const QString& produto,
                       const QString& condicao)
{
    // tabela "VNDAMSET" and p "AMSET" give "VNDAMSET.AMSET", to which "_PRODUTO" is added, so
    // produto must begin with its underscore.
    const QString t = tabela + QLatin1Char('.') + p;
    return u"SELECT DISTINCT "_s + t + produto +
           u" as CODIGO, ENGAITCD.AITCD_DESCRICAO as NOME FROM "_s + tabela +
           u", ENGAITCD WHERE "_s + t + u"_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
           u" AND "_s + t + u"_UNIDADE = "_s + SqlTexto(c.gUnidade) + u" AND "_s +
           condicao + u" AND "_s + t + produto + u" = ENGAITCD.AITCD_COD_ITEM ORDER BY 1 "_s;
}

} // namespace

QString SqlAplicacoesEntregasAbertas(Contexto& c)
{
    return SqlAplicacoesCom(c, u"VNDAMSET"_s, u"AMSET"_s,
                            u"AMSET_FLAGS <> 'E' AND AMSET_FLAGS <> 'F'"_s);
}

QString SqlProdutosEntregasAbertas(Contexto& c)
{
    return SqlProdutosCom(c, u"VNDAMSET"_s, u"AMSET"_s, u"_PRODUTO"_s,
                          u"VNDAMSET.AMSET_FLAGS <> 'E' AND VNDAMSET.AMSET_FLAGS <> 'F'"_s);
}

QString SqlAplicacoesExpedidas(Contexto& c)
{
    return SqlAplicacoesCom(c, u"VNDANFLN"_s, u"ANFLN"_s,
                            u"ANFLN_TIPO_NOTA = 'S'"_s);
}

QString SqlProdutosExpedidos(Contexto& c)
{
    return SqlProdutosCom(c, u"VNDANFTR"_s, u"ANFTR"_s, u"_COD_ITEM"_s,
                          u"VNDANFTR.ANFTR_TIPO_NOTA = 'S'"_s);
}

QVector<ResultadoExpedicao> RegistraExpedicoes(Contexto& c, const QVector<GrupoExpedicao>& grupos)
{
    // One outcome per group, in the order of grupos; every path below has to keep that pairing.
    QVector<ResultadoExpedicao> r;
    const auto umAUm = [&](qsizetype ini, qsizetype fim) {
        for (qsizetype i = ini; i < fim; ++i) {
            const GrupoExpedicao& g = grupos[i];
            // Stays Ignorada when the record is locked or there is no current record; a lock also
            // leaves a warning in falhas. Other errors go up to the caller and end the whole run.
            ResultadoExpedicao feito = ResultadoExpedicao::Ignorada;
            try {
                feito = RegistraExpedicao(c, g.aplicacao, g.produto, g.prevista, g.entregas, g.encomendado, g.expedido);
            } catch (const plat::Erro& e) {
                if (e.numero() == plat::ErroRegistroBloqueado)
                    c.falhas.registraAviso(kMsgRegistroBloqueado);
                else if (e.numero() != plat::ErroSemRegistroAtual)
                    throw;
            }
            r.append(feito);
        }
    };
    // Inside the caller's transaction a failure cannot undo a unit alone.
    if (c.bd().emTransacao()) {
        umAUm(0, grupos.size());
        return r;
    }
    // kGruposPorUnidade groups that write to a transaction (those left alone ride along), in one
    // statement. A unit ends before a group that would meet the deliveries of one of its own, or
    // whose application is given where the unit's are not (or the other way round). A unit that
    // fails (a lock) runs one group to a transaction. Each unit is committed on its own; from
    // three units on, the disk is waited for once, at the end.
    std::optional<plat::ConfirmacoesEmSequencia> emSequencia;
    if (grupos.size() > 2 * kGruposPorUnidade)
        emSequencia.emplace(c.bd());
    // fim ends up one past the unit and is where the next one begins. The first group always fits,
    // since chaves is empty and comAplicacao unset, so the loop moves on every time.
    for (qsizetype ini = 0, fim = 0; ini < grupos.size(); ini = fim) {
        QVector<GrupoEnviado> unidade;
        QSet<QString> chaves;
        std::optional<bool> comAplicacao;
        // Only groups that write add to chaves: three of them with two ignored between make a unit
        // of five that counts as three.
        for (fim = ini; fim < grupos.size() && chaves.size() < kGruposPorUnidade; ++fim) {
            const GrupoExpedicao& g = grupos[fim];
            if (DecisaoExpedicao(g.entregas, g.encomendado, g.expedido) != ResultadoExpedicao::Ignorada) {
                const bool temAplicacao = !g.aplicacao.trimmed().isEmpty();
                // Trimmed, so "A1" and "A1 " give one key; the separator is needed as the parts no
                // longer have fixed lengths.
                const QString chave = Pad(g.aplicacao, kLargAplicacao).trimmed() + QLatin1Char('|') +
                                      Pad(g.produto, kLargProduto).trimmed() + QLatin1Char('|') + g.prevista.trimmed();
                // The group is not consumed: keys X, Y, X make a unit of the first two, and the
                // third opens the next.
                if (comAplicacao.value_or(temAplicacao) != temAplicacao || chaves.contains(chave))
                    break;
                comAplicacao = temAplicacao;
                chaves.insert(chave);
            }
            unidade.append({g.aplicacao, g.produto, g.prevista, g.entregas, g.encomendado, g.expedido});
        }
        try {
            // Results are added only when the call returns, so a failed unit leaves none behind
            // and umAUm can add its own for the same groups.
            r.append(RegistraExpedicoesJuntas(c, unidade));
            continue;
        } catch (const plat::Erro&) {
            // Undone: its groups again one at a time, each with its own outcome.
        }
        umAUm(ini, fim);
    }
    // Not reached when umAUm throws. For a short list emSequencia was never filled and there is
    // nothing to conclude.
    if (emSequencia)
        emSequencia->conclui(kMsgExpedicoesNaoConfirmadas);
    return r;
}

} // namespace qor::ModMSV
