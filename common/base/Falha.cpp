/*
 * Builds the one text of the error box, its parts ended by "\r": number, description, origin,
 * program.
 */
#include "common/base/Falha.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

QString TextoErro(const QString& formAtual, const plat::Erro& erro, const QString& contexto)
{
    QString t = u"Error #  "_s + QString::number(erro.numero()) + QLatin1Char('\r') +
                u"    "_s + erro.descricao() + QLatin1Char('\r') + u"    (Origem : "_s +
                erro.origem() + u")\r"_s + u"  (Programa : "_s + formAtual +
                u")\r"_s;
    // A context of blanks alone counts as none and adds no line.
    if (!contexto.trimmed().isEmpty())
        t += u"  "_s + contexto + u" \r"_s;
    return t;
}

} // namespace qor
