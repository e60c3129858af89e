#pragma once
// Dates: the database server's clock, month names and two-digit years.

#include "common/base/Contexto.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace qor {

// Date and time of the database server; the workstation clock when the kind has none or
// the query fails. Never shows a message.
QDateTime DataServidor(const Contexto& c);

// A date as "DD/MM/YYYY" (through DataBarras of its "YYYYMMDD"); empty for no date.
QString DataBarras(const QDate& data);
// "DD/MM/YYYY HH:MM:SS" (window captions).
QString DataHoraTela(const QDateTime& momento);

// The Portuguese name of the date's month ("Janeiro" ... "Dezembro"); empty for no date.
QString NomeMes(const QDate& data);
// "DDMMYY" becomes "DDMMYYYY" (years below 90 in the 2000s); other lengths stay. The text is
// changed in place and returned.
QString ExpandeAnoData(QString& texto);
// "MMYY" becomes "MMYYYY" and "YY" becomes "YYYY" by the same rule; other lengths stay.
QString ExpandeAnoMes(QString& texto);

} // namespace qor
