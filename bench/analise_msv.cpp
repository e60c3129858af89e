// Benchmark of the MSV analysis queries (menu 1.5.3) on a large plant, each as its screen reads
// it against the same rows read by plain set-based statements (the best of three runs): the
// ordered products of the subcentre with the most routing demand, without dates (its quantities,
// descriptions, late and to-produce quantities read for all products at once), the weekly
// summary of the coming quarter with totals and products, the sales families detailed by
// product over that quarter, the products without production sequence and the non-critical
// deliveries (both plan kinds), without bounds. The weekly summary's screen as well, from the
// click on "&Consultar" to its last row and to its first rows shown, beside the plain statements
// read raw (its first screenful: the first week's rows by the same statements).
// Only reads: on PostgreSQL (--postgresql) in the database itself.
//   bench_analise_msv BANCO.db [--tela]
//   bench_analise_msv --postgresql "DRIVER={PostgreSQL Unicode};..." [--tela]
// With --tela the screen alone.

#include "GradeMinima.h"
#include "Medida.h"

#include "common/quadro/CamposConsulta.h"
#include "mps/consultas/AnaliseMSV.h"
#include "mps/consultas/frmMovMPSRps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QLineEdit>

#include <climits>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::bench;
namespace A = qor::analisemsv;

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

// A delivery and its routing demand (M and D).
const char* const kDemanda = " JOIN DEMANDAMSV D ON D.CODIGOEMP = M.AMSET_EMPRESA AND D.CODIGOUNIDADE = M.AMSET_UNIDADE"
                             " AND D.APLICACAO = M.AMSET_APLICACAO AND D.PRODUTO = M.AMSET_PRODUTO AND D.REVISAO = M.AMSET_REV"
                             " AND D.PERIODO = M.AMSET_ENTRE_CONT";
// The "OP" orders of a delivery's primary event (V).
const char* const kOrdens = " JOIN PLNAEVOR V ON V.AEVOR_EMPRESA = M.AMSET_EMPRESA AND V.AEVOR_UNIDADE = M.AMSET_UNIDADE"
                            " AND V.AEVOR_TIPO_ORDEM = 'OP' AND V.AEVOR_NUM_EVENTO = M.AMSET_PRIM_EVENTO";

QString EmpresaUnidade(const Contexto& c, const char* alias, const char* prefixo)
{
    return L(" ") + L(alias) + L(".") + L(prefixo) + L("_EMPRESA = ") + SqlTexto(c.gEmpresa) + L(" AND ") + L(alias) + L(".") +
           L(prefixo) + L("_UNIDADE = ") + SqlTexto(c.gUnidade, 8);
}

// The subcentre's products with every quantity in one statement: each quantity grouped once per
// product (the products' deliveries with demand on the subcentre, their stock, the entries of
// the orders of their primary events, their open orders) and joined to the products; the
// products and their orders are read once.
QString ReferenciaSituacao(const Contexto& c, const QString& subcentro)
{
    const QString sub = SqlTexto(subcentro, 15);
    const QString entregas = L(" FROM VNDAMSET M") + L(kDemanda) + L(" WHERE") + EmpresaUnidade(c, "M", "AMSET") +
                             L(" AND D.SUBCENTRO = ") + sub;
    return L("WITH P AS MATERIALIZED (SELECT M.AMSET_PRODUTO AS COD, SUM(M.AMSET_QTD_ENC) AS ENC, SUM(M.AMSET_QTD_ENTREGUE) AS ENT") +
           entregas + L(" GROUP BY M.AMSET_PRODUTO), O AS MATERIALIZED (SELECT DISTINCT M.AMSET_PRODUTO AS COD, V.AEVOR_ORDEM_N AS OP FROM VNDAMSET M") +
           L(kDemanda) + L(kOrdens) + L(" WHERE") + EmpresaUnidade(c, "M", "AMSET") + L(" AND D.SUBCENTRO = ") + sub +
           L(") SELECT P.COD, P.ENC, P.ENT, E.Q, T.Q, A.Q, I.AITCD_DESCRICAO FROM P"
             " LEFT JOIN (SELECT E.AESTQ_COD_ITEM AS COD, SUM(E.AESTQ_QTD_ESTOQUE) AS Q FROM ADMAESTQ E WHERE") +
           EmpresaUnidade(c, "E", "AESTQ") +
           L(" AND E.AESTQ_COD_ITEM IN (SELECT COD FROM P) GROUP BY E.AESTQ_COD_ITEM) E ON E.COD = P.COD"
             " LEFT JOIN (SELECT T.AOPTR_COD_ITEM AS COD, SUM(T.AOPTR_QTD_ESTOQUE) AS Q FROM CPRAOPTR T"
             " JOIN O ON O.COD = T.AOPTR_COD_ITEM AND O.OP = T.AOPTR_NUM_OP WHERE") +
           EmpresaUnidade(c, "T", "AOPTR") +
           L(" AND T.AOPTR_QTD_ESTOQUE <> 0 GROUP BY T.AOPTR_COD_ITEM) T ON T.COD = P.COD"
             " LEFT JOIN (SELECT A.AOPSF_COD_ITEM AS COD, SUM(A.AOPSF_QTD_FABRICAR - A.AOPSF_QTD_FABRICAD) AS Q FROM CPRAOPSF A WHERE") +
           EmpresaUnidade(c, "A", "AOPSF") +
           L(" AND A.AOPSF_DATA_ENC = '00000000' AND A.AOPSF_DATA_TER = '00000000' AND A.AOPSF_QTD_FABRICAR > A.AOPSF_QTD_FABRICAD"
             " AND A.AOPSF_COD_ITEM IN (SELECT COD FROM P) GROUP BY A.AOPSF_COD_ITEM) A ON A.COD = P.COD"
             " LEFT JOIN ENGAITCD I ON I.AITCD_COD_ITEM = P.COD ORDER BY 1");
}

// The week of a date column (C the calendar row joined on it).
QString Semana(const char* coluna)
{
    return L(" JOIN CPRACALE C ON C.ACALE_DATA = ") + L(coluna);
}
const char* const kCodigoSemana = "C.ACALE_ANO2 || SUBSTR(C.ACALE_PERIODO, 2, 2)";

// The weekly summary with product rows as two statements: the weeks and subcentres with what
// was ordered and produced, then each one's products; the entries' subcentres come from the
// distinct orders, products and months of the deliveries with demand (T), each entry summed
// per week, subcentre and product once (E).
QVector<QString> ReferenciaResumoSemanal(const Contexto& c, const A::Periodo& p)
{
    const QString ini = SqlTexto(p.inicial), fim = SqlTexto(p.final);
    const QString de = QDate::fromString(p.inicial, u"yyyyMMdd"_s).addDays(-6).toString(u"yyyyMMdd"_s);
    const QString ate = QDate::fromString(p.final, u"yyyyMMdd"_s).addDays(6).toString(u"yyyyMMdd"_s);
    const QString lo = SqlTexto(de), hi = SqlTexto(ate);
    const QString comum =
        L("WITH T AS (SELECT DISTINCT V.AEVOR_ORDEM_N AS OP, M.AMSET_PRODUTO AS COD, SUBSTR(M.AMSET_ENTREG_PREV, 1, 6) AS MES,"
          " D.SUBCENTRO AS SUB FROM VNDAMSET M") +
        L(kDemanda) + L(kOrdens) + L(" WHERE") + EmpresaUnidade(c, "M", "AMSET") + L(" AND M.AMSET_ENTREG_PREV >= ") +
        SqlTexto(de.left(6) + L("01")) + L(" AND M.AMSET_ENTREG_PREV <= ") + SqlTexto(ate.left(6) + L("31")) +
        L("), E AS (SELECT ") + L(kCodigoSemana) +
        L(" AS PER, T.SUB, T.COD, SUM(R.AOPTR_QTD_ESTOQUE) AS Q FROM CPRAOPTR R") + Semana("R.AOPTR_DATA") +
        L(" JOIN T ON T.OP = R.AOPTR_NUM_OP AND T.COD = R.AOPTR_COD_ITEM AND T.MES = SUBSTR(R.AOPTR_DATA, 1, 6) WHERE") +
        EmpresaUnidade(c, "R", "AOPTR") + L(" AND R.AOPTR_QTD_ESTOQUE <> 0 AND R.AOPTR_DATA >= ") + lo +
        L(" AND R.AOPTR_DATA <= ") + hi + L(" GROUP BY ") + L(kCodigoSemana) +
        L(", T.SUB, T.COD), P AS (SELECT ") + L(kCodigoSemana) +
        L(" AS PER, D.SUBCENTRO AS SUB, SUM(M.AMSET_QTD_ENC) AS ENC FROM VNDAMSET M") + Semana("M.AMSET_ENTREG_PREV") +
        L(kDemanda) + L(" WHERE") + EmpresaUnidade(c, "M", "AMSET") + L(" AND M.AMSET_ENTREG_PREV >= ") + ini +
        L(" AND M.AMSET_ENTREG_PREV <= ") + fim + L(" GROUP BY ") + L(kCodigoSemana) + L(", D.SUBCENTRO) ");
    return {comum + L("SELECT P.PER, P.SUB, P.ENC, X.Q, S.DESC_SUBCENTRO FROM P LEFT JOIN (SELECT PER, SUB, SUM(Q) AS Q FROM E"
                      " GROUP BY PER, SUB) X ON X.PER = P.PER AND X.SUB = P.SUB LEFT JOIN GRLASBCT S ON S.EMPRESA = ") +
                SqlTexto(c.gEmpresa) + L(" AND S.SUBCENTRO = P.SUB ORDER BY 1, 2"),
            comum + L("SELECT Q.PER, Q.SUB, Q.COD, I.AITCD_DESCRICAO, SUM(Q.ENC), SUM(Q.PRO) FROM (SELECT ") + L(kCodigoSemana) +
                L(" AS PER, D.SUBCENTRO AS SUB, M.AMSET_PRODUTO AS COD, M.AMSET_QTD_ENC AS ENC, 0 AS PRO FROM VNDAMSET M") +
                Semana("M.AMSET_ENTREG_PREV") + L(kDemanda) + L(" WHERE") + EmpresaUnidade(c, "M", "AMSET") +
                L(" AND M.AMSET_ENTREG_PREV >= ") + lo + L(" AND M.AMSET_ENTREG_PREV <= ") + hi +
                L(" UNION ALL SELECT PER, SUB, COD, 0, Q FROM E) Q JOIN P ON P.PER = Q.PER AND P.SUB = Q.SUB"
                  " JOIN ENGAITCD I ON I.AITCD_COD_ITEM = Q.COD GROUP BY Q.PER, Q.SUB, Q.COD, I.AITCD_DESCRICAO ORDER BY 1, 2, 3")};
}

// The first n rows of each statement read raw, each field touched ("N linhas").
QString LeInicio(Contexto& c, const QVector<QString>& sqls, long long n)
{
    long long lidas = 0;
    for (const QString& sql : sqls) {
        long long desta = 0;
        for (auto rs = c.bd().consulta(sql); !rs.eof() && desta < n; rs.proximo(), ++desta)
            for (int i = 0; i < rs.totalCampos(); ++i)
                (void)rs.campo(i);
        lidas += desta;
    }
    return u"%1 linhas"_s.arg(lidas);
}

// The families' products over the period in one statement: each source grouped once per
// product (deliveries of the period; stock of the free locations of products planned in it;
// entries of the period of products planned in the entry's month; late deliveries; open orders
// needed in a month with a delivery), joined to the products' families and descriptions.
QString ReferenciaFamilias(const Contexto& c, const A::Periodo& p)
{
    const QString ini = SqlTexto(p.inicial), fim = SqlTexto(p.final);
    const QString entregas = L(" FROM VNDAMSET M WHERE") + EmpresaUnidade(c, "M", "AMSET");
    return L("WITH N AS (SELECT DISTINCT M.AMSET_PRODUTO AS COD") + entregas + L(" AND M.AMSET_ENTREG_PREV >= ") + ini +
           L(" AND M.AMSET_ENTREG_PREV <= ") + fim + L("), MM AS (SELECT DISTINCT M.AMSET_PRODUTO AS COD, SUBSTR(M.AMSET_ENTREG_PREV, 1, 6) AS MES") +
           entregas + L("), G AS (SELECT M.AMSET_PRODUTO AS COD, SUM(M.AMSET_QTD_ENC) AS ENC, SUM(M.AMSET_QTD_ENTREGUE) AS ENT,"
                        " 0 AS EST, 0 AS PRO") +
           entregas + L(" AND M.AMSET_ENTREG_PREV >= ") + ini + L(" AND M.AMSET_ENTREG_PREV <= ") + fim +
           L(" GROUP BY M.AMSET_PRODUTO UNION ALL SELECT E.AESTQ_COD_ITEM, 0, 0, SUM(E.AESTQ_QTD_ESTOQUE), 0 FROM ADMAESTQ E"
             " JOIN GRLALOCA L ON L.ALOCA_EMPRESA = E.AESTQ_EMPRESA AND L.ALOCA_UNIDADE = E.AESTQ_UNIDADE"
             " AND L.ALOCA_LOCALIZACAO = E.AESTQ_LOCALIZACAO AND L.ALOCA_STATUS = 'A' AND L.ALOCA_BLOQUEADO = 'N' WHERE") +
           EmpresaUnidade(c, "E", "AESTQ") +
           L(" AND E.AESTQ_COD_ITEM IN (SELECT COD FROM N) GROUP BY E.AESTQ_COD_ITEM UNION ALL"
             " SELECT R.AOPTR_COD_ITEM, 0, 0, 0, SUM(R.AOPTR_QTD_ESTOQUE) FROM CPRAOPTR R JOIN MM ON MM.COD = R.AOPTR_COD_ITEM"
             " AND MM.MES = SUBSTR(R.AOPTR_DATA, 1, 6) WHERE") +
           EmpresaUnidade(c, "R", "AOPTR") + L(" AND R.AOPTR_DATA >= ") + ini + L(" AND R.AOPTR_DATA <= ") + fim +
           L(" AND R.AOPTR_QTD_ESTOQUE <> 0 GROUP BY R.AOPTR_COD_ITEM),"
             " AT AS (SELECT M.AMSET_PRODUTO AS COD, SUM(M.AMSET_QTD_ENC - M.AMSET_QTD_ENTREGUE) AS Q") +
           entregas + L(" AND M.AMSET_ENTREG_PREV < ") + ini +
           L(" AND M.AMSET_QTD_ENC > M.AMSET_QTD_ENTREGUE AND M.AMSET_FLAGS <> 'F' AND M.AMSET_FLAGS <> 'E' GROUP BY M.AMSET_PRODUTO),"
             " AP AS (SELECT O.AOPSF_COD_ITEM AS COD, SUM(O.AOPSF_QTD_FABRICAR - O.AOPSF_QTD_FABRICAD) AS Q FROM CPRAOPSF O"
             " JOIN MM ON MM.COD = O.AOPSF_COD_ITEM AND MM.MES = SUBSTR(O.AOPSF_DATA_NEC, 1, 6) WHERE") +
           EmpresaUnidade(c, "O", "AOPSF") + L(" AND O.AOPSF_DATA_INI <= ") + fim +
           L(" AND O.AOPSF_DATA_ENC = '00000000' AND O.AOPSF_DATA_TER = '00000000' AND O.AOPSF_QTD_FABRICAR > O.AOPSF_QTD_FABRICAD"
             " GROUP BY O.AOPSF_COD_ITEM)"
             " SELECT F.ADFIT_FAM_VENDA, G.COD, SUM(G.ENC), SUM(G.ENT), SUM(G.EST), SUM(G.PRO), MAX(AT.Q), MAX(AP.Q),"
             " MAX(I.AITCD_DESCRICAO), MAX(FV.AFAVE_DESCRICAO) FROM G JOIN VNDADFIT F ON F.ADFIT_COD_ITEM = G.COD"
             " LEFT JOIN AT ON AT.COD = G.COD LEFT JOIN AP ON AP.COD = G.COD LEFT JOIN ENGAITCD I ON I.AITCD_COD_ITEM = G.COD"
             " LEFT JOIN GRLAFAVE FV ON FV.AFAVE_CODIGO = F.ADFIT_FAM_VENDA GROUP BY F.ADFIT_FAM_VENDA, G.COD ORDER BY 1, 2");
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

// The weekly summary of the quarter on its screen (totals and products, every subcentre): to its
// last row and to its first screenful.
void TelaResumoSemanal(Contexto& c, QTextStream& out, const A::Periodo& trimestre)
{
    frmMovMPSRps tela(c);
    const auto data = [](const QString& aaaammdd) {
        return QDate::fromString(aaaammdd, u"yyyyMMdd"_s).toString(u"ddMMyyyy"_s);
    };
    DefineDigitosData(tela.caixa(L("txtEntregaInicial")), data(trimestre.inicial));
    DefineDigitosData(tela.caixa(L("txtEntregaFinal")), data(trimestre.final));
    tela.caixa(L("txtSubCentroIni"))->clear();
    tela.caixa(L("txtSubCentroFin"))->setText(L("ZZZZZZZZZZZZZZZ"));
    tela.marca(L("optData0"))->setChecked(true);
    tela.marca(L("chkTotalPeriodo"))->setChecked(true);
    tela.marca(L("chkDetalhado"))->setChecked(true);
    // The first week with deliveries: from the quarter's first day to its calendar week's last.
    const QString primeira =
        PrimeiroValor(c, L("SELECT MIN(AMSET_ENTREG_PREV) FROM VNDAMSET WHERE AMSET_EMPRESA = ") + SqlTexto(c.gEmpresa) +
                             L(" AND AMSET_UNIDADE = ") + SqlTexto(c.gUnidade, 8) + L(" AND AMSET_ENTREG_PREV >= ") +
                             SqlTexto(trimestre.inicial) + L(" AND AMSET_ENTREG_PREV <= ") + SqlTexto(trimestre.final))
            .trimmed();
    const QString fimSemana =
        PrimeiroValor(c, L("SELECT MAX(S.ACALE_DATA) FROM CPRACALE D JOIN CPRACALE S ON S.ACALE_ANO2 = D.ACALE_ANO2"
                           " AND S.ACALE_PERIODO = D.ACALE_PERIODO WHERE D.ACALE_DATA = ") +
                             SqlTexto(primeira))
            .trimmed();
    const QVector<QString> todas = ReferenciaResumoSemanal(c, trimestre);
    const QVector<QString> semana = ReferenciaResumoSemanal(c, {trimestre.inicial, fimSemana});
    bench::ComGrade(
        c, out, L("1.5.3.2 tela do resumo semanal de um trimestre, total e produtos"), 3, tela,
        [&] { return LeInicio(c, todas, LLONG_MAX); }, [&](int n) { return LeInicio(c, semana, n); });
}

} // namespace

int main(int argc, char** argv)
{
    // The screen runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(u"Mede as consultas de análise do MSV (menu 1.5.3)."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"banco"_s, u"Banco SQLite da planta (não é alterado)."_s);
    p.addOption({u"tela"_s, u"Só a tela do resumo semanal (1.5.3.2)."_s});
    OpcaoPostgresql(p);
    p.process(app);
    return RodaNaCopia(p, u"analise_msv.db"_s, {}, [&](Contexto& c, QTextStream& out, QTextStream&) {
        // A quarter of planned deliveries from today.
        const QDate hoje = QDate::currentDate();
        const A::Periodo trimestre{hoje.toString(u"yyyyMMdd"_s), hoje.addDays(91).toString(u"yyyyMMdd"_s)};
        if (p.isSet(u"tela"_s)) {
            TelaResumoSemanal(c, out, trimestre);
            return 0;
        }
        const QString sub = PrimeiroValor(c, L("SELECT SUBCENTRO FROM DEMANDAMSV WHERE CODIGOEMP = ") + SqlTexto(c.gEmpresa) +
                                                 L(" GROUP BY SUBCENTRO ORDER BY COUNT(*) DESC, SUBCENTRO"));
        A::SituacaoSubcentro s;
        const Tempo situacao = MelhorDeTres(c, [&] { s = A::SituacaoNoSubcentro(c, sub, {}); });
        long long n = 0;
        const Tempo refSituacao = MelhorDeTres(c, [&] { n = LeTudo(c, ReferenciaSituacao(c, sub)); });
        // The plant's picks go in a line's detail: the line is the same operation at every scale.
        Linha(out, L("1.5.3.1 produtos do subcentro de mais demanda, sem datas"), situacao, refSituacao,
              sub.trimmed() + L(", ") + QString::number(s.produtos.size()) + L(" produtos; referência ") + QString::number(n));

        A::FiltroResumo resumo;
        resumo.periodo = trimestre;
        resumo.subcentroFinal = L("ZZZZZZZZZZZZZZZ");
        resumo.tipo = A::TipoPeriodo::Semanal;
        resumo.detalhado = true;
        A::ResumoPeriodos rp;
        const Tempo semanal = MelhorDeTres(c, [&] { rp = A::ResumoPorPeriodo(c, resumo); });
        int produtos = 0;
        for (const A::SubcentroResumo& x : rp.linhas)
            produtos += x.produtos.size();
        const Tempo refSemanal = MelhorDeTres(c, [&] {
            n = 0;
            for (const QString& sql : ReferenciaResumoSemanal(c, trimestre))
                n += LeTudo(c, sql);
        });
        Linha(out, L("1.5.3.2 resumo semanal de um trimestre, total e produtos"), semanal, refSemanal,
              QString::number(rp.linhas.size()) + L(" semanas e subcentros, ") + QString::number(produtos) +
                  L(" produtos; referência ") + QString::number(n));

        TelaResumoSemanal(c, out, trimestre);

        A::FiltroFamilias familias;
        familias.periodo = trimestre;
        familias.familiaFinal = L("ZZZZZZZZZZ");
        familias.detalhado = true;
        A::SituacaoFamilias sf;
        const Tempo porFamilia = MelhorDeTres(c, [&] { sf = A::SituacaoPorFamilia(c, familias); });
        const Tempo refFamilia = MelhorDeTres(c, [&] { n = LeTudo(c, ReferenciaFamilias(c, trimestre)); });
        Linha(out, L("1.5.3.3 famílias de vendas detalhadas por produto, um trimestre"), porFamilia, refFamilia,
              QString::number(sf.linhas.size()) + L(" linhas; referência ") + QString::number(n));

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
