#pragma once
// Settings of an installation, in the file "qorp.cfg" beside the programs ([Instalacao]
// section, key=value). A missing file or key gives the built-in default.

#include <QString>

namespace qor {

QString ConfiguracaoInstalacao(const QString& pastaPrograma, const QString& chave, const QString& padrao);

// The key of the password cipher (stored passwords depend on it).
QString ChaveCifraSenha(const QString& pastaPrograma);

} // namespace qor
