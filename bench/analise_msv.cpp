// Benchmark of the MSV analysis queries (menu 1.5.3) on a large plant, each as its screen reads
// it against the same rows read by one plain set-based statement (the best of three runs): the
// ordered products of the subcentre with the most routing demand, without dates (its quantities,
// descriptions, late and to-produce quantities read for all products at once), the products
// without production sequence and the non-critical deliveries (both plan kinds), without bounds.
// Only reads: on PostgreSQL (--postgresql) in the database itself.
//   bench_analise_msv BANCO.db
//   bench_analise_msv --postgresql "DRIVER={PostgreSQL Unicode};..."

#include "Medida.h"

#include "mps/consultas/AnaliseMSV.h"

#include <QCoreApplication>
#include <QCommandLineParser>

using namespace qor;
using namespace qor::bench;
namespace A = qor::analisemsv;

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

// The subcentre's products with every quantity in one statement: the ordered and delivered
// quantities grouped once, the others as correlated sums beside them.
QString ReferenciaSituacao(const Contexto& c, const QString& subcentro)
{
    const QString emp = SqlTexto(c.gEmpresa), uni = SqlTexto(c.gUnidade, 8), sub = SqlTexto(subcentro, 15);
    const QString entregas = L(" FROM VNDAMSET M JOIN DEMANDAMSV D ON D.CODIGOEMP = M.AMSET_EMPRESA"
                               " AND D.CODIGOUNIDADE = M.AMSET_UNIDADE AND D.APLICACAO = M.AMSET_APLICACAO"
                               " AND D.PRODUTO = M.AMSET_PRODUTO AND D.REVISAO = M.AMSET_REV AND D.PERIODO = M.AMSET_ENTRE_CONT"
                               " WHERE M.AMSET_EMPRESA = ") + emp + L(" AND M.AMSET_UNIDADE = ") + uni + L(" AND D.SUBCENTRO = ") + sub;
    return L("SELECT P.COD, P.ENC, P.ENT,"
             " (SELECT SUM(E.AESTQ_QTD_ESTOQUE) FROM ADMAESTQ E WHERE E.AESTQ_EMPRESA = ") + emp +
           L(" AND E.AESTQ_UNIDADE = ") + uni + L(" AND E.AESTQ_COD_ITEM = P.COD),"
                                            " (SELECT SUM(T.AOPTR_QTD_ESTOQUE) FROM CPRAOPTR T WHERE T.AOPTR_EMPRESA = ") + emp +
           L(" AND T.AOPTR_UNIDADE = ") + uni + L(" AND T.AOPTR_COD_ITEM = P.COD AND T.AOPTR_QTD_ESTOQUE <> 0"
                                                  " AND T.AOPTR_NUM_OP IN (SELECT V.AEVOR_ORDEM_N FROM PLNAEVOR V JOIN VNDAMSET M"
                                                  " ON V.AEVOR_EMPRESA = M.AMSET_EMPRESA AND V.AEVOR_UNIDADE = M.AMSET_UNIDADE"
                                                  " AND V.AEVOR_NUM_EVENTO = M.AMSET_PRIM_EVENTO JOIN DEMANDAMSV D ON D.CODIGOEMP = M.AMSET_EMPRESA"
                                                  " AND D.CODIGOUNIDADE = M.AMSET_UNIDADE AND D.APLICACAO = M.AMSET_APLICACAO"
                                                  " AND D.PRODUTO = M.AMSET_PRODUTO AND D.REVISAO = M.AMSET_REV AND D.PERIODO = M.AMSET_ENTRE_CONT"
                                                  " WHERE V.AEVOR_TIPO_ORDEM = 'OP' AND M.AMSET_PRODUTO = P.COD AND D.SUBCENTRO = ") +
           sub + L(")), (SELECT SUM(O.AOPSF_QTD_FABRICAR - O.AOPSF_QTD_FABRICAD) FROM CPRAOPSF O WHERE O.AOPSF_EMPRESA = ") +
           emp + L(" AND O.AOPSF_UNIDADE = ") + uni + L(" AND O.AOPSF_COD_ITEM = P.COD AND O.AOPSF_DATA_ENC = '00000000'"
                                                      " AND O.AOPSF_DATA_TER = '00000000' AND O.AOPSF_QTD_FABRICAR > O.AOPSF_QTD_FABRICAD),"
                                                      " I.AITCD_DESCRICAO FROM (SELECT M.AMSET_PRODUTO AS COD, SUM(M.AMSET_QTD_ENC) AS ENC,"
                                                      " SUM(M.AMSET_QTD_ENTREGUE) AS ENT") +
           entregas + L(" GROUP BY M.AMSET_PRODUTO) P LEFT JOIN ENGAITCD I ON I.AITCD_COD_ITEM = P.COD ORDER BY 1");
}

// The open deliveries' pairs whose product can be made and has no sequence, as joins.
QString ReferenciaSemSequencia()
{
    return L("SELECT M.AMSET_APLICACAO, M.AMSET_PRODUTO, MIN(I.AITCD_DESCRICAO) FROM VNDAMSET M"
             " JOIN ENGAITCD I ON I.AITCD_COD_ITEM = M.AMSET_PRODUTO"
             " LEFT JOIN (SELECT DISTINCT ASQPR_COD_ITEM FROM CPRASQPR) S ON S.ASQPR_COD_ITEM = M.AMSET_PRODUTO"
             " LEFT JOIN (SELECT DISTINCT AFOSC_COD_ITEM FROM ENGAFOSC) R ON R.AFOSC_COD_ITEM = M.AMSET_PRODUTO"
             " WHERE M.AMSET_FLAGS <> 'F' AND M.AMSET_FLAGS <> 'E' AND S.ASQPR_COD_ITEM IS NULL AND (R.AFOSC_COD_ITEM IS NOT NULL"
             " OR EXISTS (SELECT 1 FROM CPRAOPSF O JOIN CPRAOPFO F ON F.AOPFO_EMPRESA = O.AOPSF_EMPRESA"
             " AND F.AOPFO_UNIDADE = O.AOPSF_UNIDADE AND F.AOPFO_NUM_OP = O.AOPSF_NUM_OP WHERE O.AOPSF_EMPRESA = M.AMSET_EMPRESA"
             " AND O.AOPSF_UNIDADE = M.AMSET_UNIDADE AND O.AOPSF_COD_ITEM = M.AMSET_PRODUTO))"
             " GROUP BY M.AMSET_PRODUTO, M.AMSET_APLICACAO ORDER BY 2, 1");
}

// The open deliveries with events, none of them needing the plan kind, as a grouped join.
QString ReferenciaNaoCriticas(const Contexto& c, bool producao)
{
    return L("SELECT M.AMSET_APLICACAO, M.AMSET_PRODUTO, MIN(I.AITCD_DESCRICAO), M.AMSET_ENTRE_CONT, M.AMSET_ENTREG_PREV,"
             " M.AMSET_QTD_ENC, M.AMSET_QTD_ENTREGUE, M.AMSET_PRIM_EVENTO FROM VNDAMSET M"
             " JOIN ENGAITCD I ON I.AITCD_COD_ITEM = M.AMSET_PRODUTO JOIN VNDADFIT F ON F.ADFIT_COD_ITEM = M.AMSET_PRODUTO"
             " JOIN PLNAEVEN E ON E.AEVEN_EMPRESA = M.AMSET_EMPRESA AND E.AEVEN_UNIDADE = M.AMSET_UNIDADE"
             " AND E.AEVEN_APLICACAO = M.AMSET_APLICACAO AND E.AEVEN_PRODUTO = M.AMSET_PRODUTO AND E.AEVEN_REV_PRODUTO = M.AMSET_REV"
             " AND E.AEVEN_DAT_ENT_P = M.AMSET_ENTRE_CONT AND E.AEVEN_PRIORIDADE = M.AMSET_PRIORIDADE"
             " LEFT JOIN GRLAPROC P ON P.APROC_CODIGO = E.AEVEN_PROCEDENCIA"
             " WHERE M.AMSET_EMPRESA = ") + SqlTexto(c.gEmpresa) + L(" AND M.AMSET_UNIDADE = ") + SqlTexto(c.gUnidade, 8) +
           L(" AND M.AMSET_FLAGS <> 'F' AND M.AMSET_FLAGS <> 'E' AND M.AMSET_QTD_ENC > M.AMSET_QTD_ENTREGUE"
             " GROUP BY M.AMSET_EMPRESA, M.AMSET_UNIDADE, M.AMSET_APLICACAO, M.AMSET_PRODUTO, M.AMSET_REV, M.AMSET_ENTRE_CONT,"
             " M.AMSET_PRIORIDADE, M.AMSET_ENTREG_PREV, M.AMSET_QTD_ENC, M.AMSET_QTD_ENTREGUE, M.AMSET_PRIM_EVENTO"
             " HAVING SUM(CASE WHEN E.AEVEN_QTD_NEC <> 0 AND ") +
           (producao ? L("P.APROC_TIPO = 'F'") : L("COALESCE(P.APROC_TIPO, ' ') <> 'F'")) +
           L(" THEN 1 ELSE 0 END) = 0 ORDER BY 4, 2, 1");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Mede as consultas de análise do MSV (menu 1.5.3)."));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("banco"), QStringLiteral("Banco SQLite da planta (não é alterado)."));
    OpcaoPostgresql(p);
    p.process(app);
    return RodaNaCopia(p, QStringLiteral("analise_msv.db"), {}, [&](Contexto& c, QTextStream& out, QTextStream&) {
        const QString sub = PrimeiroValor(c, L("SELECT SUBCENTRO FROM DEMANDAMSV WHERE CODIGOEMP = ") + SqlTexto(c.gEmpresa) +
                                                 L(" GROUP BY SUBCENTRO ORDER BY COUNT(*) DESC, SUBCENTRO"));
        A::SituacaoSubcentro s;
        const Tempo situacao = MelhorDeTres(c, [&] { s = A::SituacaoNoSubcentro(c, sub, {}); });
        long long n = 0;
        const Tempo refSituacao = MelhorDeTres(c, [&] { n = LeTudo(c, ReferenciaSituacao(c, sub)); });
        Linha(out, L("1.5.3.1 produtos do subcentro ") + sub.trimmed() + L(", sem datas"), situacao, refSituacao,
              QString::number(s.produtos.size()) + L(" produtos; referência ") + QString::number(n));

        const Tempo semSeq = MelhorDeTres(c, [&] { n = LeTudo(c, A::SqlProdutosSemSequencia(c, {})); });
        const long long linhas = n;
        const Tempo refSemSeq = MelhorDeTres(c, [&] { n = LeTudo(c, ReferenciaSemSequencia()); });
        Linha(out, L("1.5.3.4 produtos sem sequência, sem datas"), semSeq, refSemSeq,
              QString::number(linhas) + L(" linhas; referência ") + QString::number(n));

        for (const bool producao : {true, false}) {
            A::FiltroNaoCriticas f;
            f.familiaFinal = L("ZZZZZZZZZZ");
            f.producao = producao;
            const Tempo nc = MelhorDeTres(c, [&] { n = LeTudo(c, A::SqlEntregasNaoCriticas(c, f)); });
            const long long entregas = n;
            const Tempo refNc = MelhorDeTres(c, [&] { n = LeTudo(c, ReferenciaNaoCriticas(c, producao)); });
            Linha(out, L("1.5.3.5 entregas não críticas, ") + (producao ? L("produção") : L("compras")) + L(", sem limites"), nc,
                  refNc, QString::number(entregas) + L(" entregas; referência ") + QString::number(n));
        }
        return 0;
    });
}
