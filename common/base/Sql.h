#pragma once
// The one place where values become SQL text. A text value loses its apostrophes (each
// becomes a blank, as user text always does before it reaches SQL) and is quoted, so it
// can never end its literal. Numbers go through the FormataDec* formatters (modAuxiliar).

#include <QString>

namespace qor {

// Text as a quoted SQL literal: 'value', apostrophes turned into blanks,
// control characters (below code 32) turned into blanks as well.
QString SqlTexto(const QString& valor);

// The same, padded with blanks or cut to a column width first.
QString SqlTexto(const QString& valor, int largura);

// Pads with blanks or cuts to a width (codes are compared at their column width).
QString Pad(const QString& valor, int largura);

} // namespace qor
