#include "common/base/Sql.h"

namespace qor {

namespace {

// Apostrophes, control characters and characters outside the Basic Multilingual Plane (a
// surrogate pair, or half of one alone) become one blank each.
QString Limpa(const QString& valor, bool quebras = false)
{
    QString limpo;
    limpo.reserve(valor.size());
    const qsizetype n = valor.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = valor.at(i);
        if (c.isHighSurrogate() && i + 1 < n && valor.at(i + 1).isLowSurrogate()) {
            limpo += QLatin1Char(' ');
            ++i;
        } else if (quebras && c == QLatin1Char('\n')) {
            limpo += c;
        } else if (c == QLatin1Char('\'') || c.unicode() < 32 || c.isSurrogate()) {
            limpo += QLatin1Char(' ');
        } else {
            limpo += c;
        }
    }
    return limpo;
}

} // namespace

QString ValorTexto(const QString& valor)
{
    // Never a null text: bound, that would be NULL where the literal is ''.
    const QString limpo = Limpa(valor);
    return limpo.isNull() ? QStringLiteral("") : limpo;
}

QString ValorTexto(const QString& valor, int largura) { return Pad(Limpa(valor), largura); }

QString SqlTexto(const QString& valor) { return QLatin1Char('\'') + Limpa(valor) + QLatin1Char('\''); }

QString SqlTexto(const QString& valor, int largura)
{
    return QLatin1Char('\'') + Pad(Limpa(valor), largura) + QLatin1Char('\'');
}

QString SqlTextoComQuebras(const QString& valor, int largura)
{
    return QLatin1Char('\'') + Pad(Limpa(valor, true), largura) + QLatin1Char('\'');
}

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
