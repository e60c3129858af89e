#include "common/base/Sql.h"

namespace qor {

QString SqlTexto(const QString& valor)
{
    QString limpo = valor;
    for (QChar& c : limpo)
        if (c == QLatin1Char('\'') || c.unicode() < 32)
            c = QLatin1Char(' ');
    return QLatin1Char('\'') + limpo + QLatin1Char('\'');
}

QString SqlTexto(const QString& valor, int largura) { return SqlTexto(Pad(valor, largura)); }

QString Pad(const QString& valor, int largura) { return valor.leftJustified(largura, QLatin1Char(' '), true); }

} // namespace qor
