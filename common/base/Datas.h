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

// The date of a stored "YYYYMMDD" (blanks around it allowed): eight digits that make a calendar
// date, else an invalid date ("00000000", "20260230", letters, another length). The same as
// QDate::fromString with that format, without building a parser per call (row-by-row reads).
QDate DataAaaammdd(QStringView texto);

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

// A month typed as digits, month then year ("MMYYYY", or "MMYY" with the century dates take):
// a month of a year (its six digits "MMYYYY" in *mmaaaa), a month number outside 01 to 12, or
// no month at all (a blank box, letters, a wrong length).
enum class LeituraMes { Mes, NumeroDoMesInvalido, Invalido };
LeituraMes LeMes(const QString& digitos, QString* mmaaaa = nullptr);
// A month of a pick list ("YYYY/MM") as the digits of a month box, "MMYYYY".
QString MesDaLista(const QString& codigo);

} // namespace qor
