#pragma once
// Settings of an installation, in the file "qorp.cfg" beside the programs ([Instalacao]
// section, key=value). A missing file or key gives the built-in default; so does a path that is
// no regular file or a file larger than 64 KB, which is not read.

#include "platform/Db.h"

#include <QString>

namespace qor {

QString ConfiguracaoInstalacao(const QString& pastaPrograma, const QString& chave, const QString& padrao);

// How the programs open their database: an existing one only, and on PostgreSQL a lock wait
// limit of "EsperaBloqueioMs" milliseconds (5000 by default, as SQLite's busy timeout) unless
// the connection already has one.
plat::OpcoesAbertura OpcoesAberturaBanco(const QString& pastaPrograma);

// The key of the password cipher (stored passwords depend on it).
QString ChaveCifraSenha(const QString& pastaPrograma);

} // namespace qor
