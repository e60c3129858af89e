/*
 * Turns a subcentre's calendar capacity into hours per window, per day and per week, and builds
 * the SQL for choosing a week. The central read takes the dates with capacity rows, fetches one
 * utilisation factor, then fills each date with its working windows. The same SQL condition
 * selects the dates and goes to the window reader, so both work on the same capacity rows. Nothing
 * is kept between calls; company and unit come from the context.
 */
#include "sfc/consultas/CapacidadeSemana.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "platform/Db.h"
#include "sfc/plano/FiltroPlano.h"
#include "sfc/programacao/JanelasTurno.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {
QString L(const char* s) { return QString::fromLatin1(s); }
} // namespace

QString SqlSemanasComOPsAbertas(const Contexto& c, int ano)
{
    const QString sub = FuncaoSubstr(c);
    // The open orders are read once; each calendar day up to the end of the year then looks up
    // its operations in the start-date index, stopping at the first one.
    const QString abertas = L("SELECT AOPSF_NUM_OP FROM CPRAOPSF WHERE AOPSF_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) +
                            L(" AND AOPSF_UNIDADE = ") + SqlTexto(c.gUnidade, 8) +
                            L(" AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'"
                              " AND AOPSF_DATA_EFET = '00000000' AND AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD > 0");
    // The year is padded to four digits because the date is compared as text: 2024 gives
    // '20241231'. There is no lower bound, so weeks of earlier years qualify too.
    return L(" SELECT DISTINCT ") + sub + L("(ACALE_PERIODO, 2, 2) ") + OperadorConcat(c) +
           L(" ACALE_ANO2 AS CODIGO, ACALE_ANO2 AS NOME FROM CPRACALE WHERE ACALE_DATA <= ") +
           SqlTexto(QString::number(ano).rightJustified(4, QLatin1Char('0')) + u"1231"_s) +
           L(" AND EXISTS (SELECT 1 FROM CPRAOPFO WHERE AOPFO_EMPRESA = ") + SqlTexto(c.gEmpresa, 2) +
           L(" AND AOPFO_UNIDADE = ") + SqlTexto(c.gUnidade, 8) + L(" AND AOPFO_DATA_INI = ACALE_DATA AND AOPFO_NUM_OP IN (") +
           abertas + L(")) ORDER BY 1 DESC");
}

bool SubcentroSequenciado(Contexto& c, const QString& subcentro)
{
    auto rs = c.bd().consulta(L(" SELECT GRLASBCT.SUBCENTRO FROM GRLASBCT WHERE GRLASBCT.EMPRESA = ") + SqlTexto(c.gEmpresa, 2) +
                              L(" AND GRLASBCT.SUBCENTRO = ") + SqlTexto(NormalizaSubcentro(subcentro)) +
                              L(" AND EXISTS (SELECT 1 FROM CPRASQPR WHERE ASQPR_SUBCENTRO = GRLASBCT.SUBCENTRO)"));
    return !rs.eof();
}

// With a factor of 0.85, a window of 1.75 hours gives 1.4875 and is returned as 1.49.
double HorasJanela(const JanelaTurno& j, double fator)
{
    // Whole minutes first, so 08:30-10:15 is exactly 1.75 before the factor.
    return std::round(LarguraJanela(j) * fator * 100.0) / 100.0;
}

double FatorUtilizacao(Contexto& c, const QString& subcentro)
{
    const std::optional<double> p = PercentualUtilizacao(c, subcentro);
    // Testing p first avoids dereferencing an empty optional. A percent of 85 gives 0.85.
    return p && *p > 0 ? *p / 100.0 : 1.0;
}

CapacidadeSemana LeCapacidadeSemana(Contexto& c, const QString& subcentro, const DiasPeriodo& dias, int ano)
{
    CapacidadeSemana r;
    if (dias.vazio())
        return r;
    const QString sub = SqlTexto(NormalizaSubcentro(subcentro));
    const QString capacidade = L("ACCMO_TABELA = 'SBCT' AND ACCMO_RECURSO = ") + sub + L(" AND ACCMO_DATA >= ") +
                               SqlTexto(dias.inicio()) + L(" AND ACCMO_DATA <= ") + SqlTexto(dias.fim());
    // Grouping leaves one entry per date even when several capacity rows share it.
    for (auto rs = c.bd().consulta(L(" SELECT ACCMO_DATA FROM CPRACCMO WHERE ") + capacidade +
                                   L(" GROUP BY ACCMO_DATA ORDER BY ACCMO_DATA"));
         !rs.eof(); rs.proximo())
        r.dias.append({rs.texto(0).trimmed(), {}, 0});
    if (r.dias.isEmpty())
        return r;
    const double fator = FatorUtilizacao(c, subcentro);
    const auto janelas = LeJanelasDias(c, subcentro, {L("CPRACCMO"), L("ACCMO_DATA"), capacidade, dias.inicio(), dias.fim()}, ano);
    for (DiaDaSemana& d : r.dias) {
        // A date without windows yields an empty list, so the day stays in the result with a total
        // of 0.
        for (const JanelaTurno& j : janelas.value(d.data)) {
            const double h = HorasJanela(j, fator);
            d.janelas.append({j, h});
            // Totals add the hours already rounded, so they match the listed windows: three of
            // 1.49 make 4.47, not the 4.46 of rounding 4.4625 once.
            d.total += h;
        }
        r.total += d.total;
    }
    return r;
}

} // namespace qor::sfc
