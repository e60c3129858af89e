#pragma once
// Helpers shared by the files of the planning library (not for other modules).

#include "common/base/Contexto.h"
#include "common/base/Falha.h"
#include "common/base/Sql.h"
#include "platform/Db.h"

#include <QDate>
#include <QString>

namespace qor::ModEspMPS::interno {

inline bool Vazio(const QString& s) { return s.trimmed().isEmpty(); }

// " AND col >= 'ini' AND col <= 'fim'", each side only when its bound is not blank.
QString CondicaoPeriodo(const QString& coluna, const QString& dataIni, const QString& dataFim);

// Calendar choice "A": administrative sequence; any other: production sequence.
QString ColunaSequencia(const QString& calendario);

// A "YYYYMMDD" text as a date (invalid when it is none).
QDate LeData(const QString& yyyymmdd);
QString TextoData(const QDate& d);

// A code or date as a bound key: the text SqlTexto would quote, without trailing blanks (the
// columns compare without them on both kinds of this platform), never null.
QString ChaveLigada(const QString& codigo);

// Calendar row of one date: 1 working day, 0 day without work ("000"), -1 no row.
int TipoDia(Contexto& c, const QString& coluna, const QString& data);

// Whether an error is a refusal the rescheduling reports with a message and survives.
bool ErroRecusa(const plat::Erro& e);

} // namespace qor::ModEspMPS::interno
