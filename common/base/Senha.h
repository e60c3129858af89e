#pragma once
// The password cipher of the user table: a keyed square over 36 characters. The stored
// form is shared with the rest of the business system and must not change.

#include <QString>

namespace qor {

// Modo "1" enciphers, any other value deciphers. tipoBanco "XXXXXX" makes the first position
// letters only. chave: the installation's cipher key (8 capital letters).
QString CifraSenha(const QString& texto, const QString& modo, const QString& chave, const QString& tipoBanco = QString());

} // namespace qor
