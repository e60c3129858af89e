#include "common/base/Sql.h"

#include "common/base/Dialeto.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// Apostrophes, control characters and characters outside the Basic Multilingual Plane (a
// surrogate pair, or half of one alone) become one blank each.
QString Limpa(const QString& valor, bool quebras = false)
{
    // Nearly every value has none of them: it is handed back as it is, without a copy.
    const auto trocado = [quebras](QChar c) {
        return c == QLatin1Char('\'') || c.isSurrogate() || (c.unicode() < 32 && !(quebras && c == QLatin1Char('\n')));
    };
    if (!valor.isEmpty() && std::none_of(valor.cbegin(), valor.cend(), trocado))
        return valor;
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

// The text a value has for the formatters: a number in plain positional notation (never
// with an exponent, so very small and very large values keep their digits).
QString TextoDoValor(const QVariant& v)
{
    if (!EhNumero(v))
        return v.toString().trimmed();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return QString(); // no number: zero
        return QString::number(d, 'f', QLocale::FloatingPointShortest);
    }
    if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong)
        return QString::number(v.toULongLong());
    return QString::number(v.toLongLong());
}

QString Zeros(int decimais) { return QString(decimais, QLatin1Char('0')); }

} // namespace

bool EhNumero(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Digits, at most one "," or "." as decimal separator, brought to D decimals by rounding
// half away from zero on the decimal digits themselves (no binary rounding on the way).
// Anything else (a sign included) is zero. The integer part keeps all its digits.
QString SqlDecimal(const QVariant& valor, int decimais)
{
    const QString zero = u"0."_s + Zeros(decimais);

    const QString t = TextoDoValor(valor);
    int separadores = 0, posSep = -1;
    for (int i = 0; i < t.size(); ++i) {
        const QChar ch = t.at(i);
        if (ch == QLatin1Char(',') || ch == QLatin1Char('.')) {
            ++separadores;
            posSep = i;
        } else if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) {
            return zero;
        }
    }
    if (t.isEmpty() || separadores > 1 || t.size() == separadores)
        return zero;

    QString inteiro = posSep < 0 ? t : t.left(posSep);
    const QString fracao = posSep < 0 ? QString() : t.mid(posSep + 1);
    const bool sobe = fracao.size() > decimais && fracao.at(decimais) >= QLatin1Char('5');
    QString digitos = inteiro + fracao.left(decimais).leftJustified(decimais, QLatin1Char('0'));
    if (sobe) {
        int k = digitos.size() - 1;
        for (; k >= 0; --k) {
            if (digitos.at(k) == QLatin1Char('9')) {
                digitos[k] = QLatin1Char('0');
            } else {
                digitos[k] = QChar(digitos.at(k).unicode() + 1);
                break;
            }
        }
        if (k < 0)
            digitos.prepend(QLatin1Char('1'));
    }
    inteiro = digitos.left(digitos.size() - decimais);
    while (inteiro.size() > 1 && inteiro.startsWith(QLatin1Char('0')))
        inteiro.remove(0, 1);
    if (inteiro.isEmpty())
        inteiro = u"0"_s;
    return decimais > 0 ? inteiro + QLatin1Char('.') + digitos.right(decimais) : inteiro;
}

QString ValorTexto(const QString& valor)
{
    // Never a null text: bound, that would be NULL where the literal is ''.
    const QString limpo = Limpa(valor);
    return limpo.isNull() ? u""_s : limpo;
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
    seHouver(coluna, u">="_s, inicial);
    return seHouver(coluna, u"<="_s, final);
}

CondicoesSql& CondicoesSql::em(const QString& coluna, const QStringList& valores)
{
    if (valores.isEmpty())
        return *this;
    QStringList l;
    for (const QString& v : valores)
        l << SqlTexto(v);
    condicoes_ << coluna + u" IN ("_s + l.join(u", "_s) + QLatin1Char(')');
    return *this;
}

QString CondicoesSql::where() const
{
    if (condicoes_.isEmpty())
        return QString();
    return u" WHERE "_s + condicoes_.join(u"  AND  "_s) + QLatin1Char(' ');
}

QString CondicoesSql::e() const
{
    QString r;
    for (const QString& c : condicoes_)
        r += u"  AND  "_s + c + QLatin1Char(' ');
    return r;
}

// ---- Date literals

namespace {

// The run-time "type mismatch" of a text that is no date (or no number).
plat::Erro TipoIncompativel(const Contexto& c, const QString& texto)
{
    return plat::Erro(13, u"Tipo incompatível"_s, c.programa.nomePrograma, texto);
}

bool SoDigitos(QStringView t)
{
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return !t.isEmpty();
}

int Numero(const QString& t, int inicio, int tamanho) { return t.mid(inicio, tamanho).toInt(); }

// "DDMMYYYY" at the start of the text, read as a calendar date.
QDate LeData(const Contexto& c, const QString& texto)
{
    if (texto.size() < 8 || !SoDigitos(QStringView(texto).left(8)))
        throw TipoIncompativel(c, texto);
    const QDate d(Numero(texto, 4, 4), Numero(texto, 2, 2), Numero(texto, 0, 2));
    if (!d.isValid())
        throw TipoIncompativel(c, texto);
    return d;
}

// "DDMMYYYYHHMMSS" at the start of the text, read as a date and a 24-hour time.
QDateTime LeDataHora(const Contexto& c, const QString& texto)
{
    if (texto.size() < 14 || !SoDigitos(QStringView(texto).left(14)))
        throw TipoIncompativel(c, texto);
    const QDate d = LeData(c, texto);
    const QTime h(Numero(texto, 8, 2), Numero(texto, 10, 2), Numero(texto, 12, 2));
    if (!h.isValid())
        throw TipoIncompativel(c, texto);
    return QDateTime(d, h);
}

} // namespace

QString SqlData(const Contexto& c, const QString& t)
{
    switch (Tipo(c)) {
    case TipoBanco::Oracle:
        return u"TO_DATE('"_s + LeData(c, t).toString(u"ddMMyyyy"_s) +
               u"','DDMMYYYY')"_s;
    case TipoBanco::SqlBase:
        return LeData(c, t).toString(u"MM/dd/yyyy"_s);
    case TipoBanco::Access:
        // Taken character by character, without reading it as a date.
        return u"#"_s + t.mid(2, 2) + u"/"_s + t.mid(0, 2) + u"/"_s + t.mid(4, 4) +
               u"#"_s;
    case TipoBanco::SybaseAny:
        return u"DATE ('"_s + LeData(c, t).toString(u"yyyy/MM/dd"_s) + u"')"_s;
    case TipoBanco::SqlServer:
    case TipoBanco::SybaseSrv:
        return u"'"_s + LeData(c, t).toString(u"yyyy/MM/dd"_s) + u"'"_s;
    case TipoBanco::Sqlite:
    case TipoBanco::Postgresql:
        return u"'"_s + LeData(c, t).toString(u"yyyy-MM-dd"_s) + u"'"_s;
    case TipoBanco::Outro:
        break;
    }
    return QString();
}

QString SqlDataHora(const Contexto& c, const QString& t)
{
    switch (Tipo(c)) {
    case TipoBanco::Oracle:
        return u"TO_DATE('"_s + LeDataHora(c, t).toString(u"ddMMyyyy HHmmss"_s) +
               u"','DDMMYYYY HH24MISS')"_s;
    case TipoBanco::SybaseAny:
        return u"DATETIME ('"_s + LeDataHora(c, t).toString(u"yyyy/MM/dd HH:mm:ss"_s) +
               u"')"_s;
    case TipoBanco::SqlServer:
    case TipoBanco::SybaseSrv:
        return u"'"_s + LeDataHora(c, t).toString(u"yyyy/MM/dd HH:mm:ss"_s) +
               u"'"_s;
    case TipoBanco::Sqlite:
    case TipoBanco::Postgresql:
        return u"'"_s + LeDataHora(c, t).toString(u"yyyy-MM-dd HH:mm:ss"_s) +
               u"'"_s;
    case TipoBanco::SqlBase:
    case TipoBanco::Access:
    case TipoBanco::Outro:
        break;
    }
    return QString();
}

} // namespace qor
