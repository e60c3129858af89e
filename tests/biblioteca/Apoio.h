#pragma once
// Small fixtures of the planning library's tests.

#include "support/Fixture.h"

#include <QDate>
#include <QSet>
#include <QString>

namespace qor::teste {

inline QString S(const char* t) { return QString::fromUtf8(t); }

// Calendar rows from one date to another: Saturdays, Sundays and the given holidays are days
// without production; the administrative calendar also works on Saturdays.
inline void Calendario(BancoTeste& t, const QDate& de, const QDate& ate, const QSet<QDate>& feriados = {})
{
    plat::Transacao tr(t.bd());
    int prod = 0, adm = 0;
    for (QDate d = de; d <= ate; d = d.addDays(1)) {
        const bool feriado = feriados.contains(d);
        const bool produz = d.dayOfWeek() <= 5 && !feriado;
        const bool escritorio = d.dayOfWeek() <= 6 && !feriado;
        t.insere(S("CPRACALE"),
                 {{S("ACALE_DATA"), d.toString(S("yyyyMMdd"))},
                  {S("ACALE_DATA_SEQ"), d.toJulianDay()},
                  {S("ACALE_SEQ_PROD"), produz ? QString::number((prod++ % 999) + 1).rightJustified(3, QLatin1Char('0')) : S("000")},
                  {S("ACALE_SEQ_ADM"), escritorio ? QString::number((adm++ % 999) + 1).rightJustified(3, QLatin1Char('0')) : S("000")},
                  {S("ACALE_PERIODO"), QString(S("0") + QString::number(d.weekNumber()).rightJustified(2, QLatin1Char('0')))},
                  {S("ACALE_ANO2"), QString::number(d.year())}});
    }
    tr.confirma();
}

} // namespace qor::teste
