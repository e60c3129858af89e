#pragma once
// The period and the subcentre of the finite-capacity programme, checked as the screen
// checks them, without windows: each check returns what it found and, when it refuses,
// the message and its icon for the screen to show.
//
// A period is a week (week WW and year YYYY: "WWYYYY", ISO-numbered in the production
// calendar: ACALE_PERIODO "0WW", ACALE_ANO2 the week's year) or a month ("MMYYYY"). A
// month's days are its calendar dates, whatever year ACALE_ANO2 gives them (a calendar that
// numbers ISO weeks files 29-31 December under week 1 of the next year).

#include "common/base/Contexto.h"
#include "platform/Icone.h"

#include <QDate>
#include <QString>
#include <array>

namespace qor::sfc {

using namespace Qt::Literals::StringLiterals;

enum class TipoPeriodo { Semana, Mes };

// The days a programme covers ("YYYYMMDD"). Week: the days of the week in date order, a
// week with fewer than seven dates in the calendar repeating its last date in the empty
// slots. Month: slot 1 the first date, slot 7 the last, slots 2 to 6 empty. Slots 1 and 7
// bound every query of the period.
struct DiasPeriodo {
    std::array<QString, 7> dias;
    // A productive day of the period has no capacity row ('SBCT') of the subcentre.
    bool matrizInvalida = false;

    const QString& inicio() const { return dias[0]; }
    const QString& fim() const { return dias[6]; }
    bool vazio() const { return dias[0].isEmpty(); }
};

// A refusal for the screen: the text and the icon of its box.
struct Aviso {
    QString texto;
    plat::Icone icone = plat::Icone::Nenhum;
    bool vazio() const { return texto.isEmpty(); }
};

// The period as typed, checked: on success `periodo` is the six digits the field shows
// ("WWYYYY" / "MMYYYY", a two-digit year expanded); otherwise `aviso` says why. Slashes
// (the codes of the balance list, "WW/YYYY") are ignored; nothing else but digits passes.
struct PeriodoLido {
    QString periodo;
    Aviso aviso;
    bool valido() const { return aviso.vazio(); }
};
PeriodoLido LePeriodo(TipoPeriodo tipo, const QString& texto);

// The message of a period the calendar has no day for (or that is malformed).
QString MensagemPeriodoInvalido(TipoPeriodo tipo);

// The days of a checked period from the production calendar, and the capacity check of its
// productive days for the subcentre (normalised to 15 characters), in one statement. When
// `periodoIntegral` is off and `hoje` lies within the period, slot 1 becomes today: the
// programme starts today. No calendar day at all gives an empty result.
DiasPeriodo CarregaDiasPeriodo(Contexto& c, TipoPeriodo tipo, const QString& periodo, const QString& subcentro,
                               bool periodoIntegral, const QDate& hoje);

// The whole period check of the screen: the text, then the calendar. On success `dias`
// holds the period's days.
struct PeriodoValidado {
    QString periodo; // the field's new text ("WWYYYY" / "MMYYYY"); the typed text when malformed
    DiasPeriodo dias;
    Aviso aviso;
    bool valido() const { return aviso.vazio(); }
};
PeriodoValidado ValidaPeriodo(Contexto& c, TipoPeriodo tipo, const QString& texto, const QString& subcentro,
                              bool periodoIntegral, const QDate& hoje);

// The subcentre as SQL compares it: apostrophes turned into blanks, padded or cut to 15.
QString NormalizaSubcentro(const QString& subcentro);

// The conditions a subcentre must meet to be programmed over the days: a subcentre of the
// company with a production sequence, and at least one operation of the unit on it starting
// within slot 1 to slot 7 whose order is open (not closed, not terminated, not effectivated
// unless `emProducao`), has quantity left and makes an item of the subcentre's sequence.
bool SubcentroTemOperacoes(Contexto& c, const QString& subcentro, const DiasPeriodo& dias, bool emProducao);

// The message of a subcentre without such operations.
QString MensagemSemOperacoes();

// Pick lists (columns CODIGO and NOME):
// - the periods of the year that hold operations of open orders (F2 on the period): week
//   code "WWYYYY" with the week's year, month code "MMYYYY" with the date's own year;
//   name the year; by code descending;
QString SqlListaPeriodos(const Contexto& c, TipoPeriodo tipo, bool emProducao, int ano);
// - the subcentres with programmable operations over the days (F2 on the subcentre);
QString SqlListaSubcentros(const Contexto& c, const DiasPeriodo& dias, bool emProducao);
// - the carried balances of a subcentre (F3 on the period): code "WW/YYYY" or "MM/YYYY",
//   name the hours in full.
QString SqlListaSaldos(const Contexto& c, TipoPeriodo tipo, const QString& subcentro);

// Titles of those lists.
QString TituloListaPeriodos(TipoPeriodo tipo);
QString TituloListaSaldos(TipoPeriodo tipo);
inline const QString kTituloListaSubcentros = u"Selecione um Subcentro"_s;

} // namespace qor::sfc
