#include "sfc/manutencao/DetalhesOrdem.h"

#include "common/base/Sql.h"
#include "common/planejamento/ModEspMPS.h"
#include "sfc/manutencao/ConsultasOrdens.h"

namespace qor::ManutencaoOP {

QString SqlAlocacoesOP(Contexto& c, const QString& op)
{
    const QString daOrdem = QStringLiteral(" FROM ADMAALOC WHERE AALOC_EMPRESA = ") + SqlTexto(c.gEmpresa) +
                            QStringLiteral(" AND AALOC_UNIDADE = ") + SqlTexto(c.gUnidade) +
                            QStringLiteral(" AND AALOC_NUM_OP = ") + SqlTexto(op, kLargOP);
    const QString itens = QStringLiteral("SELECT AALOC_COD_ITEM") + daOrdem;
    // The stock of every allocated item at once: all active locations, and the blocked ones.
    const QString total = ModEspMPS::SqlSaldosEstoque(c, QString(), itens);
    const QString bloqueado = ModEspMPS::SqlSaldosEstoque(c, QStringLiteral("BQ"), itens);
    const QString saldo = QStringLiteral("(A.QTD_REQ - A.QTD_ATEN)");
    const QString livre = QStringLiteral("(COALESCE(T.SALDO, 0) - COALESCE(B.SALDO, 0))");
    return QStringLiteral("SELECT A.AALOC_COD_ITEM AS COD_ITEM, AITCD_UNID_MEDIDA AS UNIDMED, AITCD_DESCRICAO AS DESCITEM,"
                          " A.QTD_REQ AS QTD_REQ, A.QTD_ATEN AS QTD_ATEN, ") +
           saldo + QStringLiteral(" AS SALDO, COALESCE(T.SALDO, 0) AS VALORTOTAL, COALESCE(B.SALDO, 0) AS VALORLOCAL,"
                                  " CASE WHEN ") +
           saldo + QStringLiteral(" > 0 THEN ") + livre + QStringLiteral(" - ") + saldo +
           QStringLiteral(" ELSE 0 END AS SALDO_ESTOQUE"
                          " FROM (SELECT AALOC_COD_ITEM, SUM(AALOC_QTD_REQ) AS QTD_REQ, SUM(AALOC_QTD_ATENDIDA) AS QTD_ATEN") +
           daOrdem +
           QStringLiteral(" GROUP BY AALOC_COD_ITEM) A INNER JOIN ENGAITCD ON AITCD_COD_ITEM = A.AALOC_COD_ITEM"
                          " LEFT JOIN (") +
           total + QStringLiteral(") T ON T.ITEM = A.AALOC_COD_ITEM LEFT JOIN (") + bloqueado +
           QStringLiteral(") B ON B.ITEM = A.AALOC_COD_ITEM ORDER BY A.AALOC_COD_ITEM");
}

QString SqlOperacoesOP(Contexto& c, const QString& op)
{
    // The qualifications of the company read with the operations (the first description of a
    // code, as a look-up of one code finds it).
    return QStringLiteral("SELECT CPRAOPFO.AOPFO_OPERACAO AS Operacao, CPRAOPFO.AOPFO_PRIO_SCT AS Prioridade,"
                          " CPRAOPFO.AOPFO_SUBCENTRO AS SUBCENTRO, CPRAOPFO.AOPFO_QUALIFICACAO AS QUALIFICACAO,"
                          " Q.DESCQUAL AS DESCQUAL, CPRAOPFO.AOPFO_DATA_INI AS Data, CPRAOPFO.AOPFO_HORA_INI AS Hora,"
                          " CPRAOPFO.AOPFO_QUANTIDADE AS QUANTIDADE, CPRAOPFO.AOPFO_LOT_PRODUCAO AS LOT_PRODUCAO,"
                          " CPRAOPFO.AOPFO_EXECUCAO AS EXECUCAO, CPRAOPFO.AOPFO_PREPARACAO AS PREPARACAO"
                          " FROM CPRAOPFO LEFT JOIN (SELECT QUAL, MIN(DESCQUAL) AS DESCQUAL FROM VIEWQUAL WHERE EMPRESA = ") +
           SqlTexto(c.gEmpresa) +
           QStringLiteral(" GROUP BY QUAL) Q ON Q.QUAL = CPRAOPFO.AOPFO_QUALIFICACAO WHERE CPRAOPFO.AOPFO_EMPRESA = ") +
           SqlTexto(c.gEmpresa) + QStringLiteral(" AND CPRAOPFO.AOPFO_UNIDADE = ") + SqlTexto(c.gUnidade) +
           QStringLiteral(" AND CPRAOPFO.AOPFO_NUM_OP = ") + SqlTexto(op, kLargOP) +
           QStringLiteral(" ORDER BY CPRAOPFO.AOPFO_DATA_INI, CPRAOPFO.AOPFO_HORA_INI, CPRAOPFO.AOPFO_OPERACAO");
}

} // namespace qor::ManutencaoOP
