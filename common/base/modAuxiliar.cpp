/*
 * Holds the helpers that depend on the database kind, the separator settings or the program's
 * context: date literals, the server clock, number reading and writing, small look-ups, and text
 * routines. Date texts pass through one pair of strict readers that throw on a bad value. The
 * look-ups work the other way: they record a database failure in the context and return a neutral
 * result, so a caller sees a failure only there. Reading the clock records nothing and falls back
 * to the workstation. The text routines take a non-const text and change it in place.
 */
#include "common/base/modAuxiliar.h"

#include "common/base/Configuracao.h"
#include "common/base/Dialeto.h"
#include "common/base/Falha.h"
#include "common/base/Sql.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace qor {

namespace {

// The run-time "type mismatch" of a text that is no date (or no number).
plat::Erro TipoIncompativel(const Contexto& c, const QString& texto)
{
    // Error 13 carries the offending text along, so the message can show what was typed.
    return plat::Erro(13, QStringLiteral("Tipo incompatível"), c.programa.nomePrograma, texto);
}

// Accepts just "0" to "9" and refuses an empty text, so signs, blanks and digits of other scripts
// never reach the number conversion.
bool SoDigitos(QStringView t)
{
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return !t.isEmpty();
}

// The start is 0-based. Callers check the digits first, since a failed conversion would silently
// give 0.
int Numero(const QString& t, int inicio, int tamanho) { return t.mid(inicio, tamanho).toInt(); }

// "DDMMYYYY" at the start of the text, read as a calendar date.
QDate LeData(const Contexto& c, const QString& texto)
{
    // Only the first 8 characters are looked at and the rest is ignored, which lets the date-time
    // reader pass its 14-digit text unchanged.
    if (texto.size() < 8 || !SoDigitos(QStringView(texto).left(8)))
        throw TipoIncompativel(c, texto);
    const QDate d(Numero(texto, 4, 4), Numero(texto, 2, 2), Numero(texto, 0, 2));
    // Digits alone are not enough: "31022024" passes the check above and is refused here, as
    // February has no day 31.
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
    // Hours run from 0 to 23, so a midnight written as "240000" is refused.
    if (!h.isValid())
        throw TipoIncompativel(c, texto);
    return QDateTime(d, h);
}

// The workstation clock in whole seconds, as the server value comes.
QDateTime RelogioEstacao()
{
    QDateTime agora = QDateTime::currentDateTime();
    // Drops the milliseconds, so that this value compares equal to a server value of the same
    // second.
    agora.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
    return agora;
}

// The server's "now" as the driver hands it: a date-time, or a text (SQLite's DATETIME()).
QDateTime DataHoraDoCampo(const QVariant& v)
{
    // A null gives an invalid date-time, which the caller must test before using it.
    if (v.isNull())
        return {};
    QDateTime r;
    if (v.typeId() == QMetaType::QDateTime) {
        r = v.toDateTime();
    } else {
        const QString t = v.toString().trimmed();
        // A format must match the whole text, so fractions of a second and the "T" separator need
        // entries of their own. The ISO reader further down takes what none of these match.
        for (const char* formato : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss"}) {
            r = QDateTime::fromString(t, QLatin1String(formato));
            if (r.isValid())
                break;
        }
        if (!r.isValid())
            r = QDateTime::fromString(t, Qt::ISODateWithMs);
    }
    if (r.isValid())
        r.setTime(QTime(r.time().hour(), r.time().minute(), r.time().second()));
    return r;
}

// ------------------------------------------------------------------------ number text

bool EhNumero(const QVariant& v)
{
    // Judges the type held, not the content: a text "12" is no number here and goes through the
    // separator rules when it is read.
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

// ------------------------------------------------------------------------ number reading

// A text read with "." as decimal point, as far as it is a number (leading blanks skipped;
// "12.5xyz" gives 12.5, a text without a leading number 0).
double LeComPonto(const QString& texto)
{
    // The pattern is anchored at the start and never fails loudly: "1,5" gives 1, as the match
    // ends at the comma.
    static const QRegularExpression numero(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?"));
    const auto m = numero.match(texto.trimmed());
    return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

// A text read by the regional settings of the workstation: "," decimal, "." grouping.
double LeRegional(const Contexto& c, const QString& texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return 0.0;
    // The points must go before the comma turns into one, or the decimal point would be removed
    // with them: "1.234,50" becomes "1234,50", then "1234.50". A lone point counts as grouping
    // too, so "1.234" is 1234.
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        throw TipoIncompativel(c, texto);
    return v;
}

// ------------------------------------------------------------------------ decimal remainder

using Inteiro128 = __int128;

// A finite double as its shortest decimal text, scaled to an integer: value = m / 10^escala.
bool ParaDecimal(double v, Inteiro128& m, int& escala, int& digitos)
{
    // The shortest text that reads back as the same double is what gives the decimal value a
    // person sees: -12.34 gives m = -1234, escala = 2 and 4 digits.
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
    // A signed 128-bit integer holds any number of up to 38 digits; 36 stays below that. Longer
    // texts are left to the caller's fallback.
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
    // Runs at least once, so that zero gives "0" and not an empty text.
    do {
        d.prepend(QChar(char16_t('0' + int(m % 10))));
        m /= 10;
    } while (m > 0);
    if (escala > 0) {
        // Zeros on the left keep one digit before the point: 5 with scale 2 becomes "005", then
        // "0.05".
        d = d.rightJustified(escala + 1, QLatin1Char('0'));
        d.insert(d.size() - escala, QLatin1Char('.'));
    }
    return negativo ? QStringLiteral("-") + d : d;
}

// ------------------------------------------------------------------------ look-ups

bool ProcedenciaDoTipo(const Contexto& c, const QString& codigo, const char* tipo, const QString& contexto)
{
    // The code goes through SqlTexto because it comes from data; the type is a constant of the two
    // callers.
    const QString sql = QStringLiteral("SELECT * FROM GRLAPROC WHERE APROC_CODIGO = ") + SqlTexto(codigo) +
                        QStringLiteral(" AND APROC_TIPO = '") + QLatin1String(tipo) + QStringLiteral("' ");
    try {
        // A connection of its own, as the bound data control that this look-up stands for.
        const auto bd = plat::BancoDados::abre(c.gStringConexao, OpcoesAberturaBanco(c.pastaPrograma));
        const auto rs = bd->consulta(sql);
        // Only the existence of a row matters, none of its columns is read.
        return !rs.eof();
    } catch (const plat::Erro& e) {
        // A missing current record simply means "not found". Other database errors are recorded
        // with the code in the message, and the answer is false in both cases.
        if (e.numero() != plat::ErroSemRegistroAtual)
            c.falhas.registraErro(e, contexto + codigo);
        return false;
    }
}

// Both lists end at a zero character and are read in step, so the second must be as long as the
// first. Leaving the inner loop after a hit gives each character one replacement at most.
void Troca(QString& texto, const char16_t* de, const char16_t* para)
{
    for (QChar& ch : texto)
        for (int i = 0; de[i]; ++i)
            if (ch.unicode() == de[i]) {
                ch = QChar(para[i]);
                break;
            }
}

void Branqueia(QString& texto, const char16_t* quais)
{
    for (QChar& ch : texto)
        for (int i = 0; quais[i]; ++i)
            if (ch.unicode() == quais[i]) {
                ch = QLatin1Char(' ');
                break;
            }
}

} // namespace

// ============================================================================ SQL literals

QString SqlData(const Contexto& c, const QString& t)
{
    // For "25122025" Oracle gets TO_DATE('25122025','DDMMYYYY'), Access #12/25/2025#, and SQLite
    // and PostgreSQL '2025-12-25'. An unknown kind gets an empty text, without a look at the
    // input.
    switch (Tipo(c)) {
    case TipoBanco::Oracle:
        return QStringLiteral("TO_DATE('") + LeData(c, t).toString(QStringLiteral("ddMMyyyy")) +
               QStringLiteral("','DDMMYYYY')");
    case TipoBanco::SqlBase:
        return LeData(c, t).toString(QStringLiteral("MM/dd/yyyy"));
    case TipoBanco::Access:
        // Taken character by character, without reading it as a date.
        return QStringLiteral("#") + t.mid(2, 2) + QStringLiteral("/") + t.mid(0, 2) + QStringLiteral("/") + t.mid(4, 4) +
               QStringLiteral("#");
    case TipoBanco::SybaseAny:
        return QStringLiteral("DATE ('") + LeData(c, t).toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral("')");
    case TipoBanco::SqlServer:
    case TipoBanco::SybaseSrv:
        return QStringLiteral("'") + LeData(c, t).toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral("'");
    case TipoBanco::Sqlite:
    case TipoBanco::Postgresql:
        return QStringLiteral("'") + LeData(c, t).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("'");
    case TipoBanco::Outro:
        break;
    }
    return QString();
}

QString SqlDataHora(const Contexto& c, const QString& t)
{
    // "25122025143005" gives '2025-12-25 14:30:05' on SQLite and PostgreSQL. Kinds without a
    // literal here return an empty text and do not check the input, so the caller has to expect
    // it.
    switch (Tipo(c)) {
    case TipoBanco::Oracle:
        return QStringLiteral("TO_DATE('") + LeDataHora(c, t).toString(QStringLiteral("ddMMyyyy HHmmss")) +
               QStringLiteral("','DDMMYYYY HH24MISS')");
    case TipoBanco::SybaseAny:
        return QStringLiteral("DATETIME ('") + LeDataHora(c, t).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) +
               QStringLiteral("')");
    case TipoBanco::SqlServer:
    case TipoBanco::SybaseSrv:
        return QStringLiteral("'") + LeDataHora(c, t).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) +
               QStringLiteral("'");
    case TipoBanco::Sqlite:
    case TipoBanco::Postgresql:
        return QStringLiteral("'") + LeDataHora(c, t).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
               QStringLiteral("'");
    case TipoBanco::SqlBase:
    case TipoBanco::Access:
    case TipoBanco::Outro:
        break;
    }
    return QString();
}

// ============================================================================ server time

QDateTime DataServidor(const Contexto& c)
{
    // Stays empty for the kinds without a clock expression, which is what sends them to the
    // workstation clock below.
    QString expressao;
    switch (Tipo(c)) {
    case TipoBanco::Oracle:
        expressao = QStringLiteral(" DISTINCT SYSDATE as Agora ");
        break;
    case TipoBanco::SybaseAny:
        expressao = QStringLiteral(" DISTINCT NOW(*) as Agora ");
        break;
    case TipoBanco::SqlServer:
    case TipoBanco::SybaseSrv:
        expressao = QStringLiteral(" DISTINCT GETDATE() as Agora ");
        break;
    case TipoBanco::Sqlite:
        expressao = QStringLiteral(" DISTINCT DATETIME('now','localtime') as Agora ");
        break;
    // The offset is in seconds and positive east of Greenwich: three hours behind UTC gives
    // INTERVAL '-10800 seconds'.
    case TipoBanco::Postgresql:
        // The server's clock in the workstation's zone (as SQLite's 'localtime'): a server
        // kept in UTC would otherwise date every record hours away from the planner's clock.
        expressao = QStringLiteral(" DISTINCT (CURRENT_TIMESTAMP AT TIME ZONE INTERVAL '%1 seconds') as Agora ")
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
        // The parameter row only carries the expression: nothing of it is read, but without it the
        // query returns no row and the workstation clock is used. DISTINCT folds several matches
        // into one.
        const auto rs = c.gBancoDados->consulta(QStringLiteral("SELECT ") + expressao + QStringLiteral("  FROM GRLATABS ") +
                                                QStringLiteral(" WHERE ATABS_TABELA = 'PDRA' ") +
                                                QStringLiteral("  AND  ATABS_CODIGO_ALFA = 'PARAM-SIS      ' "));
        if (!rs.eof()) {
            const QDateTime agora = DataHoraDoCampo(rs.campo(QStringLiteral("Agora")));
            // A value in no known format falls through to the workstation clock instead of
            // reaching the caller as an invalid date.
            if (agora.isValid())
                return agora;
        }
    } catch (...) {
        // Never reported: the workstation clock stands in.
    }
    return RelogioEstacao();
}

// ============================================================================ numbers

namespace {

// The SQL number text in the connection's convention: "." on a "." connection, else ",".
QString FormataDec(const Contexto& c, const QVariant& valor, int decimais)
{
    // SqlDecimal writes no grouping, so the one point in its text is the decimal one and the
    // replacement below touches nothing else: 1234.5 with 2 decimals gives "1234,50".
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
    // A value that already is a number skips the text readers, and so does not depend on any
    // separator.
    if (EhNumero(valor))
        return valor.toDouble();
    const QString t = valor.toString();
    if (c.gSepDecimal != QLatin1String("."))
        return LeRegional(c, t);
    // On a "." connection the last separator in the text decides: "12.5" is read with a decimal
    // point, "1.234,50" by the regional rule as 1234.5. The regional reader throws on a text that
    // is no number, while the other one gives 0.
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
    // Keeps four decimals, halves rounded away from zero: 1.23456 becomes 12346 ten-thousandths,
    // so 1.2346.
    return std::round(ConverteNumero(c, valor) * 10000.0) / 10000.0;
}

// Works on the decimal digits because the binary remainder misleads: fmod(0.3, 0.1) is just under
// 0.1, while here 3 % 1 gives 0. Both values become integers of one common scale; where that is
// impossible, fmod answers.
double RestoDecimal(double a, double b)
{
    if (b == 0.0)
        throw plat::Erro(11, QStringLiteral("Divisão por zero"));
    // Infinities and NaN have no decimal digits to scale.
    if (!std::isfinite(a) || !std::isfinite(b))
        return std::fmod(a, b);
    Inteiro128 ma = 0, mb = 0;
    int ea = 0, eb = 0, da = 0, db = 0;
    if (!ParaDecimal(a, ma, ea, da) || !ParaDecimal(b, mb, eb, db))
        return std::fmod(a, b);
    const int escala = std::max(ea, eb);
    // Checks the digit counts as they will be after scaling, before the multiplications below
    // could overflow.
    if (std::max(da + escala - ea, db + escala - eb) > 36)
        return std::fmod(a, b);
    // Brings both to the larger scale. For 7.6 and 0.25 that is 760 and 25, whose remainder 10 is
    // written "0.10" and returned as 0.1.
    for (int i = ea; i < escala; ++i)
        ma *= 10;
    for (int i = eb; i < escala; ++i)
        mb *= 10;
    // The remainder of a truncated quotient keeps the sign of the dividend, as A - B * Fix(A / B).
    return TextoDecimal(ma % mb, escala).toDouble();
}

// ============================================================================ look-ups

double FatorConversao(const Contexto& c, const QString& origem, const QString& destino)
{
    // The factor is looked up in the given direction only; a row for the opposite direction is not
    // tried. Whenever no factor can be had the result is 1, which leaves a multiplied quantity as
    // it is.
    try {
        const auto rs = c.bd().consulta(QStringLiteral(" SELECT AFCNV_FATOR FROM GRLAFCNV ") +
                                        QStringLiteral(" WHERE AFCNV_UM_ORIGEM  = ") + SqlTexto(origem) + QStringLiteral(" ") +
                                        QStringLiteral("  AND  AFCNV_UM_DESTINO = ") + SqlTexto(destino) + QStringLiteral(" "));
        // A row whose factor is missing converts nothing: as no row.
        if (rs.eof() || rs.nulo(QStringLiteral("AFCNV_FATOR")))
            return 1.0;
        // A factor text that cannot be read throws from here into the handler below, so it is
        // recorded and gives 1 as well.
        return ConverteNumero(c, rs.campo(QStringLiteral("AFCNV_FATOR")));
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroSemRegistroAtual)
            c.falhas.registraErro(e, QStringLiteral("Erro na obtenção do fator de conversão de ") + origem + QStringLiteral(" para ") + destino);
        return 1.0;
    }
}

QString UnidadesPlanejamento(const Contexto& c)
{
    // The result has 8 characters in every case: the origin unit in the first 4, the destination
    // in the last 4. "KG" and "TON" give "KG  TON ", so callers can cut it by position.
    try {
        const auto rs = c.bd().consulta(QStringLiteral(" SELECT UM_ORIGEM, UM_DESTINO FROM GRLAPPLN ") +
                                        QStringLiteral(" WHERE EMPRESA = ") + SqlTexto(c.gEmpresa) + QStringLiteral(" ") +
                                        QStringLiteral("  AND  UNIDADE = ") + SqlTexto(c.gUnidade) + QStringLiteral(" "));
        if (!rs.eof())
            return Pad(rs.texto(QStringLiteral("UM_ORIGEM")), 4) + Pad(rs.texto(QStringLiteral("UM_DESTINO")), 4);
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroSemRegistroAtual)
            c.falhas.registraErro(e, QStringLiteral("Erro na obtenção de parâmetros de planejamento"));
    }
    // Blanks of the same length stand for a missing row or a failure, so cutting by position still
    // works.
    return QString(8, QLatin1Char(' '));
}

// Differs from the look-up for "F" only in the type it asks for and the message it records.
bool ProcedenciaTipoX(const Contexto& c, const QString& codigo)
{
    return ProcedenciaDoTipo(c, codigo, "X", QStringLiteral("Erro na verificação de código de procedência: "));
}

bool ProcedenciaTipoF(const Contexto& c, const QString& codigo)
{
    return ProcedenciaDoTipo(c, codigo, "F", QStringLiteral("Erro na verificação de procedência do item: "));
}

// ============================================================================ text routines

QString CodigoRelatorio(const Contexto& c, const QString& titulo)
{
    // The title is kept only up to its first hyphen; without one, just the module code, the
    // separator and a blank remain.
    const qsizetype traco = titulo.indexOf(QLatin1Char('-'));
    return c.programa.codigoModulo() + QStringLiteral(" -") + (traco >= 0 ? titulo.left(traco + 1) : QString()) +
           QStringLiteral(" ");
}

QString NomeMes(const QDate& data)
{
    static const char16_t* const nomes[] = {u"Janeiro", u"Fevereiro", u"Março",    u"Abril",   u"Maio",     u"Junho",
                                            u"Julho",   u"Agosto",    u"Setembro", u"Outubro", u"Novembro", u"Dezembro"};
    // Must come before the table is read: the month of an invalid date is 0, which would index
    // before its first name.
    if (!data.isValid())
        return QString();
    return QString::fromUtf16(nomes[data.month() - 1]);
}

namespace {

QString ExpandeAno(const QString& aa)
{
    // A text comparison is enough because both sides have two digits: "89" becomes "2089" and "90"
    // becomes "1990".
    return (aa < QLatin1String("90") ? QStringLiteral("20") : QStringLiteral("19")) + aa;
}

} // namespace

QString ExpandeAnoData(QString& texto)
{
    // The length tells whether the year is short: "251299" becomes "25121999", while a text of 8
    // digits stays as it is, so a second call changes nothing.
    if (texto.size() == 6)
        texto = texto.left(4) + ExpandeAno(texto.mid(4, 2));
    return texto;
}

QString ExpandeAnoMes(QString& texto)
{
    // Four characters are read as month and short year ("0325" gives "032025"), two as a year
    // alone ("25" gives "2025"). Call it once per text: a year already expanded has four
    // characters and would be taken for a month and year.
    if (texto.size() == 4)
        texto = texto.left(2) + ExpandeAno(texto.mid(2, 2));
    else if (texto.size() == 2)
        texto = ExpandeAno(texto);
    return texto;
}

// An absent text is at -1 for indexOf, which the added 1 turns into 0.
int PosicaoTexto(const QString& procurado, const QString& texto) { return int(texto.indexOf(procurado)) + 1; }

QString TiraCaracteresControle(QString& texto)
{
    for (QChar& ch : texto)
        if (ch.unicode() < 32)
            ch = QLatin1Char(' ');
    return texto;
}

QString TiraAcentos(QString& texto)
{
    // Symbols are blanked, not removed, so columns stay aligned: "Ação #1" gives "Acao  1". Only
    // accented letters stored as one character match; a letter followed by a separate combining
    // accent is left as it is.
    Branqueia(texto, u"~");
    Troca(texto, u"ãõñÃÕÑ", u"aonAON");
    Branqueia(texto, u"´");
    Troca(texto, u"áéíóúÁÉÍÓÚ", u"aeiouAEIOU");
    Branqueia(texto, u"^");
    Troca(texto, u"âêîôûÂÊÎÔÛ", u"aeiouAEIOU");
    Branqueia(texto, u"`");
    Troca(texto, u"àèìòùÀÈÌÒÙ", u"aeiouAEIOU");
    Branqueia(texto, u"¨");
    Troca(texto, u"äëïöüÄËÏÖÜ", u"aeiouAEIOU");
    Troca(texto, u"çÇ", u"cC");
    Branqueia(texto, u"!@#$%&*\\|?{}[]£¢§ªº°");
    return texto;
}

QString DobraBarras(QString& texto)
{
    // Doubling is not repeatable: a second call doubles again, so each call needs one call of the
    // reverse routine.
    texto.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    return texto;
}

QString DesdobraBarras(QString& texto)
{
    texto.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return texto;
}

bool DiretorioExiste(const QString& caminho)
{
    // The empty path is answered first, without asking the file system.
    return !caminho.isEmpty() && QFileInfo::exists(caminho);
}

} // namespace qor
