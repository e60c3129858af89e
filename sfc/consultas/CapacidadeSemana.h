#pragma once
// A subcentre's capacity in one week of the production calendar: day by day, the working
// windows of the shifts its machines work, each with its hours scaled by the utilisation of
// the subcentre's machine with the lowest code, the day totals and the week total. Only the
// days with a capacity row ('SBCT') of the subcentre are listed. Three statements per week
// (utilisation, days, windows), whatever the number of days or windows.

#include "common/base/Contexto.h"
#include "sfc/programacao/Motor.h"
#include "sfc/programacao/Periodo.h"

#include <QString>
#include <QVector>

namespace qor::sfc {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgSubcentroInvalido = u"Subcentro inválido, verifique e corrija"_s;
inline const QString kMsgSubcentroSemSequencia =
    u"Não existem produtos seqüêncializados para o Subcentro informado."_s;
inline const QString kMsgSemOPsNaSemana =
    u"Não existem OPs abertas para os produtos seqüêncializados no Subcentro/Semana informado."_s;

// The pick list of the week box: the weeks ("WWYYYY", name the year) holding the start of an
// operation of an open order up to 31 December of `ano`, by code descending.
QString SqlSemanasComOPsAbertas(const Contexto& c, int ano);

// Whether the subcentre (normalised) belongs to the company and has a production sequence.
bool SubcentroSequenciado(Contexto& c, const QString& subcentro);

// The hours of a window (a window ending at or before its start ends the next day) times the
// factor, rounded to two decimals.
double HorasJanela(const JanelaTurno& j, double fator);

// The factor of the subcentre's hours: the percent of its machine with the lowest code over
// 100 when above 0; 1 with a percent of 0 or less, or without any machine.
double FatorUtilizacao(Contexto& c, const QString& subcentro);

struct JanelaComHoras {
    JanelaTurno janela;
    double horas = 0;
};

struct DiaDaSemana {
    QString data; // "YYYYMMDD"
    QVector<JanelaComHoras> janelas; // by start hour, a later start minute first; empty: none worked
    double total = 0;
};

struct CapacidadeSemana {
    QVector<DiaDaSemana> dias; // empty: no capacity row in the week
    double total = 0;
};

// The capacity of the subcentre over the week's days (slot 1 to slot 7); `ano` is the year of
// the week, whose version of the shift table applies.
CapacidadeSemana LeCapacidadeSemana(Contexto& c, const QString& subcentro, const DiasPeriodo& dias, int ano);

} // namespace qor::sfc
