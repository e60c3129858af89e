/*
 * Builds the SQL that sums the hours of open MRP events per subcentre, and hands it to the
 * occupation query of common/capacidade. Both statements join events, calendar and DEMANDAMRP
 * through the same helper conditions, so the headcount test and the analysis agree on which events
 * count; a change to one usually belongs in the other.
 */
#include "crp/ocupacao/OcupacaoMrp.h"

#include "common/base/Sql.h"
#include "crp/ocupacao/DemandaMrp.h"

namespace qor::crp {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

} // namespace

QString SqlDemandaMrp(const Contexto& c, const ocupacao::Filtros& f, double fator, bool comMaquina)
{
    // When the period starts on a day the calendar lacks, MIN takes the next day present; with no
    // such day it is NULL, the comparison fails and no row comes back.
    QString s = L("SELECT DEMANDAMRP.SUBCENTRO AS SubCentro, DEMANDAMRP.NRO_OPERADOR AS Mod, COUNT(*) AS NumeroEntregas,"
                  " SUM(AEVEN_QTD_NEC) AS QuantidadeEnc, SUM(") +
                SqlHorasEvento(c, fator) + L(") AS Demanda FROM PLNAEVEN, CPRACALE, DEMANDAMRP WHERE ") +
                SqlEventoAberto(c) + L(" AND ") + SqlDemandaDoEvento() + L(" AND ACALE_DATA >= ") + SqlTexto(f.dataIni) +
                L(" AND ACALE_DATA <= ") + SqlTexto(f.dataFim) +
                // The same period as day numbers (they run with the dates), so that the events
                // are reached through their start-day index instead of read whole.
                L(" AND AEVEN_DATA_INICIO >= (SELECT MIN(ACALE_DATA_SEQ) FROM CPRACALE WHERE ACALE_DATA >= ") +
                SqlTexto(f.dataIni) +
                L(") AND AEVEN_DATA_INICIO <= (SELECT MAX(ACALE_DATA_SEQ) FROM CPRACALE WHERE ACALE_DATA <= ") +
                SqlTexto(f.dataFim) + L(")");
    // EXISTS rather than a join: a subcentre with three machines in the range would otherwise
    // repeat each row three times and triple the sums.
    if (comMaquina)
        s += L(" AND EXISTS (SELECT ACCTR_MAQUINA FROM CPRACCTR WHERE ACCTR_EMPRESA = DEMANDAMRP.CODIGOEMP"
               " AND ACCTR_UNIDADE = DEMANDAMRP.CODIGOUNIDADE AND ACCTR_SUB_CENTRO = DEMANDAMRP.SUBCENTRO"
               " AND ACCTR_CENTRO_TRAB >= ") +
             SqlTexto(f.centroIni, 15) + L(" AND ACCTR_CENTRO_TRAB <= ") + SqlTexto(f.centroFim, 15) + L(")");
    // The operator count is part of the group, so a subcentre with rows for 1 and 2 operators
    // returns two rows.
    return s + L(" GROUP BY DEMANDAMRP.SUBCENTRO, DEMANDAMRP.NRO_OPERADOR ORDER BY DEMANDAMRP.SUBCENTRO");
}

QString SqlSubcentrosComDemandaMrp(const Contexto& c, const ocupacao::Filtros& f)
{
    // There is no DISTINCT, so a subcentre repeats for each matching row; that suits a membership
    // test but not a list.
    return L("SELECT DEMANDAMRP.SUBCENTRO FROM PLNAEVEN, CPRACALE, DEMANDAMRP WHERE ") + SqlEventoAberto(c) + L(" AND ") +
           SqlDemandaDoEvento() + L(" AND ACALE_DATA >= ") + SqlTexto(f.dataIni) + L(" AND ACALE_DATA <= ") +
           SqlTexto(f.dataFim);
}

ocupacao::ResultadoOcupacao ConsultaOcupacaoMrp(Contexto& c, const ocupacao::Filtros& f,
                                                const QVector<ocupacao::Semana>& semanas, double fator,
                                                ocupacao::Leitura leitura)
{
    // The shared query chooses comMaquina when it calls back. The lambda holds references to the
    // arguments, so it must not be kept after this call returns.
    return ocupacao::ConsultaOcupacao(
        c, f, semanas, [&](bool comMaquina) { return SqlDemandaMrp(c, f, fator, comMaquina); }, leitura);
}

} // namespace qor::crp
