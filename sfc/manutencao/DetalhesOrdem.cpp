/*
 * Builds the two statements behind the detail view of one order. The allocation query sums the
 * order's lines per item and joins them to two stock totals from the planning library, so
 * required, issued and available quantities come back in one row. The operation query reads the
 * order's sheet with the qualification texts joined in.
 */
#include "sfc/manutencao/DetalhesOrdem.h"

#include "common/base/Sql.h"
#include "common/planejamento/ModEspMPS.h"
#include "sfc/manutencao/ConsultasOrdens.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::ManutencaoOP {

QString SqlAlocacoesOP(Contexto& c, const QString& op)
{
    // Used twice, in the item list that limits the stock queries and in the grouped allocations,
    // so both cover exactly the same lines.
    const QString daOrdem = u" FROM ADMAALOC WHERE AALOC_EMPRESA = "_s + SqlTexto(c.gEmpresa) +
                            u" AND AALOC_UNIDADE = "_s + SqlTexto(c.gUnidade) +
                            u" AND AALOC_NUM_OP = "_s + SqlTexto(op, kLargOP);
    const QString itens = u"SELECT AALOC_COD_ITEM"_s + daOrdem;
    // The stock of every allocated item at once: all active locations, and the blocked ones.
    const QString total = ModEspMPS::SqlSaldosEstoque(c, QString(), itens);
    const QString bloqueado = ModEspMPS::SqlSaldosEstoque(c, u"BQ"_s, itens);
    // These two expressions name the aliases A, T and B given in the FROM clause below and must
    // change with them. An item without a stock row comes through the left joins as null, which
    // COALESCE turns into 0.
    const QString saldo = u"(A.QTD_REQ - A.QTD_ATEN)"_s;
    const QString livre = u"(COALESCE(T.SALDO, 0) - COALESCE(B.SALDO, 0))"_s;
    // With 10 required, 4 issued, 20 in stock and 5 blocked, the balance is 6, the free stock 15
    // and SALDO_ESTOQUE 9. With only 8 in stock it is 3 - 6 = -3, so a negative value shows the
    // shortage. Allocations are grouped before the joins so that an item on several lines is
    // compared with its stock once.
    return u"SELECT A.AALOC_COD_ITEM AS COD_ITEM, AITCD_UNID_MEDIDA AS UNIDMED, AITCD_DESCRICAO AS DESCITEM,"
                          " A.QTD_REQ AS QTD_REQ, A.QTD_ATEN AS QTD_ATEN, "_s +
           saldo + u" AS SALDO, COALESCE(T.SALDO, 0) AS VALORTOTAL, COALESCE(B.SALDO, 0) AS VALORLOCAL,"
                                  " CASE WHEN "_s +
           saldo + u" > 0 THEN "_s + livre + u" - "_s + saldo +
           u" ELSE 0 END AS SALDO_ESTOQUE"
                          " FROM (SELECT AALOC_COD_ITEM, SUM(AALOC_QTD_REQ) AS QTD_REQ, SUM(AALOC_QTD_ATENDIDA) AS QTD_ATEN"_s +
           daOrdem +
           u" GROUP BY AALOC_COD_ITEM) A INNER JOIN ENGAITCD ON AITCD_COD_ITEM = A.AALOC_COD_ITEM"
                          " LEFT JOIN ("_s +
           total + u") T ON T.ITEM = A.AALOC_COD_ITEM LEFT JOIN ("_s + bloqueado +
           u") B ON B.ITEM = A.AALOC_COD_ITEM ORDER BY A.AALOC_COD_ITEM"_s;
}

// Grouping by code leaves one row per qualification, so the join cannot repeat an operation, and
// the left join keeps operations whose code has no description.
QString SqlOperacoesOP(Contexto& c, const QString& op)
{
    // The qualifications of the company read with the operations (the first description of a
    // code, as a look-up of one code finds it).
    return u"SELECT CPRAOPFO.AOPFO_OPERACAO AS Operacao, CPRAOPFO.AOPFO_PRIO_SCT AS Prioridade,"
                          " CPRAOPFO.AOPFO_SUBCENTRO AS SUBCENTRO, CPRAOPFO.AOPFO_QUALIFICACAO AS QUALIFICACAO,"
                          " Q.DESCQUAL AS DESCQUAL, CPRAOPFO.AOPFO_DATA_INI AS Data, CPRAOPFO.AOPFO_HORA_INI AS Hora,"
                          " CPRAOPFO.AOPFO_QUANTIDADE AS QUANTIDADE, CPRAOPFO.AOPFO_LOT_PRODUCAO AS LOT_PRODUCAO,"
                          " CPRAOPFO.AOPFO_EXECUCAO AS EXECUCAO, CPRAOPFO.AOPFO_PREPARACAO AS PREPARACAO"
                          " FROM CPRAOPFO LEFT JOIN (SELECT QUAL, MIN(DESCQUAL) AS DESCQUAL FROM VIEWQUAL WHERE EMPRESA = "_s +
           SqlTexto(c.gEmpresa) +
           u" GROUP BY QUAL) Q ON Q.QUAL = CPRAOPFO.AOPFO_QUALIFICACAO WHERE CPRAOPFO.AOPFO_EMPRESA = "_s +
           SqlTexto(c.gEmpresa) + u" AND CPRAOPFO.AOPFO_UNIDADE = "_s + SqlTexto(c.gUnidade) +
           u" AND CPRAOPFO.AOPFO_NUM_OP = "_s + SqlTexto(op, kLargOP) +
           u" ORDER BY CPRAOPFO.AOPFO_DATA_INI, CPRAOPFO.AOPFO_HORA_INI, CPRAOPFO.AOPFO_OPERACAO"_s;
}

} // namespace qor::ManutencaoOP
