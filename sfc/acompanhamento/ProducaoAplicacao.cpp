/*
 * Compares what finished orders were to produce with what they delivered, at one of three levels
 * of detail. The level chooses the key columns of the statement, and ProducaoAplicacao names those
 * same columns to LeProducao, which merges the rows and adds the totals. The two choices have to
 * agree, as does the sort of the statement, because LeProducao only merges neighbouring rows. The
 * charts are made from the result already read, without another query.
 */
#include "sfc/acompanhamento/ProducaoAplicacao.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

const QString kChamador = u"frmMovSFCPoa"_s;

// The conditions both parts share: company, unit, items, applications, finished orders, dates.
void CondicoesOrdens(CondicoesSql& w, const Contexto& c, const FiltroProducaoAplicacao& f)
{
    w.compara(u"CPRAOPSF.AOPSF_EMPRESA"_s, u"="_s, c.gEmpresa)
        .compara(u"CPRAOPSF.AOPSF_UNIDADE"_s, u"="_s, c.gUnidade)
        .compara(u"CPRAOPSF.AOPSF_COD_ITEM"_s, u">="_s, Pad(f.itemInicial, kLargItem))
        .compara(u"CPRAOPSF.AOPSF_COD_ITEM"_s, u"<="_s, Pad(f.itemFinal, kLargItem))
        .compara(u"CPRAOPSF.AOPSF_APLICACAO"_s, u">="_s, Pad(f.aplicacaoInicial, kLargAplicacao))
        .compara(u"CPRAOPSF.AOPSF_APLICACAO"_s, u"<="_s, Pad(f.aplicacaoFinal, kLargAplicacao))
        .compara(u"CPRAOPSF.AOPSF_DATA_TER"_s, u"<>"_s, kDataNula)
        .faixa(u"CPRAOPSF.AOPSF_DATA_INI"_s, f.inicioInicial, f.inicioFinal)
        .faixa(u"CPRAOPSF.AOPSF_DATA_NEC"_s, f.necessidadeInicial, f.necessidadeFinal);
}

} // namespace

QString SqlProducaoAplicacao(const Contexto& c, const FiltroProducaoAplicacao& f)
{
    const QString aplicacao = u"CPRAOPSF.AOPSF_APLICACAO AS APLICACAO, "_s;
    // A missing description is replaced by a fixed text, so that rows the outer joins keep without
    // a match still say why they have no name.
    const QString descAplicacao =
        u"COALESCE(GRLAAPLC.AAPLC_DESCRICAO, "_s + SqlTexto(kAplicacaoNaoCadastrada) + u")"_s;
    const QString descItem =
        u"COALESCE(ENGAITCD.AITCD_DESCRICAO, "_s + SqlTexto(kProdutoNaoCadastrado) + u")"_s;
    QString chave, grupo;
    // The first columns of each key are also the sort positions used at the end: application
    // alone, application and item, or application and order. Moving a column here changes the sort
    // and with it the merging in LeProducao.
    switch (f.nivel) {
    case PorAplicacao:
        chave = aplicacao + descAplicacao + u" AS DESCRICAO, "_s;
        grupo = u" GROUP BY CPRAOPSF.AOPSF_APLICACAO, GRLAAPLC.AAPLC_DESCRICAO"_s;
        break;
    case PorItem:
        chave = aplicacao + u"CPRAOPSF.AOPSF_COD_ITEM AS COD_ITEM, "_s + descItem + u" AS DESCRICAO, "_s +
                descAplicacao + u" AS DESCRICAO_GRUPO, "_s;
        grupo = u" GROUP BY CPRAOPSF.AOPSF_APLICACAO, CPRAOPSF.AOPSF_COD_ITEM, ENGAITCD.AITCD_DESCRICAO, "
                               "GRLAAPLC.AAPLC_DESCRICAO"_s;
        break;
    default:
        chave = aplicacao + u"CPRAOPSF.AOPSF_NUM_OP AS OP, CPRAOPSF.AOPSF_COD_ITEM AS COD_ITEM, "_s + descItem +
                u" AS DESCRICAO, "_s + descAplicacao + u" AS DESCRICAO_GRUPO, "_s;
        grupo = u" GROUP BY CPRAOPSF.AOPSF_APLICACAO, CPRAOPSF.AOPSF_NUM_OP, CPRAOPSF.AOPSF_COD_ITEM, "
                               "ENGAITCD.AITCD_DESCRICAO, GRLAAPLC.AAPLC_DESCRICAO"_s;
        break;
    }
    // The descriptions by join: a missing application or item keeps its rows.
    const QString juncoes = u" LEFT JOIN GRLAAPLC ON GRLAAPLC.AAPLC_CODIGO = CPRAOPSF.AOPSF_APLICACAO"
                                           " LEFT JOIN ENGAITCD ON ENGAITCD.AITCD_COD_ITEM = CPRAOPSF.AOPSF_COD_ITEM"_s;
    // Both parts take the same order conditions; if they differed, deliveries could appear for
    // orders whose planned quantity was left out.
    CondicoesSql prevista;
    CondicoesOrdens(prevista, c, f);
    CondicoesSql realizada;
    CondicoesOrdens(realizada, c, f);
    // An order without transfers has no row in the second part. Its row in the first keeps it in
    // the list, with 0 delivered.
    realizada.e(u"CPRAOPTR.AOPTR_QTD_ESTOQUE <> 0"_s);
    // Planned and delivered quantities are summed in separate parts because the join repeats an
    // order for each of its transfers: an order of 100 with three transfers would count as 300 to
    // produce. Each part fills the other's column with 0, and the final sort brings the two rows
    // of a key together.
    return u"SELECT "_s + chave + u"SUM(CPRAOPSF.AOPSF_QTD_FABRICAR) AS PRODUZIR, 0 AS PRODUZIDA FROM CPRAOPSF"_s +
           juncoes + prevista.where() + grupo + u" UNION ALL SELECT "_s + chave +
           u"0 AS PRODUZIR, SUM(CPRAOPTR.AOPTR_QTD_ESTOQUE) AS PRODUZIDA FROM CPRAOPSF"
                          " INNER JOIN CPRAOPTR ON CPRAOPTR.AOPTR_EMPRESA = CPRAOPSF.AOPSF_EMPRESA"
                          " AND CPRAOPTR.AOPTR_UNIDADE = CPRAOPSF.AOPSF_UNIDADE AND CPRAOPTR.AOPTR_NUM_OP = CPRAOPSF.AOPSF_NUM_OP"_s +
           juncoes + realizada.where() + grupo + (f.nivel == PorAplicacao ? u" ORDER BY 1"_s : u" ORDER BY 1, 2"_s);
}

ResultadoProducao ProducaoAplicacao(Contexto& c, const FiltroProducaoAplicacao& f)
{
    CamposProducao campos;
    campos.grupo = u"APLICACAO"_s;
    // The statement has no item or group description columns at the application level, so their
    // names stay empty. The empty item name also tells LeProducao to make no "Total" rows.
    if (f.nivel != PorAplicacao) {
        campos.item = u"COD_ITEM"_s;
        campos.descricaoGrupo = u"DESCRICAO_GRUPO"_s;
    }
    if (f.nivel == PorOrdem)
        campos.op = u"OP"_s;
    return LeProducao(c, SqlProducaoAplicacao(c, f), campos);
}

PedidoGrafico GraficoAplicacoes(const ResultadoProducao& r, int nivel)
{
    // At this level the rows are single orders, so the request goes back with a message and no
    // chart.
    if (nivel == PorOrdem) {
        PedidoGrafico p;
        p.mensagem = kMsgDadosGrafico;
        return p;
    }
    // At the item level the chart takes the "Total" rows; at the application level the rows
    // themselves are the applications.
    return GraficoGrupos(r, nivel == PorItem, u"Acompanhamento da Produção por Aplicação"_s, kChamador);
}

PedidoGrafico GraficoItensAplicacao(const ResultadoProducao& r, const QString& aplicacao)
{
    // The application is matched exactly against the rows, which have lost their trailing blanks;
    // it is trimmed for the title only.
    return GraficoItensGrupo(r, aplicacao,
                             u"Acompanhamento da Produção na Aplicação "_s + aplicacao.trimmed() + u" por Item"_s,
                             kChamador);
}

QString SqlAplicacoesComOrdens(const Contexto& c)
{
    // Orders in any state qualify, not just finished ones. Applications come from GRLAAPLC, so one
    // that exists only in the orders is not offered.
    return u"SELECT DISTINCT GRLAAPLC.AAPLC_CODIGO AS CODIGO, GRLAAPLC.AAPLC_DESCRICAO AS NOME FROM GRLAAPLC "
                          "WHERE EXISTS (SELECT * FROM CPRAOPSF WHERE CPRAOPSF.AOPSF_EMPRESA = "_s +
           SqlTexto(c.gEmpresa) + u" AND CPRAOPSF.AOPSF_UNIDADE = "_s + SqlTexto(c.gUnidade) +
           u" AND CPRAOPSF.AOPSF_APLICACAO = GRLAAPLC.AAPLC_CODIGO) ORDER BY 1"_s;
}

} // namespace qor::sfc
