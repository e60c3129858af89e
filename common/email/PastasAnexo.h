#pragma once
// The default folders of the e-mail attachments: the one row of PARAMPIMPEMAIL (the first one
// counts), read with every pair of backslashes made one, as stored otherwise (blank-padded).
// Database failures are thrown as plat::Erro.

#include "common/base/Contexto.h"

#include <QString>
#include <optional>

namespace qor {

struct PastasAnexo {
    QString email; // first option (LOCALEMAIL)
    QString anexo; // second option (LOCALANEXO)
};

std::optional<PastasAnexo> LePastasAnexo(const Contexto& c);

} // namespace qor
