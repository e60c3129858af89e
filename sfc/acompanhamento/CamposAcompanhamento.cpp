/*
 * Checks typed month, week, year and day-count fields and returns either the normalised text or a
 * refusal. Periods have short years widened, then are tested by completing them to a full DDMMYYYY
 * date. Each check stops at its first failure, so the order of tests decides which message
 * appears.
 */
#include "sfc/acompanhamento/CamposAcompanhamento.h"

#include "common/base/Numeros.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace qor::sfc {

namespace {

bool SoDigitos(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (const QChar ch : t)
        if (!ch.isDigit())
            return false;
    return true;
}

// Compared as text, so yy must have two digits: "89" gives "2089", "90" gives "1990".
QString Seculo(const QString& yy) { return (yy < QLatin1String("90") ? u"20"_s : u"19"_s) + yy; }

bool DataDe(const QString& ddmmaaaa)
{
    return SoDigitos(ddmmaaaa) && ddmmaaaa.size() == 8 &&
           QDate(ddmmaaaa.mid(4, 4).toInt(), ddmmaaaa.mid(2, 2).toInt(), ddmmaaaa.left(2).toInt()).isValid();
}

} // namespace

// "0726" becomes "072026"; other lengths come back unchanged for the caller to test.
QString ExpandeAnoMesTexto(const QString& t)
{
    if (t.size() == 4)
        return t.left(2) + Seculo(t.mid(2, 2));
    if (t.size() == 2)
        return Seculo(t);
    return t;
}

ChecagemCampo ChecaMes(const QString& digitos)
{
    const QString d = digitos.trimmed();
    if (d.isEmpty())
        return ChecagemCampo::aceita(QString());
    const QString mes = d.left(2);
    if (!SoDigitos(mes) || mes < QLatin1String("01") || mes > QLatin1String("12"))
        return ChecagemCampo::recusa(kMsgMesInvalido);
    const QString m = ExpandeAnoMesTexto(d);
    // A month typed alone fails here: "07" is widened as if a year, and "012007" lacks eight
    // digits.
    if (!DataDe(u"01"_s + m))
        return ChecagemCampo::recusa(kMsgPeriodoMes);
    return ChecagemCampo::aceita(m);
}

QString MesSeguinte(const QString& m)
{
    // Starting from day 1 keeps addMonths from adjusting the day; "122026" gives "012027".
    const QDate d = QDate(m.mid(2, 4).toInt(), m.left(2).toInt(), 1).addMonths(1);
    return u"%1%2"_s.arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.year(), 4, 10, QLatin1Char('0'));
}

bool MesFinalAntes(const QString& inicial, const QString& final)
{
    // Year first makes text order follow time: "202701" sorts after "202612". Equal months return
    // false.
    return final.mid(2, 4) + final.left(2) < inicial.mid(2, 4) + inicial.left(2);
}

ChecagemCampo ChecaSemana(const QString& digitos)
{
    QString d = digitos.trimmed();
    if (d.size() < 4)
        return ChecagemCampo::recusa(kMsgPeriodoSemana, false);
    if (d.size() == 4)
        d = ExpandeAnoMesTexto(d);
    if (!SoDigitos(d))
        return ChecagemCampo::recusa(kMsgPeriodoSemana, false);
    if (!DataDe(u"0101"_s + d.mid(2, 4)))
        return ChecagemCampo::recusa(kMsgAnoSemana);
    return ChecagemCampo::aceita(d);
}

ChecagemCampo ChecaAno(const QString& texto)
{
    const QString t = texto.trimmed();
    if (!SoDigitos(t))
        return ChecagemCampo::recusa(kMsgAnoVazio);
    // "26" makes "010126", then "01012026", whose last four digits are the result.
    QString d = u"0101"_s + t;
    if (d.size() == 6)
        d = d.left(4) + Seculo(d.mid(4, 2));
    if (!DataDe(d))
        return ChecagemCampo::recusa(kMsgAnoFormato);
    return ChecagemCampo::aceita(d.mid(4, 4));
}

ChecagemCampo ChecaDias(const QString& texto)
{
    // Read as numbers are typed everywhere ("2,5" is two and a half).
    const std::optional<double> v = NumeroDigitado(texto);
    if (!v || *v < 0)
        return ChecagemCampo::recusa(kMsgDias);
    return ChecagemCampo::aceita(texto.trimmed());
}

QString MesDaLista(const QString& codigo)
{
    const QString c = codigo.trimmed();
    if (c.size() < 7)
        return QString();
    // "2026/07" becomes "072026".
    return c.mid(5, 2) + c.left(4);
}

} // namespace qor::sfc
