#pragma once
// Windows-1252 text: the files other installations write and read (one byte per character, so
// a line keeps its columns when a code has an accent).

#include <QByteArray>
#include <QString>

namespace qor {

// Bytes 0x80..0x9F as Windows-1252 has them, the rest as Latin-1.
QString De1252(const char* dados, qsizetype n);
inline QString De1252(const QByteArray& dados) { return De1252(dados.constData(), dados.size()); }
// A character Windows-1252 lacks becomes "?".
QByteArray Para1252(const QString& texto);

} // namespace qor
