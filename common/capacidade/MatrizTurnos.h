#pragma once
// The shift matrix of a subcentre: for each day of a period (at most 31), which of the nine
// shifts its machines work, read from the shift rows of its machines (CPRACTCT), with the
// production calendar's hours (CPRACALE), the machines' mean utilisation (CPRACCTR), the
// headcount of the subcentre (GRLASBCT) and the time windows of the shifts (CPRACPCA). The
// shift forms of QorMps, QorCrp and QorSfc show it; the day's capacity, machine-hours and
// headcount follow the ticks the user changes.
//
// Two readings differ between the forms and are parameters: which version of the shift windows
// labels the shifts, and the order of the machines within a day (several machines with a row on
// the same day: the row read last decides the day's shifts).

#include "common/base/Contexto.h"
#include "common/capacidade/CapacidadeDiaria.h"

#include <QString>
#include <QVector>

#include <array>

namespace qor::turnos {

// The version of the shift windows: the first set that starts on or after the lower bound, and
// the last set that ends on or before the upper one. Ano: 1 January of the period start's year
// and 31 December of the period end's year; Periodo: the period's own first and last day.
enum class VersaoJanelas { Ano, Periodo };
// Machines of one day in ascending code (the highest code read last) or descending.
enum class OrdemMaquinas { Crescente, Decrescente };

struct ParametrosMatriz {
    QString subcentro; // blank-padded to 15
    QString dataIni;   // "YYYYMMDD"
    QString dataFim;   // "YYYYMMDD"
    VersaoJanelas versao = VersaoJanelas::Ano;
    OrdemMaquinas ordem = OrdemMaquinas::Crescente;
};

inline constexpr int kMaxDiasMatriz = 31;

struct DiaMatriz {
    QString data;                 // "YYYYMMDD"
    int semana = 0;               // week of the year on the first row and on Sundays; 0 elsewhere
    bool noCalendario = false;    // the calendar has the day
    bool produtivo = true;        // false: "000" in the calendar (its shifts off and locked)
    std::array<bool, 9> turnos{}; // shift n worked
    std::array<double, 9> horas{}; // productive hours of each shift in the calendar
};

struct MatrizTurnos {
    bool subcentroExiste = false;
    QString descricao, planejador;
    int mod = 0; // headcount: the first three characters of the abbreviation when numeric
    // "Nº1:6:0 até 14:0" per shift; empty: the shift has no window (hidden).
    std::array<QString, 9> janelas;
    double fator = 1;  // mean utilisation of the subcentre's machines (1 = 100 %)
    int maquinas = 1;  // machines of the work centre with shift rows in the days shown
    // Work centre and a machine of the subcentre from its shift rows (the save writes for that
    // machine when no machine has rows in the period); semMaquinas: no shift row up to the end.
    QString centro, maquina;
    bool semMaquinas = true;
    QVector<DiaMatriz> dias;
};

// The headcount in a subcentre's short name (ABREV_SUBCENTRO): its first three characters,
// trimmed, when they are a number (the whole part); otherwise 0.
int ModDaAbreviacao(const QString& abreviacao);

// Reads the matrix. Database errors go up to the caller.
MatrizTurnos LeMatrizTurnos(Contexto& c, const ParametrosMatriz& p);

// Capacity hours of a day: machines × hours × utilisation of each shift worked, each rounded to
// two decimals; nothing on a day the calendar lacks or does not work.
double CapacidadeDia(const Contexto& c, const MatrizTurnos& m, const DiaMatriz& d);
// Machine-hours of a day before the utilisation: machines × the hours of the shifts worked.
double HorasMaquinaDia(const MatrizTurnos& m, const DiaMatriz& d);
// Headcount of a day: the subcentre's headcount per shift worked.
int ModDia(const MatrizTurnos& m, const DiaMatriz& d);
// Capacity of each week (a week starts at the first row and at every Sunday), in row order.
QVector<double> CapacidadeSemanas(const Contexto& c, const MatrizTurnos& m);

// The matrix as its save writes it for a subcentre: each day's ticks, the hours of one machine
// and the reserve machine's capacity (the matrix's per machine), its work centre and machine.
capacidade::TurnosSubcentro TurnosParaGravar(const Contexto& c, const MatrizTurnos& m, const QString& subcentro);

} // namespace qor::turnos
