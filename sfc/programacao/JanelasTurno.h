#pragma once
// The shift windows a subcentre's machines work on each day: the working windows ('+'
// pattern) of the shift table in its version for the year (the largest end of validity not
// after 31 December), for the shifts 1 to 9 that at least one machine of the subcentre works
// that day. A window whose end is not after its start ends on the next day (night shift);
// its length in hours is LarguraJanela.
//
// Users: the finite-capacity programme and the daily explosion of the plan.

#include "common/base/Contexto.h"
#include "sfc/programacao/Motor.h"

#include <QHash>
#include <QString>

namespace qor::sfc {

// Length of a window in hours (the end on the next day when it is not after the start).
double LarguraJanela(const JanelaTurno& j);

// The windows of every day from dataIni to dataFim ("YYYYMMDD") in one statement, by date
// ("YYYYMMDD"). `ano` is the year whose version of the shift table applies.
QHash<QString, QList<JanelaTurno>> LeJanelasTurno(Contexto& c, const QString& subcentro, const QString& dataIni,
                                                   const QString& dataFim, int ano);

} // namespace qor::sfc
