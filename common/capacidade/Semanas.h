#pragma once
// The period of the occupation analysis and its cut into calendar weeks.
//
// A period of delivery dates is cut into at most 10 weeks that start on Sunday; the first
// week starts on the initial date whatever its weekday, the last one ends on the final date.
// Pure functions: no database, no window.

#include <QDate>
#include <QString>
#include <QVector>

#include <optional>

namespace qor::ocupacao {

using namespace Qt::Literals::StringLiterals;

inline constexpr int kMaxSemanas = 10;

inline const QString kMsgDataInvalida = u"Data inválida, formato incorreto."_s;
inline const QString kMsgDataFinalMenor = u"Data Final deve ser maior ou igual a data inicial"_s;
inline const QString kMsgMaximoSemanas = u"Intervalo de datas deverá no maximo 10 semanas"_s;
inline const QString kMsgCentroInicialMaior =
    u"Centro de Trabalho inicial deverá ser menor que o final"_s;
inline const QString kMsgVerifiquePeriodo = u"Verifique o período informado"_s;

struct Semana {
    int numero = 0; // week of the year of the start date
    QDate inicio;
    // For every week but the last: the start of the next week (exclusive). For the last
    // week: the final date of the period (inclusive).
    QDate fim;
};

// Week of the year: weeks start on Sunday, week 1 holds 1 January.
int SemanaDoAno(const QDate& data);

// Number of calendar weeks a period touches: 1 plus the Sundays after the initial date up to
// and including the final date.
int SemanasTocadas(const QDate& inicial, const QDate& final_);

// The week cut of a period (at most kMaxSemanas weeks; when the period touches more, the last
// week runs to the final date).
QVector<Semana> CortaSemanas(const QDate& inicial, const QDate& final_);

// Index (0-based) of the week a date belongs to, -1 when it lies outside the period.
// A date belongs to week k when start(k) <= date < end(k); to the last week when
// start <= date <= final date.
int IndiceSemana(const QVector<Semana>& semanas, const QDate& data);
// The same for a "YYYYMMDD" text.
int IndiceSemana(const QVector<Semana>& semanas, const QString& aaaammdd);

// A masked date field's eight digits "DDMMYYYY" as a date; nothing when empty or no date.
std::optional<QDate> DataDoCampo(const QString& ddmmaaaa);

// The checks of the period, in the order of the final date's Enter check: both dates valid,
// final not before initial, at most 10 weeks touched. Empty text when the period is good,
// otherwise the message to show.
QString ConfereDataInicial(const QString& ddmmaaaaInicial);
QString ConferePeriodo(const QString& ddmmaaaaInicial, const QString& ddmmaaaaFinal);

// "YYYYMMDD" of a date.
inline QString DataSql(const QDate& d) { return d.toString(u"yyyyMMdd"_s); }

} // namespace qor::ocupacao
