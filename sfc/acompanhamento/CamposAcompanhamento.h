#pragma once
// The kinds of filter field of the production follow-up forms and their checks, as pure
// functions of the typed digits: month, week, year and number of days (a date field takes
// the shared date check with the messages below). Each check gives the value to write back
// into the field or the message that refuses it; the screen frame (FormAcompanhamento) makes
// it the field's refusal, which the query frame shows with the focus on the field.

#include <QString>

namespace qor::sfc {

inline const QString kMsgDataInvalidaAcomp = QStringLiteral("Data inválida, formato incorreto.");
inline const QString kMsgDataFinalAcomp = QStringLiteral("Data final deve ser maior ou igual a data inicial");
inline const QString kMsgMesInvalido = QStringLiteral("Mês inválido, formato incorreto.");
inline const QString kMsgPeriodoMes = QStringLiteral("Período inválido, informe mês e ano");
inline const QString kMsgPeriodoFinalMes = QStringLiteral("Período final deve ser maior ao período inicial.");
inline const QString kMsgPeriodoSemana = QStringLiteral("Período inválido, informe número da semana e ano");
inline const QString kMsgAnoSemana = QStringLiteral("Ano inválido. Verifique e corrija");
inline const QString kMsgAnoFormato = QStringLiteral("Ano inválido, formato incorreto.");
inline const QString kMsgAnoVazio = QStringLiteral("Ano inválido, deverá ser informado.");
inline const QString kMsgDias = QStringLiteral("Número de dias inválido, verifique e corrija");
inline const QString kMsgUmStatusAcomp = QStringLiteral("Pelo menos uma opção deverá ser escolhida");

// The result of a field check: ok with the digits to write back, or the refusal.
struct ChecagemCampo {
    bool ok = true;
    QString valor;    // the normalised digits (DDMMYYYY, MMYYYY, WWYYYY, YYYY, the days)
    QString mensagem; // the refusal's message
    bool icone = true; // the refusal's box carries the warning icon
    static ChecagemCampo aceita(const QString& v) { return {true, v, {}, true}; }
    static ChecagemCampo recusa(const QString& m, bool icone = true) { return {false, {}, m, icone}; }
};

// Two-digit years: below 90 in the 2000s, otherwise in the 1900s ("YY" and "MMYY" widen).
QString ExpandeAnoMesTexto(const QString& texto);

// A month field (MMYY or MMYYYY): empty passes; the month 01-12; the date 01/MM/YYYY valid.
ChecagemCampo ChecaMes(const QString& digitos);
// The month after a month MMYYYY (December of one year: January of the next).
QString MesSeguinte(const QString& mmaaaa);
// Whether the final month MMYYYY comes before the initial one.
bool MesFinalAntes(const QString& inicial, const QString& final);

// A week field (WWYY or WWYYYY): fewer than 4 digits or letters refused (no icon); four
// digits widen the year; the year must make 01/01 of it a date.
ChecagemCampo ChecaSemana(const QString& digitos);

// A year field: numeric, widened from two digits, 01/01 of it a date.
ChecagemCampo ChecaAno(const QString& texto);

// A number of days: numeric (an empty one is not) and not negative.
ChecagemCampo ChecaDias(const QString& texto);

// The code of the month pick list ("YYYY/MM") as the month field's digits ("MMYYYY"); a
// closed list without a choice leaves the field as it was (empty code: empty result).
QString MesDaLista(const QString& codigo);

} // namespace qor::sfc
