#pragma once
// The shift windows a subcentre's machines work on each day: the windows of the shift table
// in its version for the year (the largest end of validity not after 31 December), for the
// shifts 1 to 9 that at least one machine of the subcentre works that day. A window whose end
// is not after its start ends on the next day (night shift); its length in hours is
// LarguraJanela.
//
// Users: the finite-capacity programme and the daily explosion of the plan (its simulation
// and the check of a start time against a day's windows).

#include "common/base/Contexto.h"
#include "sfc/programacao/Motor.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace qor::sfc {

// Length of a window in hours (the end on the next day when it is not after the start).
double LarguraJanela(const JanelaTurno& j);

// The utilisation percent of the subcentre's machine with the lowest code, the one machine
// whose percent scales the subcentre's windows (a stable choice among machines of different
// percents); none when the subcentre has no machine.
std::optional<double> PercentualUtilizacao(Contexto& c, const QString& subcentro);

// Which windows a read takes, and in which order within a day.
enum class SinaisJanela {
    Trabalho, // working windows ('+') only, by start hour and, within an hour, later minute first
    Todos     // every sign, by start hour and minute
};

// The days a read covers: the rows of one table under a condition, its date column named; one
// row a day (a day of each subcentre, when the rows name several).
struct DiasJanelas {
    QString tabela;   // "CPRACALE"
    QString coluna;   // "ACALE_DATA"
    QString condicao; // over that table's columns only
    QString dataIni;  // no day the condition lets through is before it ("YYYYMMDD")
    QString dataFim;  // the last day the condition lets through ("YYYYMMDD")
    // The version of the shift table in force on each day (the largest end of validity not
    // after the day) instead of the year's.
    bool versaoDoDia = false;
};

// PercentualUtilizacao of several subcentres in one statement, by subcentre (without trailing
// blanks); a subcentre without a machine is not in the result.
QHash<QString, double> PercentuaisUtilizacao(Contexto& c, const QStringList& subcentros);

// One day, whatever tables hold it.
DiasJanelas UmDia(const QString& data);

// The windows of every day of `dias` in one statement, by date ("YYYYMMDD"), each with its
// shift. `ano` is the year whose version of the shift table applies (unless the days ask for
// the version of each day).
QHash<QString, QList<JanelaTurno>> LeJanelasDias(Contexto& c, const QString& subcentro, const DiasJanelas& dias, int ano,
                                                 SinaisJanela sinais = SinaisJanela::Trabalho);

// LeJanelasDias of the subcentres `subcentros` in one statement: `dias` reads the rows of all
// of them (its condition names them, and no other subcentre) and `colunaSubcentro` is the column
// of its table that holds a row's subcentre. By subcentre (without trailing blanks), then date;
// each subcentre's windows are those LeJanelasDias reads for it alone, in the same order.
QHash<QString, QHash<QString, QList<JanelaTurno>>> LeJanelasDiasDe(Contexto& c, const QStringList& subcentros,
                                                                   const QString& colunaSubcentro, const DiasJanelas& dias,
                                                                   int ano, SinaisJanela sinais = SinaisJanela::Trabalho);

// The working windows of the calendar days from dataIni to dataFim ("YYYYMMDD").
QHash<QString, QList<JanelaTurno>> LeJanelasTurno(Contexto& c, const QString& subcentro, const QString& dataIni,
                                                   const QString& dataFim, int ano);

} // namespace qor::sfc
