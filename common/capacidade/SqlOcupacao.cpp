/*
 * Builds the SELECT texts for demand, free capacity and shift headcount; it returns strings and
 * runs none of them. Demand comes either from DEMANDAMSV joined to VNDAMSET, with
 * SqlCondicaoDemandaAberta as the join and SqlHorasDemanda as the hours, or from the sums in
 * DEMANDAMSVDIA through HorasResumidas and PeriodoResumido. The headcount statements chain
 * CondicaoMaquinaDia, which opens the WHERE, and CondicaoMODComum, which only adds AND terms, so
 * their order is fixed. SqlSubcentrosComDemandaMsv ties the two sides: it is the default demand
 * test of the headcount.
 */
#include "common/capacidade/SqlOcupacao.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/Contexto.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::ocupacao {

namespace {

// Reads the literal as Latin-1, so the SQL pieces must stay plain ASCII; a UTF-8 accent would turn
// into two characters.
QString L(const char* s) { return QString::fromLatin1(s); }

QString Empresa(const Contexto& c) { return SqlTexto(c.gEmpresa, 2); }
QString Unidade(const Contexto& c) { return SqlTexto(c.gUnidade, 8); }

// The shift number is padded to two digits: shift 3 gives ACTCT_NUM_TUR_03.
QString NumTurno(int turno) { return u"ACTCT_NUM_TUR_%1"_s.arg(turno, 2, 10, QLatin1Char('0')); }

// The machine of the range behind a machine-day of CPRACTCT, and its subcentre's row.
QString CondicaoMaquinaDia(const Contexto& c, const Filtros& f)
{
    // Carries the WHERE itself and must directly follow a FROM list with CPRACTCT, CPRACCTR and
    // GRLASBCT. Without the column pairs at its end the three tables would multiply each other's
    // rows and inflate the headcount.
    return L(" WHERE ACCTR_EMPRESA = ") + Empresa(c) + L(" AND ACCTR_UNIDADE = ") + Unidade(c) +
           L(" AND ACCTR_CENTRO_TRAB >= ") + SqlTexto(f.centroIni, 15) + L(" AND ACCTR_CENTRO_TRAB <= ") +
           SqlTexto(f.centroFim, 15) +
           L(" AND GRLASBCT.EMPRESA = ACCTR_EMPRESA AND GRLASBCT.SUBCENTRO = ACCTR_SUB_CENTRO"
             " AND ACTCT_EMPRESA = ACCTR_EMPRESA AND ACTCT_UNIDADE = ACCTR_UNIDADE AND ACTCT_MAQUINA = ACCTR_MAQUINA");
}

// The subcentre codes as a list of literals ('' when there is none, which matches nothing).
QString ListaSubcentros(const QStringList& subcentros)
{
    // Standard SQL has no empty IN (), so the list must hold at least one literal.
    if (subcentros.isEmpty())
        return L("''");
    QStringList l;
    l.reserve(subcentros.size());
    for (const QString& s : subcentros)
        l << SqlTexto(s, 15);
    return l.join(QLatin1Char(','));
}

// Both dates of the machine-day within the period, a headcount from "001" to "999", the
// subcentre with demand in the period, and a productive day.
QString CondicaoMODComum(const Contexto& c, const Filtros& f, const QStringList* listaComDemanda,
                         const QString& comDemanda)
{
    const QString tres = FuncaoSubstr(c) + L("(ABREV_SUBCENTRO, 1, 3)");
    // Dates are compared as text, which works because YYYYMMDD sorts in date order. Starts with
    // AND, so a WHERE must already be open.
    QString s = L(" AND ACTCT_DATA_INI >= ") + SqlTexto(f.dataIni) + L(" AND ACTCT_DATA_INI <= ") +
                SqlTexto(f.dataFim) + L(" AND ACTCT_DATA_FIN >= ") + SqlTexto(f.dataIni) +
                L(" AND ACTCT_DATA_FIN <= ") + SqlTexto(f.dataFim) + L(" AND ") + tres + L(" > '000' AND ") + tres +
                L(" <= '999'");
    // The subcentres with demand, read once (the machine's company and unit are the current ones,
    // so this is the same set as a test per machine); or the list the demand query gave.
    if (listaComDemanda)
        s += L(" AND ACCTR_SUB_CENTRO IN (") + ListaSubcentros(*listaComDemanda) + L(")");
    else
        s += L(" AND ACCTR_SUB_CENTRO IN (") +
             (comDemanda.isEmpty() ? SqlSubcentrosComDemandaMsv(c, f) : comDemanda) + L(")");
    // A date that has no row in CPRACALE is dropped too, since EXISTS then finds nothing.
    s += L(" AND EXISTS (SELECT ACALE_DATA FROM CPRACALE WHERE ACALE_DATA = ACTCT_DATA_INI AND ACALE_SEQ_PROD <> '000')");
    return s;
}

} // namespace

QString SqlHorasDemanda(const Contexto& c, double fator)
{
    const QString f = SqlDecimal(fator, 7);
    // Execution time counts once per lot still to deliver, preparation once per demand row. With
    // 50 ordered, 10 delivered, lot 20, EXECUCAO 3, PREPARACAO 1 and factor 0.5: (40 / 20) * (3 *
    // 0.5) + (1 * 0.5) = 3.5. LOTE_PROD is the divisor, so use this with SqlCondicaoDemandaAberta,
    // which excludes zero lots.
    return L("((") + SqlDivisao(c, L("(AMSET_QTD_ENC - AMSET_QTD_ENTREGUE)"), L("LOTE_PROD")) + L(") * (EXECUCAO * ") + f +
           L(")) + (PREPARACAO * ") + f + L(")");
}

QString SqlCondicaoDemandaAberta(const Contexto& c, const Filtros& f, bool pelaChave)
{
    // Both period bounds take this one expression, so the choice covers the whole date range.
    const QString prevista = pelaChave ? SqlForaDoIndice(c, L("AMSET_ENTREG_PREV")) : L("AMSET_ENTREG_PREV");
    // The six column pairs tie a demand row to its own delivery; leaving one out would join it to
    // others as well and inflate the sums. A null AMSET_FLAGS satisfies neither <> test, so such a
    // delivery is not counted.
    return L("DEMANDAMSV.CODIGOEMP = AMSET_EMPRESA AND DEMANDAMSV.CODIGOUNIDADE = AMSET_UNIDADE"
             " AND DEMANDAMSV.APLICACAO = AMSET_APLICACAO AND DEMANDAMSV.PRODUTO = AMSET_PRODUTO"
             " AND DEMANDAMSV.REVISAO = AMSET_REV AND DEMANDAMSV.PERIODO = AMSET_ENTRE_CONT"
             " AND AMSET_EMPRESA = ") +
           Empresa(c) + L(" AND AMSET_UNIDADE = ") + Unidade(c) + L(" AND ") + prevista + L(" >= ") +
           SqlTexto(f.dataIni) + L(" AND ") + prevista + L(" <= ") + SqlTexto(f.dataFim) +
           L(" AND AMSET_FLAGS <> 'F' AND AMSET_FLAGS <> 'E' AND DEMANDAMSV.LOTE_PROD <> 0");
}

namespace {

// The machine of the work-centre range on the demand row's subcentre.
QString CondicaoMaquinaDaFaixa(const Filtros& f)
{
    // EXISTS instead of a join keeps each demand row single. If a subcentre had three machines in
    // the range, a join would count its 8 hours as 24.
    return L(" AND EXISTS (SELECT ACCTR_MAQUINA FROM CPRACCTR WHERE ACCTR_EMPRESA = DEMANDAMSV.CODIGOEMP"
             " AND ACCTR_UNIDADE = DEMANDAMSV.CODIGOUNIDADE AND ACCTR_SUB_CENTRO = DEMANDAMSV.SUBCENTRO"
             " AND ACCTR_CENTRO_TRAB >= ") +
           SqlTexto(f.centroIni, 15) + L(" AND ACCTR_CENTRO_TRAB <= ") + SqlTexto(f.centroFim, 15) + L(")");
}

} // namespace

QString SqlDemanda(const Contexto& c, const Filtros& f, double fator, bool comMaquina)
{
    QString s = L("SELECT DEMANDAMSV.SUBCENTRO AS SubCentro, DEMANDAMSV.NRO_OPERADOR AS Mod, COUNT(*) AS NumeroEntregas,"
                  " SUM(AMSET_QTD_ENC - AMSET_QTD_ENTREGUE) AS QuantidadeEnc, SUM(") +
                SqlHorasDemanda(c, fator) + L(") AS Demanda FROM DEMANDAMSV, VNDAMSET WHERE ") +
                SqlCondicaoDemandaAberta(c, f);
    if (comMaquina)
        s += CondicaoMaquinaDaFaixa(f);
    // NRO_OPERADOR is part of the grouping, so one subcentre can return several rows, one per
    // operator count; the statements per date and per month take its MAX instead.
    return s + L(" GROUP BY DEMANDAMSV.SUBCENTRO, DEMANDAMSV.NRO_OPERADOR ORDER BY DEMANDAMSV.SUBCENTRO");
}

QString SqlDemandaPorData(const Contexto& c, const Filtros& f, double fator, bool comMaquina, const QString& subcentro)
{
    QString s = L("SELECT DEMANDAMSV.SUBCENTRO AS SubCentro, AMSET_ENTREG_PREV AS Data,"
                  " MAX(DEMANDAMSV.NRO_OPERADOR) AS Mod, SUM(") +
                SqlHorasDemanda(c, fator) + L(") AS Demanda FROM DEMANDAMSV, VNDAMSET WHERE ") +
                SqlCondicaoDemandaAberta(c, f);
    // A given subcentre takes precedence: the machine test is then skipped even though comMaquina
    // defaults to true.
    if (!subcentro.isEmpty())
        s += L(" AND DEMANDAMSV.SUBCENTRO = ") + SqlTexto(subcentro, 15);
    else if (comMaquina)
        s += CondicaoMaquinaDaFaixa(f);
    return s + L(" GROUP BY DEMANDAMSV.SUBCENTRO, AMSET_ENTREG_PREV ORDER BY DEMANDAMSV.SUBCENTRO, AMSET_ENTREG_PREV");
}

namespace {

// The month of the planned date, "YYYYMM".
QString MesDaEntrega(const Contexto& c) { return FuncaoSubstr(c) + L("(AMSET_ENTREG_PREV, 1, 6)"); }

} // namespace

QString SqlDemandaPorMes(const Contexto& c, const Filtros& f, double fator, bool comMaquina)
{
    // The same expression serves SELECT, GROUP BY and ORDER BY, and they must stay identical for
    // the grouping to be valid. Planned date 20250315 gives 202503 and, with '01' appended in the
    // SELECT, 20250301.
    const QString mes = MesDaEntrega(c);
    QString s = L("SELECT DEMANDAMSV.SUBCENTRO AS SubCentro, ") + mes + L(" ") + OperadorConcat(c) +
                L(" '01' AS Data, MAX(DEMANDAMSV.NRO_OPERADOR) AS Mod, SUM(") + SqlHorasDemanda(c, fator) +
                L(") AS Demanda FROM DEMANDAMSV, VNDAMSET WHERE ") + SqlCondicaoDemandaAberta(c, f);
    if (comMaquina)
        s += CondicaoMaquinaDaFaixa(f);
    return s + L(" GROUP BY DEMANDAMSV.SUBCENTRO, ") + mes + L(" ORDER BY DEMANDAMSV.SUBCENTRO, ") + mes;
}

namespace {

// The hours of the summary's rows with the factor f (none where no pair had known hours), and
// the rows of the company, unit and period.
QString HorasResumidas(const Contexto& c, double fator)
{
    const QString f = SqlDecimal(fator, 7);
    // This piece runs from the last SELECT column through FROM into the WHERE: callers put their
    // other columns before it and their AND terms after it. The CASE has no ELSE, so rows without
    // VALIDAS yield null, which SUM skips; a group made only of such rows gives null rather than
    // 0.
    return L("SUM(CASE WHEN VALIDAS > 0 THEN (HORAS_EXECUCAO * ") + f + L(") + (HORAS_PREPARACAO * ") + f +
           L(") END) AS Demanda FROM DEMANDAMSVDIA WHERE EMPRESA = ") + Empresa(c) + L(" AND UNIDADE = ") +
           Unidade(c);
}

QString PeriodoResumido(const Filtros& f)
{
    return L(" AND DATA >= ") + SqlTexto(f.dataIni) + L(" AND DATA <= ") + SqlTexto(f.dataFim);
}

} // namespace

QString SqlDemandaResumida(const Contexto& c, const Filtros& f, double fator)
{
    return L("SELECT SUBCENTRO AS SubCentro, NRO_OPERADOR AS Mod, ") + HorasResumidas(c, fator) + PeriodoResumido(f) +
           L(" GROUP BY SUBCENTRO, NRO_OPERADOR ORDER BY SUBCENTRO");
}

QString SqlDemandaResumidaPorMes(const Contexto& c, const Filtros& f, double fator)
{
    const QString mes = FuncaoSubstr(c) + L("(DATA, 1, 6)");
    // Months are formed as in SqlDemandaPorMes, from the summary's DATA, so both statements return
    // the same kind of Data value.
    return L("SELECT SUBCENTRO AS SubCentro, ") + mes + L(" ") + OperadorConcat(c) +
           L(" '01' AS Data, MAX(NRO_OPERADOR) AS Mod, ") + HorasResumidas(c, fator) + PeriodoResumido(f) +
           L(" GROUP BY SUBCENTRO, ") + mes + L(" ORDER BY SUBCENTRO, ") + mes;
}

QString SqlDemandaResumidaDoSubcentro(const Contexto& c, const Filtros& f, double fator, const QString& subcentro)
{
    // With the subcentre fixed in the WHERE, grouping by date alone is enough.
    return L("SELECT DATA AS Data, ") + HorasResumidas(c, fator) + PeriodoResumido(f) + L(" AND SUBCENTRO = ") +
           SqlTexto(subcentro, 15) + L(" GROUP BY DATA ORDER BY DATA");
}

QString SqlSubcentrosFaixa(const Contexto& c, const Filtros& f)
{
    // Several machines may share a subcentre; DISTINCT returns it once.
    return L("SELECT DISTINCT ACCTR_SUB_CENTRO AS Subcentro FROM CPRACCTR WHERE ACCTR_EMPRESA = ") + Empresa(c) +
           L(" AND ACCTR_UNIDADE = ") + Unidade(c) + L(" AND ACCTR_CENTRO_TRAB >= ") + SqlTexto(f.centroIni, 15) +
           L(" AND ACCTR_CENTRO_TRAB <= ") + SqlTexto(f.centroFim, 15);
}

QString SqlCapacidadeSubcentro(const Contexto& c, const QString& subcentro, const Filtros& f)
{
    // The sum merges all rows of a date and can go below zero: 480 of capacity with 500 in use
    // gives -20. A date without rows is absent from the result, not zero.
    return L("SELECT ACCMO_DATA, SUM(ACCMO_TEMPO_CAPAC - ACCMO_TEMPO_OP) AS Capacidade FROM CPRACCMO"
             " WHERE ACCMO_TABELA = 'SBCT' AND ACCMO_RECURSO = ") +
           SqlTexto(subcentro, 15) + L(" AND ACCMO_DATA >= ") + SqlTexto(f.dataIni) + L(" AND ACCMO_DATA <= ") +
           SqlTexto(f.dataFim) + L(" GROUP BY ACCMO_DATA ORDER BY ACCMO_DATA");
}

QString SqlCapacidadeSubcentros(const Contexto& c, const Filtros& f, const QStringList* subcentros)
{
    QString s = L("SELECT ACCMO_RECURSO AS Subcentro, ACCMO_DATA, SUM(ACCMO_TEMPO_CAPAC - ACCMO_TEMPO_OP) AS Capacidade"
                  " FROM CPRACCMO WHERE ACCMO_TABELA = 'SBCT' AND ACCMO_DATA >= ") +
                SqlTexto(f.dataIni) + L(" AND ACCMO_DATA <= ") + SqlTexto(f.dataFim);
    // Only a null pointer selects the work-centre range. A pointer to an empty list is still a
    // list and does not fall back to the range.
    if (subcentros)
        s += L(" AND ACCMO_RECURSO IN (") + ListaSubcentros(*subcentros) + L(")");
    else
        s += L(" AND ACCMO_RECURSO IN (SELECT ACCTR_SUB_CENTRO FROM CPRACCTR WHERE ACCTR_EMPRESA = ") + Empresa(c) +
             L(" AND ACCTR_UNIDADE = ") + Unidade(c) + L(" AND ACCTR_CENTRO_TRAB >= ") + SqlTexto(f.centroIni, 15) +
             L(" AND ACCTR_CENTRO_TRAB <= ") + SqlTexto(f.centroFim, 15) + L(")");
    return s + L(" GROUP BY ACCMO_RECURSO, ACCMO_DATA ORDER BY ACCMO_RECURSO, ACCMO_DATA");
}

QString SqlHeadcount(const Contexto& c)
{
    const QString tres = FuncaoSubstr(c) + L("(ABREV_SUBCENTRO, 1, 3)");
    // Without the cast the three characters go into SUM as text and the database converts them
    // itself: '012' counts as 12.
    if (UsaSubstring(c) || TipoDaPlataforma(c))
        return L("CAST(") + tres + L(" AS INTEGER)");
    return tres;
}

QString SqlSubcentrosComDemandaMsv(const Contexto& c, const Filtros& f)
{
    // Duplicates are left in, because the text is meant for an IN (...), where repeated codes do
    // not change the outcome.
    return L("SELECT DEMANDAMSV.SUBCENTRO FROM DEMANDAMSV, VNDAMSET WHERE ") + SqlCondicaoDemandaAberta(c, f);
}

QString SqlMODTurnoSemana(const Contexto& c, const Filtros& f, int turno, const QString& semanaIni,
                          const QString& semanaFim, bool ultima, const SqlComDemanda& comDemanda)
{
    // VALOR is the average headcount per day: three machines of headcount 2 working the shift on
    // two days give 12 / 2 = 6. DISTINCT matters, as COUNT alone would give 6 machine-days and an
    // average of 2.
    const QString soma = L("SUM(") + SqlHeadcount(c) + L(")");
    const QString dias = L("COUNT(DISTINCT ACTCT_DATA_INI)");
    const QString valor = SqlDivisao(c, soma, dias);
    // The week's bounds are added to those of the whole period in CondicaoMODComum, so a
    // machine-day must satisfy both. The switch between < and <= follows the end convention of
    // Semana.
    return L("SELECT ") + soma + L(" AS MODNOSBCT, ") + dias + L(" AS NROTURNOS, ") + valor +
           L(" AS VALOR FROM CPRACTCT, CPRACCTR, GRLASBCT") + CondicaoMaquinaDia(c, f) + L(" AND ") +
           NumTurno(turno) + L(" = 'S' AND ACTCT_DATA_INI >= ") + SqlTexto(semanaIni) +
           (ultima ? L(" AND ACTCT_DATA_FIN <= ") : L(" AND ACTCT_DATA_FIN < ")) + SqlTexto(semanaFim) +
           CondicaoMODComum(c, f, nullptr, comDemanda);
}

QString SqlMODDias(const Contexto& c, const Filtros& f, const QStringList* listaComDemanda,
                   const SqlComDemanda& comDemanda)
{
    QString s = L("SELECT ACTCT_DATA_INI, ACTCT_DATA_FIN");
    for (int n = 1; n <= 9; ++n) {
        const QString flag = NumTurno(n) + L(" = 'S'");
        // The two-text arg fills %1 and %2 in one pass; the second arg then puts the shift number
        // into both places of %3. For shift 1 the flag is ACTCT_NUM_TUR_01 but the columns are
        // MOD1 and QTD1, without the zero.
        s += u", SUM(CASE WHEN %1 THEN %2 ELSE 0 END) AS MOD%3, SUM(CASE WHEN %1 THEN 1 ELSE 0 END) AS QTD%3"_s
                 .arg(flag, SqlHeadcount(c))
                 .arg(n);
    }
    // One row per pair of start and end dates lets the caller assign machine-days to weeks itself.
    // A given listaComDemanda wins over comDemanda.
    return s + L(" FROM CPRACTCT, CPRACCTR, GRLASBCT") + CondicaoMaquinaDia(c, f) + CondicaoMODComum(c, f, listaComDemanda, comDemanda) +
           L(" GROUP BY ACTCT_DATA_INI, ACTCT_DATA_FIN ORDER BY ACTCT_DATA_INI, ACTCT_DATA_FIN");
}

} // namespace qor::ocupacao
