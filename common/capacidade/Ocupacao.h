#pragma once
// The occupation analysis as data: per subcentre the routing-demand hours of the open MSV
// deliveries planned in the period against its free capacity, week by week, and the
// direct-labour headcount (MOD) per shift and week. The form shows these results; the report
// prints what the form shows.
//
// Cost: the demand is one grouped query; capacity and headcount are read set-based (one query
// each; on our kinds the work-centre range is read once more, as a list of subcentres, so the
// demand query need not test it row by row) unless the per-statement mode is asked for (one
// capacity query per subcentre, one headcount query per shift and week); both modes give the
// same numbers.

#include "common/capacidade/Semanas.h"
#include "common/capacidade/SqlOcupacao.h"

#include <QStringList>
#include <QVector>

#include <functional>

namespace qor::ocupacao {

enum class Leitura { Conjunto, PorComando };

struct LinhaOcupacao {
    QString subcentro;
    double mod = 0;          // largest operator count of the subcentre's demand rows
    double capacidade = 0;   // free capacity hours in the period
    double demanda = 0;      // demand hours in the period
    QVector<double> semanas; // free capacity hours per week
    QVector<double> demandas; // demand hours per month (ConsultaOcupacaoPorMes only)
    double diferenca() const { return capacidade - demanda; }
};

struct ResultadoOcupacao {
    QVector<Semana> semanas;
    QVector<LinhaOcupacao> linhas; // empty: "Sem movimento"
    double totalMod = 0;
    double totalCapacidade = 0;
    double totalDemanda = 0;
    QVector<double> totalSemanas;
    QVector<double> totalDemandas; // ConsultaOcupacaoPorMes only
    bool semMovimento() const { return linhas.isEmpty(); }
};

struct LinhaTurno {
    int turno = 0;
    QVector<double> semanas;
};

struct ResultadoMOD {
    QVector<LinhaTurno> turnos; // only shifts with a value in some week
    QVector<double> total;      // per week
};

// The planning-unit conversion factor of the company and unit (0 counts as 1).
double FatorOcupacao(const Contexto& c);

// The filters from the form's fields: dates "DDMMYYYY" (already validated), work centres as
// typed (apostrophes turned into blanks, padded and cut to 15).
Filtros FiltrosDosCampos(const QString& ddmmaaaaIni, const QString& ddmmaaaaFim, const QString& centroIni,
                         const QString& centroFim);

// Operator count text as a number ("003" -> 3; not a number -> 0).
double NumeroOperadores(const QString& texto);

ResultadoOcupacao ConsultaOcupacao(Contexto& c, const Filtros& f, const QVector<Semana>& semanas, double fator,
                                   Leitura leitura = Leitura::Conjunto);

// The demand statement of an analysis (columns SubCentro, Mod, Demanda, rows ordered by
// subcentre), with the test of a machine in the work-centre range (comMaquina true) or without
// it (the caller then keeps the subcentres of SqlSubcentrosFaixa, as SqlDemanda explains).
using SqlDemandaAnalise = std::function<QString(bool comMaquina)>;

// The same analysis over another source of demand (the MRP program's occupation reads the
// routing demand of the open MRP events): the week cut, the capacity reads, the grouping per
// subcentre and the totals are these.
ResultadoOcupacao ConsultaOcupacao(Contexto& c, const Filtros& f, const QVector<Semana>& semanas,
                                   const SqlDemandaAnalise& demanda, Leitura leitura = Leitura::Conjunto);

// The same analysis over calendar months (each period from a month's first day to the next
// month's first day, the last one to the end of the filters' period) with the demand split per
// month as well (LinhaOcupacao::demandas): the demand is read per subcentre and month
// (on our kinds from the writers' summary per subcentre and day, SqlDemandaResumidaPorMes;
// elsewhere SqlDemandaPorMes). The semester occupation takes its months from here.
ResultadoOcupacao ConsultaOcupacaoPorMes(Contexto& c, const Filtros& f, const QVector<Semana>& meses, double fator,
                                         Leitura leitura = Leitura::Conjunto);

// comDemanda: the program's demand test (SqlOcupacao.h; empty: the MSV deliveries').
ResultadoMOD CarregaMOD(Contexto& c, const Filtros& f, const QVector<Semana>& semanas,
                        Leitura leitura = Leitura::Conjunto, const SqlComDemanda& comDemanda = {});

// The headcount after a query with the same filters (read set-based). On our kinds the
// subcentres of its rows are the subcentres with demand, so the demand is not read a second
// time, and without any row ("Sem movimento") no machine-day counts and nothing is queried;
// on the other kinds the statement tests comDemanda.
ResultadoMOD CarregaMOD(Contexto& c, const Filtros& f, const ResultadoOcupacao& consulta,
                        const SqlComDemanda& comDemanda = {});

// Numbers of the grids and the report: "##,###,##0.00" with the regional separators
// ("." for thousands, "," for decimals).
QString FormataValor(double v);
// "Semana " and the week number.
QString TituloSemana(const Semana& s);

// The grids as text, heading row first.
QVector<QStringList> GradeOcupacao(const ResultadoOcupacao& r);
QVector<QStringList> GradeMOD(const ResultadoMOD& r, const QVector<Semana>& semanas);

} // namespace qor::ocupacao
