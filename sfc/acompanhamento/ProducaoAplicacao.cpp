#include "sfc/acompanhamento/ProducaoAplicacao.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"

namespace qor::sfc {

namespace {

const QString kChamador = QStringLiteral("frmMovSFCPoa");

// The conditions both parts share: company, unit, items, applications, finished orders, dates.
void CondicoesOrdens(CondicoesSql& w, const Contexto& c, const FiltroProducaoAplicacao& f)
{
    w.compara(QStringLiteral("CPRAOPSF.AOPSF_EMPRESA"), QStringLiteral("="), c.gEmpresa)
        .compara(QStringLiteral("CPRAOPSF.AOPSF_UNIDADE"), QStringLiteral("="), c.gUnidade)
        .compara(QStringLiteral("CPRAOPSF.AOPSF_COD_ITEM"), QStringLiteral(">="), Pad(f.itemInicial, kLargItem))
        .compara(QStringLiteral("CPRAOPSF.AOPSF_COD_ITEM"), QStringLiteral("<="), Pad(f.itemFinal, kLargItem))
        .compara(QStringLiteral("CPRAOPSF.AOPSF_APLICACAO"), QStringLiteral(">="), Pad(f.aplicacaoInicial, kLargAplicacao))
        .compara(QStringLiteral("CPRAOPSF.AOPSF_APLICACAO"), QStringLiteral("<="), Pad(f.aplicacaoFinal, kLargAplicacao))
        .compara(QStringLiteral("CPRAOPSF.AOPSF_DATA_TER"), QStringLiteral("<>"), kDataNula)
        .faixa(QStringLiteral("CPRAOPSF.AOPSF_DATA_INI"), f.inicioInicial, f.inicioFinal)
        .faixa(QStringLiteral("CPRAOPSF.AOPSF_DATA_NEC"), f.necessidadeInicial, f.necessidadeFinal);
}

} // namespace

QString SqlProducaoAplicacao(const Contexto& c, const FiltroProducaoAplicacao& f)
{
    const QString aplicacao = QStringLiteral("CPRAOPSF.AOPSF_APLICACAO AS APLICACAO, ");
    const QString descAplicacao =
        QStringLiteral("COALESCE(GRLAAPLC.AAPLC_DESCRICAO, ") + SqlTexto(kAplicacaoNaoCadastrada) + QStringLiteral(")");
    const QString descItem =
        QStringLiteral("COALESCE(ENGAITCD.AITCD_DESCRICAO, ") + SqlTexto(kProdutoNaoCadastrado) + QStringLiteral(")");
    QString chave, grupo;
    switch (f.nivel) {
    case PorAplicacao:
        chave = aplicacao + descAplicacao + QStringLiteral(" AS DESCRICAO, ");
        grupo = QStringLiteral(" GROUP BY CPRAOPSF.AOPSF_APLICACAO, GRLAAPLC.AAPLC_DESCRICAO");
        break;
    case PorItem:
        chave = aplicacao + QStringLiteral("CPRAOPSF.AOPSF_COD_ITEM AS COD_ITEM, ") + descItem + QStringLiteral(" AS DESCRICAO, ") +
                descAplicacao + QStringLiteral(" AS DESCRICAO_GRUPO, ");
        grupo = QStringLiteral(" GROUP BY CPRAOPSF.AOPSF_APLICACAO, CPRAOPSF.AOPSF_COD_ITEM, ENGAITCD.AITCD_DESCRICAO, "
                               "GRLAAPLC.AAPLC_DESCRICAO");
        break;
    default:
        chave = aplicacao + QStringLiteral("CPRAOPSF.AOPSF_NUM_OP AS OP, CPRAOPSF.AOPSF_COD_ITEM AS COD_ITEM, ") + descItem +
                QStringLiteral(" AS DESCRICAO, ") + descAplicacao + QStringLiteral(" AS DESCRICAO_GRUPO, ");
        grupo = QStringLiteral(" GROUP BY CPRAOPSF.AOPSF_APLICACAO, CPRAOPSF.AOPSF_NUM_OP, CPRAOPSF.AOPSF_COD_ITEM, "
                               "ENGAITCD.AITCD_DESCRICAO, GRLAAPLC.AAPLC_DESCRICAO");
        break;
    }
    // The descriptions by join: a missing application or item keeps its rows.
    const QString juncoes = QStringLiteral(" LEFT JOIN GRLAAPLC ON GRLAAPLC.AAPLC_CODIGO = CPRAOPSF.AOPSF_APLICACAO"
                                           " LEFT JOIN ENGAITCD ON ENGAITCD.AITCD_COD_ITEM = CPRAOPSF.AOPSF_COD_ITEM");
    CondicoesSql prevista;
    CondicoesOrdens(prevista, c, f);
    CondicoesSql realizada;
    CondicoesOrdens(realizada, c, f);
    realizada.e(QStringLiteral("CPRAOPTR.AOPTR_QTD_ESTOQUE <> 0"));
    return QStringLiteral("SELECT ") + chave + QStringLiteral("SUM(CPRAOPSF.AOPSF_QTD_FABRICAR) AS PRODUZIR, 0 AS PRODUZIDA FROM CPRAOPSF") +
           juncoes + prevista.where() + grupo + QStringLiteral(" UNION ALL SELECT ") + chave +
           QStringLiteral("0 AS PRODUZIR, SUM(CPRAOPTR.AOPTR_QTD_ESTOQUE) AS PRODUZIDA FROM CPRAOPSF"
                          " INNER JOIN CPRAOPTR ON CPRAOPTR.AOPTR_EMPRESA = CPRAOPSF.AOPSF_EMPRESA"
                          " AND CPRAOPTR.AOPTR_UNIDADE = CPRAOPSF.AOPSF_UNIDADE AND CPRAOPTR.AOPTR_NUM_OP = CPRAOPSF.AOPSF_NUM_OP") +
           juncoes + realizada.where() + grupo + (f.nivel == PorAplicacao ? QStringLiteral(" ORDER BY 1") : QStringLiteral(" ORDER BY 1, 2"));
}

ResultadoProducao ProducaoAplicacao(Contexto& c, const FiltroProducaoAplicacao& f)
{
    CamposProducao campos;
    campos.grupo = QStringLiteral("APLICACAO");
    if (f.nivel != PorAplicacao) {
        campos.item = QStringLiteral("COD_ITEM");
        campos.descricaoGrupo = QStringLiteral("DESCRICAO_GRUPO");
    }
    if (f.nivel == PorOrdem)
        campos.op = QStringLiteral("OP");
    return LeProducao(c, SqlProducaoAplicacao(c, f), campos);
}

PedidoGrafico GraficoAplicacoes(const ResultadoProducao& r, int nivel)
{
    if (nivel == PorOrdem) {
        PedidoGrafico p;
        p.mensagem = kMsgDadosGrafico;
        return p;
    }
    return GraficoGrupos(r, nivel == PorItem, QStringLiteral("Acompanhamento da Produção por Aplicação"), kChamador);
}

PedidoGrafico GraficoItensAplicacao(const ResultadoProducao& r, const QString& aplicacao)
{
    return GraficoItensGrupo(r, aplicacao,
                             QStringLiteral("Acompanhamento da Produção na Aplicação ") + aplicacao.trimmed() + QStringLiteral(" por Item"),
                             kChamador);
}

QString SqlAplicacoesComOrdens(const Contexto& c)
{
    return QStringLiteral("SELECT DISTINCT GRLAAPLC.AAPLC_CODIGO AS CODIGO, GRLAAPLC.AAPLC_DESCRICAO AS NOME FROM GRLAAPLC "
                          "WHERE EXISTS (SELECT * FROM CPRAOPSF WHERE CPRAOPSF.AOPSF_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + QStringLiteral(" AND CPRAOPSF.AOPSF_UNIDADE = ") + SqlTexto(c.gUnidade) +
           QStringLiteral(" AND CPRAOPSF.AOPSF_APLICACAO = GRLAAPLC.AAPLC_CODIGO) ORDER BY 1");
}

} // namespace qor::sfc
