#include "mps/consultas/AnaliseMSV.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"

namespace qor::analisemsv {

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

QString ColunaData(DataEntrega d)
{
    return d == DataEntrega::Contratual ? L("VNDAMSET.AMSET_ENTRE_CONT") : L("VNDAMSET.AMSET_ENTREG_PREV");
}

// The delivery's events: the same company, unit, application, product, revision, contractual
// date and priority.
QString EventosDaEntrega()
{
    return L(" FROM PLNAEVEN WHERE VNDAMSET.AMSET_EMPRESA = PLNAEVEN.AEVEN_EMPRESA "
             " AND VNDAMSET.AMSET_UNIDADE = PLNAEVEN.AEVEN_UNIDADE "
             " AND VNDAMSET.AMSET_APLICACAO = PLNAEVEN.AEVEN_APLICACAO "
             " AND VNDAMSET.AMSET_PRODUTO = PLNAEVEN.AEVEN_PRODUTO "
             " AND VNDAMSET.AMSET_REV = PLNAEVEN.AEVEN_REV_PRODUTO "
             " AND VNDAMSET.AMSET_ENTRE_CONT = PLNAEVEN.AEVEN_DAT_ENT_P "
             " AND VNDAMSET.AMSET_PRIORIDADE = PLNAEVEN.AEVEN_PRIORIDADE ");
}

const char* const kAbertas = "VNDAMSET.AMSET_FLAGS <> 'F' AND VNDAMSET.AMSET_FLAGS <> 'E'";

} // namespace

QString TextoPeriodo(const QString& prefixo, const Periodo& p)
{
    const bool ini = !p.inicial.trimmed().isEmpty(), fim = !p.final.trimmed().isEmpty();
    if (ini && fim)
        return prefixo + L("DE: ") + DataBarras(p.inicial) + L(" ATÉ ") + DataBarras(p.final);
    if (ini)
        return prefixo + L("A PARTIR DE: ") + DataBarras(p.inicial);
    if (fim)
        return prefixo + L("ATÉ: ") + DataBarras(p.final);
    return prefixo + L(": TODAS ");
}

QString SqlFamiliasComEntregas(const Contexto& c, DataEntrega data, const Periodo& p)
{
    CondicoesSql w;
    w.compara(L("VNDAMSET.AMSET_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("VNDAMSET.AMSET_UNIDADE"), L("="), c.gUnidade)
        .e(L("VNDADFIT.ADFIT_COD_ITEM = VNDAMSET.AMSET_PRODUTO"))
        .faixa(ColunaData(data), p.inicial, p.final)
        .e(L("VNDADFIT.ADFIT_FAM_VENDA = GRLAFAVE.AFAVE_CODIGO"));
    return L("SELECT DISTINCT GRLAFAVE.AFAVE_CODIGO AS CODIGO, GRLAFAVE.AFAVE_DESCRICAO AS NOME FROM GRLAFAVE "
             " WHERE EXISTS (SELECT * FROM VNDAMSET, VNDADFIT ") +
           w.where() + L(") ORDER BY 1 ");
}

QString SqlProdutosSemSequencia(const Contexto&, const Periodo& p)
{
    CondicoesSql w;
    w.e(L("VNDAMSET.AMSET_PRODUTO = ENGAITCD.AITCD_COD_ITEM"))
        .faixa(L("VNDAMSET.AMSET_ENTREG_PREV"), p.inicial, p.final)
        .e(L(kAbertas))
        .e(L("NOT EXISTS (SELECT * FROM CPRASQPR WHERE ASQPR_COD_ITEM = VNDAMSET.AMSET_PRODUTO)"))
        .e(L("(EXISTS (SELECT * FROM ENGAFOSC WHERE AFOSC_COD_ITEM = VNDAMSET.AMSET_PRODUTO) "
             " OR EXISTS (SELECT * FROM CPRAOPFO, CPRAOPSF "
             " WHERE CPRAOPSF.AOPSF_EMPRESA = VNDAMSET.AMSET_EMPRESA "
             " AND CPRAOPSF.AOPSF_UNIDADE = VNDAMSET.AMSET_UNIDADE "
             " AND CPRAOPSF.AOPSF_COD_ITEM = VNDAMSET.AMSET_PRODUTO "
             " AND CPRAOPFO.AOPFO_EMPRESA = CPRAOPSF.AOPSF_EMPRESA "
             " AND CPRAOPFO.AOPFO_UNIDADE = CPRAOPSF.AOPSF_UNIDADE "
             " AND CPRAOPFO.AOPFO_NUM_OP = CPRAOPSF.AOPSF_NUM_OP))"));
    return L("SELECT DISTINCT VNDAMSET.AMSET_APLICACAO AS Aplicacao, VNDAMSET.AMSET_PRODUTO AS CodigoItem, "
             " ENGAITCD.AITCD_DESCRICAO AS Descricao FROM VNDAMSET, ENGAITCD ") +
           w.where() + L(" ORDER BY 2, 1 ");
}

QString SqlEntregasNaoCriticas(const Contexto& c, const FiltroNaoCriticas& f)
{
    const QString feita = L("EXISTS (SELECT * FROM GRLAPROC WHERE APROC_CODIGO = PLNAEVEN.AEVEN_PROCEDENCIA "
                            " AND APROC_TIPO = 'F')");
    CondicoesSql w;
    w.compara(L("VNDAMSET.AMSET_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("VNDAMSET.AMSET_UNIDADE"), L("="), c.gUnidade)
        .e(L("VNDAMSET.AMSET_PRODUTO = ENGAITCD.AITCD_COD_ITEM"))
        .e(L("VNDADFIT.ADFIT_COD_ITEM = VNDAMSET.AMSET_PRODUTO"))
        .compara(L("VNDADFIT.ADFIT_FAM_VENDA"), L(">="), Pad(f.familiaInicial, kLargFamilia))
        .compara(L("VNDADFIT.ADFIT_FAM_VENDA"), L("<="), Pad(f.familiaFinal, kLargFamilia))
        .faixa(ColunaData(f.data), f.periodo.inicial, f.periodo.final)
        .e(L(kAbertas))
        .e(L("(VNDAMSET.AMSET_QTD_ENC - VNDAMSET.AMSET_QTD_ENTREGUE) > 0"))
        .e(L("EXISTS (SELECT *") + EventosDaEntrega() + L(")"))
        .e(L("NOT EXISTS (SELECT *") + EventosDaEntrega() + L(" AND PLNAEVEN.AEVEN_QTD_NEC <> 0 AND ") +
           (f.producao ? feita : L("NOT ") + feita) + L(")"));
    return L("SELECT DISTINCT VNDAMSET.AMSET_APLICACAO AS Aplicacao, VNDAMSET.AMSET_PRODUTO AS CodigoItem, "
             " ENGAITCD.AITCD_DESCRICAO AS Descricao, VNDAMSET.AMSET_ENTRE_CONT AS Contratual, "
             " VNDAMSET.AMSET_ENTREG_PREV AS Entrega, VNDAMSET.AMSET_QTD_ENC AS QtdEncomendada, "
             " VNDAMSET.AMSET_QTD_ENTREGUE AS QtdEntregue, "
             " (VNDAMSET.AMSET_QTD_ENC - VNDAMSET.AMSET_QTD_ENTREGUE) AS Saldo, "
             " VNDAMSET.AMSET_PRIM_EVENTO AS Evento FROM VNDAMSET, ENGAITCD, VNDADFIT ") +
           w.where() + (f.data == DataEntrega::Contratual ? L(" ORDER BY 4, 2, 1 ") : L(" ORDER BY 5, 2, 1 "));
}

QString SqlAtrasoPorProduto(const Contexto& c, const Periodo& p, const QString& produtoInicial,
                            const QString& produtoFinal)
{
    if (p.inicial.trimmed().isEmpty())
        return {};
    CondicoesSql w;
    w.compara(L("AMSET_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("AMSET_UNIDADE"), L("="), c.gUnidade)
        .faixa(L("AMSET_PRODUTO"), produtoInicial, produtoFinal)
        .compara(L("AMSET_ENTREG_PREV"), L("<"), p.inicial)
        .e(L("(AMSET_QTD_ENC - AMSET_QTD_ENTREGUE) > 0"))
        .e(L("AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E'"));
    return L("SELECT AMSET_PRODUTO AS PRODUTO, SUM(AMSET_QTD_ENC - AMSET_QTD_ENTREGUE) AS QTD FROM VNDAMSET") +
           w.where() + L(" GROUP BY AMSET_PRODUTO");
}

QString SqlAProduzirPorProduto(const Contexto& c, const Periodo& p, const QString& produtoInicial,
                               const QString& produtoFinal)
{
    CondicoesSql w;
    w.compara(L("AOPSF_EMPRESA"), L("="), c.gEmpresa)
        .compara(L("AOPSF_UNIDADE"), L("="), c.gUnidade)
        .faixa(L("AOPSF_COD_ITEM"), produtoInicial, produtoFinal)
        .seHouver(L("AOPSF_DATA_INI"), L("<="), p.final)
        .e(L("AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'"))
        .e(L("(AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD) > 0"));
    return L("SELECT AOPSF_COD_ITEM AS PRODUTO, SUM(AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD) AS QTD FROM CPRAOPSF") +
           w.where() + L(" GROUP BY AOPSF_COD_ITEM");
}

} // namespace qor::analisemsv
