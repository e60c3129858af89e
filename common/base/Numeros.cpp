#include "common/base/Numeros.h"

#include "common/base/Sql.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// The run-time "type mismatch" of a text that is no date (or no number).
plat::Erro TipoIncompativel(const Contexto& c, const QString& texto)
{
    return plat::Erro(13, u"Tipo incompatível"_s, c.programa.nomePrograma, texto);
}

// A text read with "." as decimal point, as far as it is a number (leading blanks skipped;
// "12.5xyz" gives 12.5, a text without a leading number 0).
double LeComPonto(const QString& texto)
{
    static const QRegularExpression numero(u"^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?"_s);
    const auto m = numero.match(texto.trimmed());
    return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

// A text read by the regional settings of the workstation: "," decimal, "." grouping.
double LeRegional(const Contexto& c, const QString& texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return 0.0;
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        throw TipoIncompativel(c, texto);
    return v;
}

using Inteiro128 = __int128;

// A finite double as its shortest decimal text, scaled to an integer: value = m / 10^escala.
bool ParaDecimal(double v, Inteiro128& m, int& escala, int& digitos)
{
    QString s = QString::number(v, 'f', QLocale::FloatingPointShortest);
    const bool negativo = s.startsWith(QLatin1Char('-'));
    if (negativo)
        s.remove(0, 1);
    const int p = s.indexOf(QLatin1Char('.'));
    escala = 0;
    if (p >= 0) {
        escala = int(s.size()) - p - 1;
        s.remove(p, 1);
    }
    digitos = int(s.size());
    if (digitos > 36)
        return false;
    m = 0;
    for (QChar ch : s)
        m = m * 10 + (ch.unicode() - '0');
    if (negativo)
        m = -m;
    return true;
}

QString TextoDecimal(Inteiro128 m, int escala)
{
    const bool negativo = m < 0;
    if (negativo)
        m = -m;
    QString d;
    do {
        d.prepend(QChar(char16_t('0' + int(m % 10))));
        m /= 10;
    } while (m > 0);
    if (escala > 0) {
        d = d.rightJustified(escala + 1, QLatin1Char('0'));
        d.insert(d.size() - escala, QLatin1Char('.'));
    }
    return negativo ? u"-"_s + d : d;
}

// The SQL number text in the connection's convention: "." on a "." connection, else ",".
QString FormataDec(const Contexto& c, const QVariant& valor, int decimais)
{
    QString t = SqlDecimal(valor, decimais);
    if (c.gSepDecimal != QLatin1String("."))
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

} // namespace

QString FormataDec2(const Contexto& c, const QVariant& valor) { return FormataDec(c, valor, 2); }
QString FormataDec3(const Contexto& c, const QVariant& valor) { return FormataDec(c, valor, 3); }
QString FormataDec7(const Contexto& c, const QVariant& valor) { return FormataDec(c, valor, 7); }
QString FormataDec10(const Contexto& c, const QVariant& valor) { return FormataDec(c, valor, 10); }

double ConverteNumero(const Contexto& c, const QVariant& valor)
{
    if (valor.isNull())
        return 0.0;
    if (EhNumero(valor))
        return valor.toDouble();
    const QString t = valor.toString();
    if (c.gSepDecimal != QLatin1String("."))
        return LeRegional(c, t);
    for (qsizetype i = t.size() - 1; i >= 0; --i) {
        if (t.at(i) == QLatin1Char('.'))
            return LeComPonto(t);
        if (t.at(i) == QLatin1Char(','))
            return LeRegional(c, t);
    }
    return LeComPonto(t);
}

double ConverteMoeda(const Contexto& c, const QVariant& valor)
{
    return std::round(ConverteNumero(c, valor) * 10000.0) / 10000.0;
}

double RestoDecimal(double a, double b)
{
    if (b == 0.0)
        throw plat::Erro(11, u"Divisão por zero"_s);
    if (!std::isfinite(a) || !std::isfinite(b))
        return std::fmod(a, b);
    Inteiro128 ma = 0, mb = 0;
    int ea = 0, eb = 0, da = 0, db = 0;
    if (!ParaDecimal(a, ma, ea, da) || !ParaDecimal(b, mb, eb, db))
        return std::fmod(a, b);
    const int escala = std::max(ea, eb);
    if (std::max(da + escala - ea, db + escala - eb) > 36)
        return std::fmod(a, b);
    for (int i = ea; i < escala; ++i)
        ma *= 10;
    for (int i = eb; i < escala; ++i)
        mb *= 10;
    // The remainder of a truncated quotient keeps the sign of the dividend, as A - B * Fix(A / B).
    return TextoDecimal(ma % mb, escala).toDouble();
}

std::optional<double> NumeroDigitado(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace qor
