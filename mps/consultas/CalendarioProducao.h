#pragma once
// The distribution of the production calendar (menu 1.5.1.1): for one month, per subcentre with
// machine shifts in it, the machine shifts worked on each day and the direct labour (MOD) they
// need (shifts times the subcentre's headcount), the month's free capacity and the hours of the
// open MSV deliveries planned in it; and the labour per shift and day over all the subcentres.
//
// Four set reads whatever the number of subcentres: the shifts per subcentre and day (each shift
// counted in SQL), the headcounts, the demand from the writers' summary and the capacity rows.
// Counts are 64-bit: a headcount of 999 on many machines does not overflow.

#include "common/base/Contexto.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

namespace qor::calendario {

inline constexpr int kTurnos = 9;
inline constexpr int kDias = 31;

struct SubcentroCalendario {
    QString subcentro; // as the machine rows hold it
    int mod = 0;       // headcount: the short name's first three characters when numeric
    std::array<qint64, kDias> turnos{}; // machine shifts worked, day 1 to 31
    std::array<qint64, kDias> maoObra{}; // labour: shifts times headcount
    double capacidade = 0; // free hours of the month
    double demanda = 0;    // MSV demand hours planned in the month
};

struct ResultadoCalendario {
    QDate inicio; // first day of the month
    int dias = 0; // the month's length
    QVector<SubcentroCalendario> subcentros; // ascending code
    // Labour per shift (0 to 8) and day (0 to 30) over all the subcentres.
    std::array<std::array<qint64, kDias>, kTurnos> maoObraTurno{};
};

// The statements, one place each: the shifts worked per subcentre and day (columns Subcentro,
// Dia: "YYYYMMDD", T1 to T9: machines working shift n); the headcount rows of the subcentres
// with machines (Subcentro, Abreviacao); the free capacity per subcentre (Subcentro, Capacidade).
QString SqlTurnosDoMes(const Contexto& c, const QDate& inicio);
QString SqlHeadcounts(const Contexto& c);
QString SqlCapacidadeDoMes(const Contexto& c, const QDate& inicio, const QStringList& subcentros);

// The month that starts on `inicio`.
ResultadoCalendario ConsultaCalendario(Contexto& c, const QDate& inicio);

} // namespace qor::calendario
