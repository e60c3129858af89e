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

CondicoesSql& CondicoesSql::e(const QString& condicao)
{
    condicoes_ << condicao;
    return *this;
}

CondicoesSql& CondicoesSql::compara(const QString& coluna, const QString& op, const QString& valor)
{
    return comparaLiteral(coluna, op, SqlTexto(valor));
}

CondicoesSql& CondicoesSql::comparaLiteral(const QString& coluna, const QString& op, const QString& literal)
{
    condicoes_ << coluna + QLatin1Char(' ') + op + QLatin1Char(' ') + literal;
    return *this;
}

CondicoesSql& CondicoesSql::seHouver(const QString& coluna, const QString& op, const QString& valor)
{
    if (!valor.trimmed().isEmpty())
        compara(coluna, op, valor);
    return *this;
}

CondicoesSql& CondicoesSql::faixa(const QString& coluna, const QString& inicial, const QString& final)
{
    seHouver(coluna, QStringLiteral(">="), inicial);
    return seHouver(coluna, QStringLiteral("<="), final);
}

CondicoesSql& CondicoesSql::em(const QString& coluna, const QStringList& valores)
{
    if (valores.isEmpty())
        return *this;
    QStringList l;
    for (const QString& v : valores)
        l << SqlTexto(v);
    condicoes_ << coluna + QStringLiteral(" IN (") + l.join(QStringLiteral(", ")) + QLatin1Char(')');
    return *this;
}

QString CondicoesSql::where() const
{
    if (condicoes_.isEmpty())
        return QString();
    return QStringLiteral(" WHERE ") + condicoes_.join(QStringLiteral("  AND  ")) + QLatin1Char(' ');
}

QString CondicoesSql::e() const
{
    QString r;
    for (const QString& c : condicoes_)
        r += QStringLiteral("  AND  ") + c + QLatin1Char(' ');
    return r;
}

} // namespace qor
