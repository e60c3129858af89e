#pragma once
// The kinds of filter field of the production follow-up forms and their checks, as pure
// functions of the typed digits: month, week, year and number of days (a date field takes
// the shared date check with the messages below). Each check gives the value to write back
// into the field or the message that refuses it; the screen frame (FormAcompanhamento) makes
// it the field's refusal, which the query frame shows with the focus on the field.

#include <QString>

namespace qor::sfc {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgDataInvalidaAcomp = u"Data inválida, formato incorreto."_s;
inline const QString kMsgDataFinalAcomp = u"Data final deve ser maior ou igual a data inicial"_s;
inline const QString kMsgMesInvalido = u"Mês inválido, formato incorreto."_s;
inline const QString kMsgPeriodoMes = u"Período inválido, informe mês e ano"_s;
inline const QString kMsgPeriodoFinalMes = u"Período final deve ser maior ao período inicial."_s;
inline const QString kMsgPeriodoSemana = u"Período inválido, informe número da semana e ano"_s;
inline const QString kMsgAnoSemana = u"Ano inválido. Verifique e corrija"_s;
inline const QString kMsgAnoFormato = u"Ano inválido, formato incorreto."_s;
inline const QString kMsgAnoVazio = u"Ano inválido, deverá ser informado."_s;
inline const QString kMsgDias = u"Número de dias inválido, verifique e corrija"_s;
inline const QString kMsgUmStatusAcomp = u"Pelo menos uma opção deverá ser escolhida"_s;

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
