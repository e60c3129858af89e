#pragma once
// Numbers as the user sees them and as they come back from the database: the number text of the
// screen and of files in the connection's decimal convention, the reading of numbers in that
// convention, and the decimal remainder. SQL number text is SqlDecimal (Sql.h).

#include "common/base/Contexto.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace qor {

// Number text with 2, 3, 7 or 10 decimals in the connection's decimal convention, for what the
// user sees (screens, files); SQL takes SqlDecimal (Sql.h), which rounds the same way.
// Digits with one "," or "." are rounded half away from zero; anything else (a sign included)
// gives zero. An integer part wider than the field is written whole, never cut.
QString FormataDec2(const Contexto& c, const QVariant& valor);
QString FormataDec3(const Contexto& c, const QVariant& valor);
QString FormataDec7(const Contexto& c, const QVariant& valor);
QString FormataDec10(const Contexto& c, const QVariant& valor);

// A value read from the database (or typed) as a number in the connection's convention.
// Null and empty text give 0; a text the regional settings cannot read throws plat::Erro 13.
double ConverteNumero(const Contexto& c, const QVariant& valor);
// The same as a fixed-point currency value (4 decimals).
double ConverteMoeda(const Contexto& c, const QVariant& valor);
// A number as a user types it in a box: a comma is the decimal point (dots before it group
// thousands, "1.499,24"); without a comma the text is read with its dot ("12.5"). Blanks around
// it are ignored; empty, not a number or not finite: nothing.
std::optional<double> NumeroDigitado(const QString& texto);
// A - B * Fix(A / B) on the decimal digits of A and B; B = 0 throws plat::Erro 11.
double RestoDecimal(double a, double b);

} // namespace qor
