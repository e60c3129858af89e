#pragma once
// The capacity of one subcentre day by day, from its subcentre capacity rows: the hours of
// the rows as they stand (menu 1.5.2.1) and the hours left after the MSV demand planned for
// each day (menu 1.5.2.2), with the totals under the days. Reads and calculations only; the
// screens show the rows these return.

#include "common/base/Contexto.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace qor::capacidade {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgSubcentroInvalido = u"Subcentro inválido, verifique e corrija"_s;

// The period and the subcentre of a query; dates "YYYYMMDD", empty when not given.
struct FiltroCapacidade {
    QString dataIni;
    QString dataFim;
    QString subcentro; // padded to 15
};

// Subcentres of the company that have subcentre capacity rows in the period (CODIGO, NOME),
// by code; with `subcentro` given, that one only (the subcentre check).
QString SqlSubcentrosComCapacidade(const Contexto& c, const FiltroCapacidade& f, bool soOSubcentro = false);
// Whether the filter's subcentre has capacity rows in the period (the subcentre check).
bool SubcentroTemCapacidade(Contexto& c, const FiltroCapacidade& f);

// The capacity rows of the subcentre in the period (Data, CapacidadeTotal, TempoOP,
// ParadasProgramadas, Capacidade = CapacidadeTotal - TempoOP), by date.
QString SqlCapacidadeDias(const Contexto& c, const FiltroCapacidade& f);

struct DiaCapacidade {
    QString data; // "YYYYMMDD"
    double total = 0;
    double op = 0;
    double paradas = 0;
    double capacidade() const { return total - op; }
};

QVector<DiaCapacidade> LeCapacidadeDias(Contexto& c, const FiltroCapacidade& f);

// How the demand of the days is read: one statement for all of them over the demand summary
// per subcentre and day the writers keep (DEMANDAMSVDIA), or one per day joining the routing
// demand to the deliveries.
enum class LeituraDemanda { Agrupada, PorDia };

// Demand hours of the open MSV deliveries planned for each of the days on the subcentre
// (lot size 0 left out), by "YYYYMMDD"; days without demand are absent.
// fator: the planning-unit factor (ocupacao::FatorOcupacao).
QHash<QString, double> LeDemandaDias(Contexto& c, const QString& subcentro, const QVector<DiaCapacidade>& dias,
                                     double fator, LeituraDemanda leitura = LeituraDemanda::Agrupada);

struct DiaDisponivel {
    QString data;
    double capacidade = 0; // free capacity of the day
    double demanda = 0;
    double disponivelDia = 0;       // the day's own balance plus a deficit carried from before
    double disponivelAcumulado = 0; // running balance
};

// The day balance: a deficit is carried to the following days until they cover it, a
// surplus is not; the running balance adds every day.
QVector<DiaDisponivel> Disponibilidade(const QVector<DiaCapacidade>& dias, const QHash<QString, double>& demanda);

// The grids as text (numbers "##,###,##0.00"): the day rows and the totals row, whose first
// cell is the day count ("3 Dias").
QVector<QStringList> LinhasCapacidade(const QVector<DiaCapacidade>& dias);
QStringList TotaisCapacidade(const QVector<DiaCapacidade>& dias);
QVector<QStringList> LinhasDisponivel(const QVector<DiaDisponivel>& dias);
QStringList TotaisDisponivel(const QVector<DiaDisponivel>& dias);

// The period line of the report: "DATA DE: ... ATÉ ...", "DATA A PARTIR DE: ...",
// "DATA ATÉ: ..." or "DATA : TODAS " (dates "YYYYMMDD").
QString TextoPeriodo(const QString& dataIni, const QString& dataFim);

} // namespace qor::capacidade
