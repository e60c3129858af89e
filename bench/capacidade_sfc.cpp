// Benchmark of the capacity queries of QorSfc on a large plant: the week capacity of the busiest
// sequenced subcentre (the one whose machines have the most shift rows this week), and the
// occupation of every work centre and subcentre over this month, analytic and synthetic. Each
// against the same reads written as plain set-based SQL (the days and windows of the week; the
// capacity rows with their shifts joined to the grouped demand, grouped by work centre and day
// for the synthetic form).
//   bench_capacidade_sfc BANCO.db
//   bench_capacidade_sfc --postgresql "DRIVER={PostgreSQL Unicode};..."
// Reads only.

#include "bench/Medida.h"
#include "common/base/Dialeto.h"
#include "common/planejamento/ModEspMPS.h"
#include "sfc/consultas/CapacidadeSemana.h"
#include "sfc/consultas/OcupacaoCentro.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

using namespace qor;
using namespace qor::sfc;

namespace {

// Reads its argument as Latin-1, one character per byte, so it suits the plain ASCII SQL here; an
// accented letter in a UTF-8 source would become two characters. The accented texts below use the
// _s literals instead.
QString L(const char* s) { return QString::fromLatin1(s); }

// Walks the result to its last row and drops it, so the time measured for a reference includes
// fetching the rows and not just starting the statement.
void Le(Contexto& c, const QString& sql)
{
    for (auto rs = c.bd().consulta(sql); !rs.eof(); rs.proximo())
        ;
}

// Builds a SQL expression that counts the shifts marked 'S' in one CPRACTCT row, from
// ACTCT_NUM_TUR_01 to ACTCT_NUM_TUR_09. A row with shifts 1 and 3 marked gives 2; a null column
// falls to the ELSE and counts 0. The callers wrap it in SUM to add up the machines.
QString Turnos()
{
    QStringList t;
    for (int n = 1; n <= 9; ++n)
        t << u"CASE WHEN ACTCT_NUM_TUR_%1 = 'S' THEN 1 ELSE 0 END"_s.arg(n, 2, 10, QLatin1Char('0'));
    return t.join(L(" + "));
}

// The week's days and windows of a subcentre, each as read once.
void ReferenciaSemana(Contexto& c, const QString& sub, const DiasPeriodo& d, int ano)
{
    const QString dias = L("ACCMO_TABELA = 'SBCT' AND ACCMO_RECURSO = ") + SqlTexto(sub, 15) + L(" AND ACCMO_DATA >= ") +
                         SqlTexto(d.inicio()) + L(" AND ACCMO_DATA <= ") + SqlTexto(d.fim());
    QStringList turnos;
    // The shift number appears twice in different forms: plain against ACPCA_NUM_TURNO and with
    // two digits in the column name, so n = 3 compares with 3 and tests ACTCT_NUM_TUR_03.
    for (int n = 1; n <= 9; ++n)
        turnos << u"(ACPCA_NUM_TURNO = %1 AND ACTCT_NUM_TUR_%2 = 'S')"_s.arg(n).arg(n, 2, 10, QLatin1Char('0'));
    // The LEFT JOIN keeps a day that has no window. The EXISTS lets a window in when at least one
    // machine of the subcentre works its shift that day, without repeating it per machine as a
    // plain join would. The windows are those with the latest final date up to 31 December of ano.
    Le(c, L("SELECT ACCMO_DATA, ACPCA_HORA_INICIAL, ACPCA_MINU_INICIAL, ACPCA_HORA_FINAL, ACPCA_MINU_FINAL"
            " FROM CPRACCMO LEFT JOIN (CPRACPCA JOIN GRLAESPC ON AESPC_CODIGO_ESPC = ACPCA_ESPEC AND AESPC_SINAL_ESPC = '+'"
            " AND ACPCA_DATA_FINAL = (SELECT MAX(ACPCA_DATA_FINAL) FROM CPRACPCA WHERE ACPCA_DATA_FINAL <= ") +
              SqlTexto(QString::number(ano) + L("1231")) +
              L(")) ON EXISTS (SELECT 1 FROM CPRACTCT, CPRACCTR WHERE ACCTR_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) +
              L(" AND ACCTR_UNIDADE = ") + SqlTexto(c.gUnidade, 8) + L(" AND ACCTR_SUB_CENTRO = ACCMO_RECURSO"
                " AND ACTCT_EMPRESA = ACCTR_EMPRESA AND ACTCT_UNIDADE = ACCTR_UNIDADE AND ACTCT_MAQUINA = ACCTR_MAQUINA"
                " AND ACTCT_DATA_INI = ACCMO_DATA AND (") + turnos.join(L(" OR ")) + L(")) WHERE ") + dias +
              L(" ORDER BY 1, 2, 3 DESC"));
}

// The capacity rows with their shifts and the demand of their subcentre and day, in one
// statement; grouped by work centre and day for the synthetic form.
void ReferenciaOcupacao(Contexto& c, const FiltroOcupacao& f, double fator)
{
    const auto r = [&c](const char* col) { return SqlReal(c, L(col)); };
    const QString fs = SqlDecimal(fator, 7);
    const QString emp = SqlTexto(c.gEmpresa, 2), uni = SqlTexto(c.gUnidade, 8);
    // Starts at FROM and ends inside the WHERE, so each user puts its own column list before it
    // and its own GROUP BY after it.
    const QString maquinas = L(" FROM CPRACCTR, CPRACTCT WHERE ACCTR_EMPRESA = ") + emp + L(" AND ACCTR_UNIDADE = ") + uni +
                             L(" AND ACTCT_EMPRESA = ACCTR_EMPRESA AND ACTCT_UNIDADE = ACCTR_UNIDADE AND ACTCT_MAQUINA ="
                               " ACCTR_MAQUINA AND ACTCT_DATA_INI >= ") + SqlTexto(f.dataInicial) +
                             L(" AND ACTCT_DATA_INI <= ") + SqlTexto(f.dataFinal) + L(" AND ACTCT_DATA_FIN <= ACTCT_DATA_INI");
    // Grouped by subcentre and day before it is joined, so the demand cannot multiply the capacity
    // rows. H is the open quantity over the lot, times execution, plus preparation, both times
    // scaled by the factor: 100 to make, 40 made, lot 20, execution 2, preparation 1 and factor 1
    // give 60 / 20 * 2 + 1 = 7. The condition on the lot leaves out zero divisors.
    const QString demanda =
        L("(SELECT AOPFO_SUBCENTRO AS SB, AOPFO_DATA_INI AS DIA, COUNT(*) AS N, SUM(") + r("AOPSF_QTD_FABRICAR") +
        L(") AS QF, SUM(") + r("AOPSF_QTD_FABRICAD") + L(") AS QD, SUM((") +
        SqlDivisao(c, L("(") + r("AOPSF_QTD_FABRICAR") + L(" - ") + r("AOPSF_QTD_FABRICAD") + L(")"), r("AOPFO_LOT_PRODUCAO")) +
        L(") * (") + r("AOPFO_EXECUCAO") + L(" * ") + fs + L(") + ") + r("AOPFO_PREPARACAO") + L(" * ") + fs +
        L(") AS H FROM CPRAOPFO, CPRAOPSF WHERE AOPFO_EMPRESA = ") + emp + L(" AND AOPFO_UNIDADE = ") + uni +
        L(" AND AOPFO_DATA_INI >= ") + SqlTexto(f.dataInicial) + L(" AND AOPFO_DATA_INI <= ") + SqlTexto(f.dataFinal) +
        L(" AND AOPFO_LOT_PRODUCAO <> 0 AND AOPSF_EMPRESA = AOPFO_EMPRESA AND AOPSF_UNIDADE = AOPFO_UNIDADE"
          " AND AOPSF_NUM_OP = AOPFO_NUM_OP GROUP BY AOPFO_SUBCENTRO, AOPFO_DATA_INI) Q");
    const QString semana = L("ACALE_ANO2 ") + OperadorConcat(c) + L(" ") + FuncaoSubstr(c) + L("(ACALE_PERIODO, 2, 2)");
    // T has one row per work centre, subcentre and day, kept only if at least one of its machine
    // rows ends on the day it starts. The calendar is an inner join, so a day absent from CPRACALE
    // drops out; the demand is a LEFT JOIN, so a day without orders stays, with nulls.
    const QString base = L(" FROM CPRACCMO JOIN CPRACALE ON ACALE_DATA = ACCMO_DATA JOIN (SELECT ACCTR_CENTRO_TRAB AS CT,"
                           " ACCTR_SUB_CENTRO AS SB, ACTCT_DATA_INI AS DIA, SUM(") + Turnos() + L(") AS TURNOS") + maquinas +
                         L(" GROUP BY ACCTR_CENTRO_TRAB, ACCTR_SUB_CENTRO, ACTCT_DATA_INI HAVING MAX(CASE WHEN ACTCT_DATA_FIN ="
                           " ACTCT_DATA_INI THEN 1 ELSE 0 END) = 1) T ON ACCMO_RECURSO = T.SB AND ACCMO_DATA = T.DIA LEFT JOIN ") +
                         demanda + L(" ON Q.SB = ACCMO_RECURSO AND Q.DIA = ACCMO_DATA WHERE ACCMO_TABELA = 'SBCT'");
    if (f.analitico) {
        // The positions sort by work centre, week, subcentre and day, which is not the order of
        // the columns.
        Le(c, L("SELECT T.CT, ACCMO_RECURSO, ") + semana + L(", ACCMO_DATA, ACCMO_TEMPO_CAPAC - ACCMO_TEMPO_OP, T.TURNOS,"
                                                              " Q.N, Q.QF, Q.QD, Q.H") + base + L(" ORDER BY 1, 3, 2, 4"));
        return;
    }
    Le(c, L("SELECT T.CT, ") + semana + L(", ACCMO_DATA, SUM(ACCMO_TEMPO_CAPAC - ACCMO_TEMPO_OP), SUM(Q.N), SUM(Q.QF),"
                                          " SUM(Q.QD), SUM(Q.H)") + base + L(" GROUP BY T.CT, ") + semana +
              L(", ACCMO_DATA ORDER BY 1, 2, 3"));
    // The statement above leaves T.TURNOS out, so the shifts per work centre and day are summed
    // here straight from the machine rows.
    Le(c, L("SELECT ACCTR_CENTRO_TRAB, ACTCT_DATA_INI, SUM(") + Turnos() + L(")") + maquinas +
              L(" GROUP BY ACCTR_CENTRO_TRAB, ACTCT_DATA_INI"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    bench::OpcoesPlanta(p, u"Mede a capacidade do subcentro na semana e a ocupação dos centros de trabalho."_s);
    bench::OpcaoPostgresql(p);
    p.process(app);
    return bench::RodaNaCopia(p, u"capacidade.db"_s, {}, [&](Contexto& c, QTextStream& out, QTextStream&) {
        const QDate hoje = QDate::currentDate();
        int ano = 0;
        // The year comes from the week, not from the date: 30 December 2024 is in week 1 of 2025,
        // which makes the period below "012025".
        const int semana = hoje.weekNumber(&ano);
        const QString periodo = u"%1%2"_s.arg(semana, 2, 10, QLatin1Char('0')).arg(ano);
        const DiasPeriodo dias = CarregaDiasPeriodo(c, TipoPeriodo::Semana, periodo, QString(), true, QDate());
        // Ties in the row count go to the lowest code, so repeated runs on the same data measure
        // the same subcentre.
        const QString sub = bench::PrimeiroValor(
            c, L("SELECT M.ACCTR_SUB_CENTRO FROM CPRACCTR M, CPRACTCT T WHERE T.ACTCT_MAQUINA = M.ACCTR_MAQUINA"
                 " AND T.ACTCT_DATA_INI >= ") + SqlTexto(dias.inicio()) + L(" AND T.ACTCT_DATA_INI <= ") + SqlTexto(dias.fim()) +
                   L(" AND M.ACCTR_SUB_CENTRO IN (SELECT ASQPR_SUBCENTRO FROM CPRASQPR)"
                     " GROUP BY M.ACCTR_SUB_CENTRO ORDER BY COUNT(*) DESC, M.ACCTR_SUB_CENTRO"));
        CapacidadeSemana cap;
        // Each run overwrites cap, and what the last one leaves is used for the day and window
        // counts printed below, outside the timing.
        const bench::Tempo t = bench::MelhorDeTres(c, [&] { cap = LeCapacidadeSemana(c, sub, dias, ano); });
        const bench::Tempo ref = bench::MelhorDeTres(c, [&] { ReferenciaSemana(c, sub, dias, ano); });
        int janelas = 0;
        for (const DiaDaSemana& d : cap.dias)
            janelas += d.janelas.size();
        // The subcentre in the detail: the line is the same operation at every scale.
        bench::Linha(out, u"capacidade na semana "_s + periodo + u" do subcentro de mais turnos"_s, t, ref,
                     u"%1, %2 dias, %3 janelas"_s.arg(sub.trimmed()).arg(cap.dias.size()).arg(janelas));

        const QDate mes(hoje.year(), hoje.month(), 1);
        // Read once before the timings and handed to both sides, so neither is charged for it.
        const double fator = ModEspMPS::FatorPlanejamento(c);
        for (bool analitico : {true, false}) {
            // The last day is the first of the next month less one: February 2024 ends on the
            // 29th. ReferenciaOcupacao takes only the dates and the form from this filter, so
            // narrowing the blank-to-Z code limits would make the two timings cover different
            // data.
            const FiltroOcupacao f{mes.toString(u"yyyyMMdd"_s),
                                   mes.addMonths(1).addDays(-1).toString(u"yyyyMMdd"_s),
                                   Pad(QString(), 15),
                                   u"ZZZZZZZZZZZZZZZ"_s,
                                   Pad(QString(), 15),
                                   u"ZZZZZZZZZZZZZZZ"_s,
                                   analitico};
            QVector<LinhaOcupacao> linhas;
            // AgrupaOcupacao is timed along with the read, because the reference does its grouping
            // inside the SQL.
            const bench::Tempo to = bench::MelhorDeTres(c, [&] { linhas = AgrupaOcupacao(LeOcupacao(c, f, fator), analitico); });
            const bench::Tempo ro = bench::MelhorDeTres(c, [&] { ReferenciaOcupacao(c, f, fator); });
            bench::Linha(out, u"ocupação de todos os centros no mês, "_s +
                                  (analitico ? u"analítico"_s : u"sintético"_s),
                         to, ro, u"%1 linhas"_s.arg(linhas.size()));
        }
        return 0;
    });
}
