#pragma once
// The SQL of the occupation analysis, each statement built in one place from the filter
// values. Dates are "YYYYMMDD" text; codes are padded to their column width; every value
// goes through SqlTexto or SqlDecimal.
//
// Users: the analysis query and its headcount grid (Ocupacao.h), the capacity-row writer
// (CapacidadeDiaria.h) and the routing-demand reload (CargaDemanda.h).

#include "common/base/Contexto.h"

#include <QString>
#include <QStringList>

namespace qor::ocupacao {

// The filters of the analysis as SQL takes them.
struct Filtros {
    QString dataIni;   // "YYYYMMDD"
    QString dataFim;   // "YYYYMMDD"
    QString centroIni; // work centre, 15 characters
    QString centroFim; // work centre, 15 characters
};

// Hours an open delivery puts on a routing-demand row, with the planning-unit factor f:
// ((AMSET_QTD_ENC - AMSET_QTD_ENTREGUE) / LOTE_PROD) * (EXECUCAO * f) + (PREPARACAO * f).
// On the kinds that divide whole numbers as whole numbers (SQLite stores 100.00 as 100) the
// quotient is taken in floating point.
QString SqlHorasDemanda(const Contexto& c, double fator);

// The conditions that make a DEMANDAMSV row the demand of an open delivery (status neither
// "F" nor "E") of the company and unit planned in the period, lot size other than zero.
// Expects DEMANDAMSV and VNDAMSET in the FROM list; no leading AND. pelaChave: the statement
// reads the deliveries by their key from demand rows found otherwise (one subcentre's), so the
// planned-date bounds must not draw it to the date index.
QString SqlCondicaoDemandaAberta(const Contexto& c, const Filtros& f, bool pelaChave = false);

// Demand of the period per subcentre and operator count (columns SubCentro, Mod,
// NumeroEntregas, QuantidadeEnc, Demanda), subcentres with a machine of the work-centre range,
// ordered by subcentre. Without the machine test (comMaquina false) it lists every subcentre
// with demand; the caller then keeps those of SqlSubcentrosFaixa, which is the same test done
// once instead of once per routing-demand row.
QString SqlDemanda(const Contexto& c, const Filtros& f, double fator, bool comMaquina = true);
// The same demand without the machine test from the summary per subcentre and planned date
// that the writers of deliveries and routing demand keep (DEMANDAMSVDIA): columns SubCentro,
// Mod, Demanda, ordered by subcentre; the same sums per subcentre and operator count (a sum of
// no value is null; a row without operator count has '', which counts as no operators, as null
// does).
QString SqlDemandaResumida(const Contexto& c, const Filtros& f, double fator);

// The same demand per subcentre and planned delivery date (columns SubCentro, Data, Mod (the
// largest operator count), Demanda), ordered by subcentre and date: the days of a subcentre's
// capacity take it from here. With a subcentre given, that subcentre alone and no machine test.
QString SqlDemandaPorData(const Contexto& c, const Filtros& f, double fator, bool comMaquina = true,
                          const QString& subcentro = QString());

// The same demand per subcentre and calendar month of the planned date (columns SubCentro,
// Data: the month's first day "YYYYMM01", Mod: the largest operator count, Demanda), ordered by
// subcentre and month: the semester's months. A month has some thirty planned dates, so the
// grouping (and what is read back) is thirty times smaller than per date.
QString SqlDemandaPorMes(const Contexto& c, const Filtros& f, double fator, bool comMaquina = true);
// The same without the machine test from the writers' summary (as SqlDemandaResumida): some
// thirty rows a month per subcentre instead of every routing-demand row of the period.
QString SqlDemandaResumidaPorMes(const Contexto& c, const Filtros& f, double fator);
// One subcentre's demand per planned date from the writers' summary (columns Data, Demanda), by
// date: the days of SqlDemandaPorData for that subcentre without joining its routing-demand rows
// to the deliveries.
QString SqlDemandaResumidaDoSubcentro(const Contexto& c, const Filtros& f, double fator, const QString& subcentro);

// The subcentres of the machines of the company and unit within the work-centre range
// (column Subcentro).
QString SqlSubcentrosFaixa(const Contexto& c, const Filtros& f);

// Free capacity (ACCMO_TEMPO_CAPAC - ACCMO_TEMPO_OP) of one subcentre per date of the period
// (columns ACCMO_DATA, Capacidade), ordered by date.
QString SqlCapacidadeSubcentro(const Contexto& c, const QString& subcentro, const Filtros& f);

// The same for every subcentre of a machine of the work-centre range in one statement
// (columns Subcentro, ACCMO_DATA, Capacidade), ordered by subcentre and date; or, when
// subcentros is given, for those subcentres only.
QString SqlCapacidadeSubcentros(const Contexto& c, const Filtros& f, const QStringList* subcentros = nullptr);

// The demand test of the headcount: a statement of one column listing the subcentres that have
// demand in the period (the program's own demand). Empty: the open MSV deliveries'.
using SqlComDemanda = QString;

// The subcentres with demand of open MSV deliveries in the period (the master schedule's test).
QString SqlSubcentrosComDemandaMsv(const Contexto& c, const Filtros& f);

// Headcount of one shift (1..9) in one week: MODNOSBCT, NROTURNOS and VALOR over the
// productive machine-days of the range whose subcentre has demand in the period (comDemanda).
// semanaIni inclusive; semanaFim exclusive unless ultima (then inclusive).
QString SqlMODTurnoSemana(const Contexto& c, const Filtros& f, int turno, const QString& semanaIni,
                          const QString& semanaFim, bool ultima, const SqlComDemanda& comDemanda = {});

// The same machine-days for all shifts and weeks at once, grouped by ACTCT_DATA_INI and
// ACTCT_DATA_FIN: per shift n the columns MODn (headcount summed over the rows working the
// shift) and QTDn (how many rows work it). listaComDemanda, when given, is the list of
// subcentres the demand query of the same filters returned: it stands for the demand test (the
// machines are those of the range, so the two sets are the same) and spares reading the demand
// again; otherwise the test is comDemanda.
QString SqlMODDias(const Contexto& c, const Filtros& f, const QStringList* listaComDemanda = nullptr,
                   const SqlComDemanda& comDemanda = {});

// The headcount of a subcentre as the kind sums it: the first three characters of
// ABREV_SUBCENTRO (cast to a whole number explicitly where the dialect needs it).
QString SqlHeadcount(const Contexto& c);

} // namespace qor::ocupacao
