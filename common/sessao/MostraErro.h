#pragma once
// The standard error box and the messages the handlers share. Domain code records its
// failures (common/base/Falha.h); the screens show them here.

#include "common/base/Contexto.h"
#include "common/base/Falha.h"
#include "platform/Erro.h"

#include <QString>

namespace qor {

// Shows the standard error box (OK only, no icon, the program's title) and returns its text.
// Without a context of its own the box takes the error's (plat::ContextoDoErro).
QString MostraErro(const Contexto& c, const plat::Erro& erro, const QString& contexto = QString());

// Shows one failure the domain reported: the standard error box, or the message with the
// exclamation icon.
void MostraFalha(const Contexto& c, const Falha& f);

// Shows, in order, the failures recorded in the context since they were last shown, and empties
// the list. Screens call it once the unit of work (and its transaction) has ended. Returns
// whether there was any.
bool MostraFalhas(const Contexto& c);

} // namespace qor
