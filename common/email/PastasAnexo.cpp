/*
 * Reads both folder columns of the first row and undoubles their backslashes; an empty optional
 * means no row, not blank folders.
 */
#include "common/email/PastasAnexo.h"

#include "common/base/Textos.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

std::optional<PastasAnexo> LePastasAnexo(const Contexto& c)
{
    auto rs = c.bd().consulta(u"SELECT LOCALEMAIL, LOCALANEXO FROM PARAMPIMPEMAIL"_s);
    if (rs.eof())
        return std::nullopt;
    QString email = rs.texto(0), anexo = rs.texto(1);
    return PastasAnexo{DesdobraBarras(email), DesdobraBarras(anexo)};
}

} // namespace qor
