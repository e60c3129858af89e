/*
 * Reads the current time and converts dates between stored, typed and displayed forms. The time
 * comes from the database server where its dialect has a clock expression, and otherwise from the
 * workstation, cut to whole seconds either way. Typed dates with two-digit years pass through one
 * shared century rule, which the month reader applies before it checks the date. The stored form
 * is yyyyMMdd; typed months become mmaaaa.
 */
#include "common/base/Datas.h"

#include "common/base/Dialeto.h"
#include "common/base/TextoOps.h"

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// The workstation clock in whole seconds, as the server value comes.
QDateTime RelogioEstacao()
{
    QDateTime agora = QDateTime::currentDateTime();
    agora.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
    return agora;
}

// The server's "now" as the driver hands it: a date-time, or a text (SQLite's DATETIME()).
QDateTime DataHoraDoCampo(const QVariant& v)
{
    // A null or unreadable value gives an invalid date-time, which DataServidor takes as the sign
    // to use the workstation clock.
    if (v.isNull())
        return {};
    QDateTime r;
    if (v.typeId() == QMetaType::QDateTime) {
        r = v.toDateTime();
    } else {
        const QString t = v.toString().trimmed();
        for (const char* formato : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss"}) {
            r = QDateTime::fromString(t, QLatin1String(formato));
            if (r.isValid())
                break;
        }
        if (!r.isValid())
            r = QDateTime::fromString(t, Qt::ISODateWithMs);
    }
    // Drops the fraction of a second, so that server and workstation times have the same
    // precision.
    if (r.isValid())
        r.setTime(QTime(r.time().hour(), r.time().minute(), r.time().second()));
    return r;
}

// Two-digit years turn at 90: "89" becomes 2089 and "90" becomes 1990. The comparison is between
// texts, so it relies on both digits being present.
QString ExpandeAno(const QString& aa)
{
    return (aa < QLatin1String("90") ? u"20"_s : u"19"_s) + aa;
}

} // namespace

// The clock is selected from one parameter row of GRLATABS, so without that row the result is
// empty and the workstation clock is used. DISTINCT folds several matching rows into one.
QDateTime DataServidor(const Contexto& c)
{
    QString expressao;
    switch (Tipo(c)) {
    case TipoBanco::Oracle:
        expressao = u" DISTINCT SYSDATE as Agora "_s;
        break;
    case TipoBanco::SybaseAny:
        expressao = u" DISTINCT NOW(*) as Agora "_s;
        break;
    case TipoBanco::SqlServer:
    case TipoBanco::SybaseSrv:
        expressao = u" DISTINCT GETDATE() as Agora "_s;
        break;
    case TipoBanco::Sqlite:
        expressao = u" DISTINCT DATETIME('now','localtime') as Agora "_s;
        break;
    // The offset is taken anew at each call, so a daylight-saving change is followed; a
    // workstation three hours behind UTC sends -10800 seconds.
    case TipoBanco::Postgresql:
        // The server's clock in the workstation's zone (as SQLite's 'localtime'): a server
        // kept in UTC would otherwise date every record hours away from the planner's clock.
        expressao = u" DISTINCT (CURRENT_TIMESTAMP AT TIME ZONE INTERVAL '%1 seconds') as Agora "_s
                        .arg(QDateTime::currentDateTime().offsetFromUtc());
        break;
    case TipoBanco::SqlBase:
    case TipoBanco::Access:
    case TipoBanco::Outro:
        break;
    }
    // A kind without a clock expression would only send a statement bound to fail.
    if (expressao.isEmpty() || !c.gBancoDados)
        return RelogioEstacao();
    try {
        // A read the connection keeps: every run of a program reads the clock, compiled once.
        const auto rs = c.gBancoDados->consulta(u"SELECT "_s + expressao + u"  FROM GRLATABS "_s +
                                                    u" WHERE ATABS_TABELA = 'PDRA' "_s +
                                                    u"  AND  ATABS_CODIGO_ALFA = 'PARAM-SIS      ' "_s,
                                                QVector<QVariant>());
        if (!rs.eof()) {
            const QDateTime agora = DataHoraDoCampo(rs.campo(u"Agora"_s));
            if (agora.isValid())
                return agora;
        }
    } catch (...) {
        // Never reported: the workstation clock stands in.
    }
    return RelogioEstacao();
}

// Accepts exactly eight ASCII digits after trimming and gives a null date for anything else,
// including impossible days: "20240229" is a date, "20230229" is not.
QDate DataAaaammdd(QStringView texto)
{
    texto = texto.trimmed();
    if (texto.size() != 8)
        return {};
    int n[8];
    for (int i = 0; i < 8; ++i) {
        const char16_t ch = texto[i].unicode();
        if (ch < u'0' || ch > u'9')
            return {};
        n[i] = ch - u'0';
    }
    const int ano = n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3];
    const int mes = n[4] * 10 + n[5], dia = n[6] * 10 + n[7];
    return QDate::isValid(ano, mes, dia) ? QDate(ano, mes, dia) : QDate();
}

QString DataBarras(const QDate& data)
{
    return data.isValid() ? DataBarras(data.toString(u"yyyyMMdd"_s)) : QString();
}

// A null moment gives an empty text, since both the date and the time part come back empty.
QString DataHoraTela(const QDateTime& momento)
{
    return DataBarras(momento.date()) + momento.time().toString(u" HH:mm:ss"_s);
}

QString NomeMes(const QDate& data)
{
    static const char16_t* const nomes[] = {u"Janeiro", u"Fevereiro", u"Março",    u"Abril",   u"Maio",     u"Junho",
                                            u"Julho",   u"Agosto",    u"Setembro", u"Outubro", u"Novembro", u"Dezembro"};
    // An invalid date has month 0, which would index before the start of the table.
    if (!data.isValid())
        return QString();
    return QString::fromUtf16(nomes[data.month() - 1]);
}

// Changes the caller's text in place as well as returning it. Only a six-character ddmmaa is
// expanded, "150395" to "15031995"; other lengths pass unchanged.
QString ExpandeAnoData(QString& texto)
{
    if (texto.size() == 6)
        texto = texto.left(4) + ExpandeAno(texto.mid(4, 2));
    return texto;
}

// Also works in place: "0395" becomes "031995", and two characters are taken as a year alone, "24"
// becoming "2024".
QString ExpandeAnoMes(QString& texto)
{
    if (texto.size() == 4)
        texto = texto.left(2) + ExpandeAno(texto.mid(2, 2));
    else if (texto.size() == 2)
        texto = ExpandeAno(texto);
    return texto;
}

// Tells a wrong month number apart from other unreadable input, and writes mmaaaa only on success.
// "1224" gives "122024", "1324" gives NumeroDoMesInvalido, and "12" without a year gives Invalido.
LeituraMes LeMes(const QString& digitos, QString* mmaaaa)
{
    QString t = digitos.trimmed();
    if (t.isEmpty())
        return LeituraMes::Invalido;
    const QString mes = t.left(2);
    if (mes < QLatin1String("01") || mes > QLatin1String("12"))
        return LeituraMes::NumeroDoMesInvalido;
    // A first day is put in front so that the ddmmaa rule can expand the year: "1224" becomes
    // "011224", then "01122024". Any input that does not reach eight digits fails the check below.
    QString dia = u"01"_s + t;
    ExpandeAnoData(dia);
    bool digitosSo = true;
    for (const QChar ch : dia)
        digitosSo = digitosSo && ch.isDigit();
    const QDate d = dia.size() == 8 && digitosSo ? QDate(dia.mid(4, 4).toInt(), dia.mid(2, 2).toInt(), 1) : QDate();
    if (!d.isValid())
        return LeituraMes::Invalido;
    ExpandeAnoMes(t);
    if (mmaaaa)
        *mmaaaa = t;
    return LeituraMes::Mes;
}

// Turns a year-first list entry into the mmaaaa order that LeMes produces: "2024/03" loses its
// slash and becomes "032024".
QString MesDaLista(const QString& codigo)
{
    QString d = codigo;
    d.remove(QLatin1Char('/'));
    return d.mid(4, 2) + d.left(4);
}

} // namespace qor
