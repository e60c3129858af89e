#pragma once
// The writer of the e-mail attachment folders (PARAMPIMPEMAIL, at most one row, no key: the
// change and the deletion act on every row). A folder is stored cut or blank-padded to 80;
// on a SYBASEANY database its backslashes are doubled first. Each write is one transaction;
// database failures are thrown as plat::Erro. Reading: common/email/PastasAnexo.

#include "common/base/Contexto.h"

#include <QString>

namespace qor::pastasanexo {

inline constexpr int kLargPasta = 80;

// The folder as it is written.
QString PastaGravada(const Contexto& c, const QString& pasta);

void Inclui(Contexto& c, const QString& email, const QString& anexo);
void Altera(Contexto& c, const QString& email, const QString& anexo);
void Exclui(Contexto& c);

} // namespace qor::pastasanexo
