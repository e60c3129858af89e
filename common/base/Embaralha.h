#pragma once
// Reversible scrambling of the values of connection files.

#include <QString>

namespace qor {

// Modo 1 scrambles, any other value unscrambles. The result is padded with blanks or cut
// to Tamanho. Characters outside the printable ASCII range pass through unchanged.
QString EmbaralhaTexto(const QString& valor, int tamanho, int modo);

} // namespace qor
