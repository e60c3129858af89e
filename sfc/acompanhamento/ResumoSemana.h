#pragma once
// The production summary of one week of the production calendar by subcentre: for the orders
// that start in the week and have an operation on a subcentre of the range, what they were to
// produce each day (the order's quantity spread evenly from its start date to its need date)
// and what they delivered to stock each day, with the percentage achieved. An order with
// operations on several subcentres of the range counts under each of them (and so as often in
// the grand total). Two statements, each read once whatever the subcentres' number: the week's
// orders, each with its subcentres, and the week's stock entries by order; the sums by subcentre
// and day are made here.

#include "common/base/Contexto.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace qor::sfc {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgSubcentroFaixa =
    u"O código do subcentro inicial deverá ser menor ou igual ao final. Verifique e corrija"_s;

// The week's seven days ("YYYYMMDD") for a week "WWYYYY": the calendar's first seven rows of
// that week by date, a shorter week's last date repeated in the slots left; empty when the
// calendar has no such week.
QStringList DiasDaSemana(Contexto& c, const QString& semana);

// The weeks in which orders start (code "WWYYYY", the year as name), the latest year first.
QString SqlSemanasComOrdens(const Contexto& c);
// The subcentres (code, name) with an operation of an order starting between two dates
// ("YYYYMMDD"; empty dates list nothing).
QString SqlSubcentrosDaSemana(const Contexto& c, const QString& primeiro, const QString& ultimo);

struct FiltroResumoSemana {
    QStringList dias; // the seven days of the week
    QString subcentroInicial, subcentroFinal; // padded to 15
};

// Each order starting in the week with an operation on a subcentre of the range: OP,
// DataInicio, DataNecessidade, QtdAFabricar, and Subcentros, the subcentres of those operations
// joined, each at its 15 characters (a subcentre once for every operation of the order there).
QString SqlOrdensDaSemana(const Contexto& c, const FiltroResumoSemana& f);
// The stock entries (quantity not 0) dated in the week, summed by order and day: OP,
// DataFabricada, QtdFabricada.
QString SqlProducaoDaSemana(const Contexto& c, const FiltroResumoSemana& f);

using DiasValor = std::array<double, 7>;

// Spreads an order over the slots: the quantity divided by the calendar days from its start to
// its need date (both counted), from the first slot holding the start date on, as far as the
// week goes; the whole quantity on that slot when the need date is "00000000", invalid or before
// the start. Nothing when no slot holds the start date.
void ColocaOrdem(const QStringList& dias, const QString& inicio, const QString& necessidade, double quantidade,
                 DiasValor& produzir);
// A stock entry on the first slot holding its date (none: not counted).
void ColocaProducao(const QStringList& dias, const QString& data, double quantidade, DiasValor& produzida);

// "100" when more was produced than planned, "0" when nothing was produced, otherwise the
// percentage with two decimals ("37,50"): nothing planned never divides.
QString PercentualEfetuado(double produzir, double produzida);

struct ResumoDias {
    DiasValor produzir{}, produzida{};
    double totalProduzir() const;
    double totalProduzida() const;
    void soma(const ResumoDias& outro);
};
struct SubcentroResumo {
    QString subcentro;
    ResumoDias dias;
};
struct ResultadoResumoSemana {
    QVector<SubcentroResumo> subcentros;
    ResumoDias total;
};
ResultadoResumoSemana ResumoSemana(Contexto& c, const FiltroResumoSemana& f);

} // namespace qor::sfc
