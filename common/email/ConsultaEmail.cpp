/*
 * Builds the query that lists a user's sent and received e-mails from GRLAEVML, the query that
 * reads one body, and the lines of the printed list. SqlConsultaEmail joins up to four Select
 * branches. The K_ columns of a listed row pass through ChaveDe into a ChaveEmail, with which
 * SqlCorpoEmail finds that row again. For the report, MensagemListada holds a row's visible texts,
 * and titles and lines place them at the same fixed columns.
 */
#include "common/email/ConsultaEmail.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Textos.h"
#include "platform/Db.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace qor::email {

namespace {

// A text matched literally inside a LIKE pattern with ESCAPE '!'.
QString Literal(const QString& t)
{
    // An underscore or percent sign in an address would otherwise act as a wildcard: ANA_B becomes
    // ANA!_B. The escape character must itself be escaped.
    QString r;
    for (const QChar ch : t) {
        if (ch == QLatin1Char('!') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            r += QLatin1Char('!');
        r += ch;
    }
    return r;
}

// The user's address as one whole element of a ";" list held in a column.
QString NaLista(const QString& coluna, const QString& t)
{
    // Semicolons around both the column and the searched text force a match on a whole element:
    // ;ANA; is not found in ;JOANA;RUI;. The text must arrive in upper case and trimmed, as
    // SqlConsultaEmail passes it.
    return u"(';' || UPPER(RTRIM(%1)) || ';' LIKE "_s.arg(coluna) +
           SqlTexto(u"%;"_s + Literal(t) + u";%"_s) + u" ESCAPE '!')"_s;
}

QString Padrao(const Contexto& c, const QString& coluna, const QString& padrao)
{
    // Both sides are in upper case, so the filter ignores case. Starts with AND, so it can only
    // follow an open WHERE.
    return u" AND  UPPER(RTRIM(%1))  LIKE "_s.arg(coluna) + SqlPadrao(c, MaiusculasSql(padrao).trimmed()) +
           u" "_s;
}

// Direction times state: a message is effective once DATAEFE is filled and pending while it is
// null.
enum class Tipo { EnviadaEfetiva, EnviadaPendente, RecebidaEfetiva, RecebidaPendente };

QString Select(const Contexto& c, Tipo tipo, const FiltroEmail& f, const QString& t)
{
    const bool enviada = tipo == Tipo::EnviadaEfetiva || tipo == Tipo::EnviadaPendente;
    const bool efetiva = tipo == Tipo::EnviadaEfetiva || tipo == Tipo::RecebidaEfetiva;
    // Pending messages have a null DATAEFE, so they are shown and filtered by DATAENVIO.
    const QString data = efetiva ? u"DATAEFE"_s : u"DATAENVIO"_s;
    // Every branch must give the same columns in the same order, because UNION ALL pairs them by
    // position and the final ORDER BY names columns 4 (DATA) and 1 (TIPO). PARAM1 is the other
    // party: the recipient of a sent message, the sender of a received one.
    QString s = u" SELECT %1 AS TIPO, %2 AS PARAM1, ASSUNTO, %3 AS DATA, DOCUMENTO, NUMERO, %4"
                               " AS PARAM2, COPIA, ANEXO1, ANEXO2, DE AS K_DE, DENOME AS K_DENOME, ASSUNTO AS K_ASSUNTO, "
                               "DOCUMENTO AS K_DOCUMENTO, NUMERO AS K_NUMERO, PARA AS K_PARA, PARANOME AS K_PARANOME, "
                               "COPIA AS K_COPIA, COPIAESC AS K_COPIAESC, ANEXO1 AS K_ANEXO1, ANEXO2 AS K_ANEXO2, "
                               "DATAEFE AS K_DATAEFE FROM GRLAEVML "_s
                    .arg(enviada ? u"'EN'"_s : u"'RE'"_s,
                         enviada ? u"PARA"_s : u"DE"_s, data,
                         enviada ? u"COPIAESC"_s : u"PARA"_s);
    // A sent message needs the user as its sender; a received one needs the user in any of the
    // three recipient lists. The parentheses keep those ORs together before the AND terms that
    // follow.
    if (enviada)
        s += u" WHERE UPPER(RTRIM(DE)) = "_s + SqlTexto(t) + u" "_s;
    else
        s += u" WHERE ("_s + NaLista(u"PARA"_s, t) + u" OR "_s +
             NaLista(u"COPIA"_s, t) + u" OR "_s + NaLista(u"COPIAESC"_s, t) +
             u") "_s;
    s += efetiva ? u"  AND   DATAEFE IS NOT NULL "_s : u"  AND   DATAEFE IS NULL "_s;
    // The text handed on is day, month, year, hour, minute and second: 01032025 without an hour
    // becomes 01032025000000.
    if (!f.dataInicial.trimmed().isEmpty())
        s += u"  AND  "_s + data + u" >= "_s +
             SqlDataHora(c, f.dataInicial + (f.horaInicial.trimmed().isEmpty() ? u"0000"_s : f.horaInicial) +
                                u"00"_s) +
             u" "_s;
    // The seconds are 59 so that the last minute counts in full: an end at 1430 reaches 14:30:59.
    // Without an hour the whole final day is included.
    if (!f.dataFinal.trimmed().isEmpty())
        s += u"  AND  "_s + data + u" <= "_s +
             SqlDataHora(c, f.dataFinal + (f.horaFinal.trimmed().isEmpty() ? u"2359"_s : f.horaFinal) +
                                u"59"_s) +
             u" "_s;
    if (enviada && !f.para.trimmed().isEmpty()) {
        if (efetiva) {
            s += Padrao(c, u"PARA"_s, f.para);
        } else {
            // For pending messages the recipient filter also searches both copy fields; for
            // effective ones it looks at PARA alone.
            const QString p = SqlPadrao(c, MaiusculasSql(f.para).trimmed());
            s += u" AND ( UPPER(RTRIM(PARA)) LIKE "_s + p + u" OR UPPER(RTRIM(COPIA)) LIKE "_s + p +
                 u" OR UPPER(RTRIM(COPIAESC)) LIKE "_s + p + u") "_s;
        }
    }
    if (!enviada && !f.de.trimmed().isEmpty())
        s += Padrao(c, u"DE"_s, f.de);
    if (!f.assunto.trimmed().isEmpty())
        s += Padrao(c, u"ASSUNTO"_s, f.assunto);
    if (!f.mensagem.trimmed().isEmpty())
        s += Padrao(c, u"MENSAGEM"_s, f.mensagem);
    return s;
}

} // namespace

QString SqlConsultaEmail(const Contexto& c, const FiltroEmail& f, const QString& emailUsuario)
{
    // Normalised once here, because Select compares it with columns wrapped in UPPER(RTRIM(...)).
    const QString t = MaiusculasSql(emailUsuario).trimmed();
    QStringList partes;
    if (f.enviadas)
        partes << Select(c, Tipo::EnviadaEfetiva, f, t) << Select(c, Tipo::EnviadaPendente, f, t);
    if (f.recebidas)
        partes << Select(c, Tipo::RecebidaEfetiva, f, t) << Select(c, Tipo::RecebidaPendente, f, t);
    // At least one of the two flags must be set; with neither, only the ORDER BY is left. A
    // message the user sent to himself appears twice, as EN and as RE, since UNION ALL keeps both.
    return partes.join(u" UNION ALL "_s) + u" ORDER BY 4 DESC, 1 "_s;
}

QString SqlCorpoEmail(const Contexto& c, const ChaveEmail& k)
{
    // The row is identified by its full set of fields, so each must be passed on exactly as
    // listed.
    QString s = u"SELECT MENSAGEM AS OBSERVACAO FROM GRLAEVML  WHERE DE = "_s + SqlTexto(k.de) +
                u"  AND  DENOME = "_s + SqlTexto(k.deNome) + u"  AND  ASSUNTO = "_s +
                SqlTexto(k.assunto) + u"  AND  DOCUMENTO = "_s + SqlTexto(k.documento) +
                u"  AND  NUMERO = "_s + SqlTexto(k.numero);
    // A blank or all-zero date marks a pending message. It needs IS NULL, as an equality test
    // never matches a null.
    if (k.dataEfe == QLatin1String("00000000000000") || k.dataEfe.trimmed().isEmpty())
        s += u"  AND  DATAEFE IS NULL"_s;
    else
        s += u"  AND  DATAEFE = "_s + SqlDataHora(c, k.dataEfe) + u" "_s;
    s += u"  AND  PARA = "_s + SqlTexto(k.para) + u"  AND  PARANOME = "_s + SqlTexto(k.paraNome) +
         u"  AND  COPIA = "_s + SqlTexto(k.copia) + u"  AND  COPIAESC = "_s +
         SqlTexto(k.copiaOculta) + u"  AND  ANEXO1 = "_s + SqlTexto(k.anexo1) +
         u"  AND  ANEXO2 = "_s + SqlTexto(k.anexo2);
    return s;
}

QString EmailDoUsuario(Contexto& c)
{
    auto rs = c.bd().consulta(u"SELECT AMATR_EMAIL FROM GRLAMATR WHERE AMATR_MATRICULA = "_s +
                              SqlTexto(c.gMatricula, 15) + u" ORDER BY AMATR_MATRICULA "_s);
    return rs.eof() ? QString() : rs.texto(0).trimmed();
}

QDateTime DataHoraLida(const QVariant& v)
{
    if (v.isNull())
        return {};
    // A value that already is a date and time is used directly; anything else is parsed as text.
    if (v.canConvert<QDateTime>() && v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    const QString t = v.toString().trimmed();
    // Cutting to 19 characters drops fractions of a second. The next attempts accept a text
    // without seconds and then the ISO form with a T; if none fits, the result is an invalid
    // QDateTime.
    QDateTime d = QDateTime::fromString(t.left(19), u"yyyy-MM-dd HH:mm:ss"_s);
    if (!d.isValid())
        d = QDateTime::fromString(t.left(16), u"yyyy-MM-dd HH:mm"_s);
    if (!d.isValid())
        d = QDateTime::fromString(t.left(19), Qt::ISODate);
    return d;
}

QString DesdobraBarras(const QString& t)
{
    QString r = t;
    // Each pair of backslashes becomes one in a single pass, so four become two.
    r.replace(u"\\\\"_s, u"\\"_s);
    return r;
}

QString CaminhoAnexo(const QString& t)
{
    QString r = t.trimmed();
    r.remove(QLatin1Char('"'));
    // Trimmed again because removing the quotes can expose blanks that stood inside them.
    return r.trimmed();
}

QString ArquivoAnexo(const QString& t)
{
    const QString caminho = CaminhoAnexo(t);
    const QFileInfo fi(caminho);
    // Gives an empty text for a blank path, a missing file or a folder; a relative path comes back
    // absolute.
    return !caminho.isEmpty() && fi.isFile() ? fi.absoluteFilePath() : QString();
}

const QStringList& CamposChaveEmail()
{
    // ChaveDe fills ChaveEmail by position from this list, so the order must follow the fields of
    // that struct. K_DATAEFE is not included; ChaveDe reads it separately as the last field.
    static const QStringList campos{
        u"K_DE"_s,       u"K_DENOME"_s,  u"K_ASSUNTO"_s, u"K_DOCUMENTO"_s,
        u"K_NUMERO"_s,   u"K_PARA"_s,    u"K_PARANOME"_s, u"K_COPIA"_s,
        u"K_COPIAESC"_s, u"K_ANEXO1"_s, u"K_ANEXO2"_s};
    return campos;
}

ChaveEmail ChaveDe(const std::function<QString(const QString&)>& valor)
{
    QStringList v;
    for (const QString& campo : CamposChaveEmail())
        v << valor(campo);
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], valor(u"K_DATAEFE"_s)};
}

MensagemListada ListadaDe(const std::function<QString(const QString&)>& texto)
{
    auto t = [&texto](const char* k) { return texto(QString::fromLatin1(k)); };
    // Filled by position too: the order must match the fields of MensagemListada.
    return {t("TIPO"),   t("PARAM1"), t("ASSUNTO"), t("DATA"),   t("DOCUMENTO"),
            t("NUMERO"), t("PARAM2"), t("COPIA"),   t("ANEXO1"), t("ANEXO2")};
}

QString DataEfeChave(const QVariant& lida)
{
    const QDateTime d = DataHoraLida(lida);
    // 1 March 2025 at 08:05 gives 01032025080500. The zeros for a null or unreadable date are what
    // SqlCorpoEmail takes as pending.
    return d.isValid() ? d.toString(u"ddMMyyyyHHmmss"_s) : u"00000000000000"_s;
}

namespace {

QString Periodo(const QString& data, const QString& hora)
{
    // Zeros are added on the left, so 830 becomes 0830 and prints as 08:30.
    const QString h = hora.isEmpty() ? u"0000"_s : hora.rightJustified(4, QLatin1Char('0'));
    return DataBarras(DataSql(data)) + QLatin1Char(' ') +
           h.left(2) + QLatin1Char(':') + h.right(2);
}

QString PelosTipos(bool enviadas, bool recebidas, const char* ambos, const char* re, const char* en)
{
    // With neither flag set, the text for sent messages is used.
    return QString::fromUtf8(enviadas && recebidas ? ambos : recebidas ? re : en);
}

} // namespace

QString TituloRelatorioEmail(bool enviadas, bool recebidas)
{
    return PelosTipos(enviadas, recebidas, "E-MAILS ENVIADOS E RECEBIDOS", "E-MAILS RECEBIDOS", "E-MAILS ENVIADOS");
}

QString FiltroRelatorioEmail(const FiltroEmail& f)
{
    QString periodo;
    if (!f.dataInicial.isEmpty() && !f.dataFinal.isEmpty())
        periodo = u"REGISTRO DE: "_s + Periodo(f.dataInicial, f.horaInicial) + u" ATÉ "_s +
                  Periodo(f.dataFinal, f.horaFinal);
    else if (!f.dataInicial.isEmpty())
        periodo = u"REGISTRO A PARTIR DE: "_s + Periodo(f.dataInicial, f.horaInicial);
    else if (!f.dataFinal.isEmpty())
        periodo = u"REGISTRO ATÉ: "_s + Periodo(f.dataFinal, f.horaFinal);
    else
        periodo = u"TODOS OS REGISTRO"_s;
    QString por = u"SELECIONADO POR"_s;
    bool algum = false;
    for (auto [t, nome] : {std::pair{f.de, " DE "}, std::pair{f.para, " PARA "}, std::pair{f.assunto, " ASSUNTO "},
                           std::pair{f.mensagem, " MENSAGEM "}})
        if (!t.trimmed().isEmpty()) {
            // Names add up in a fixed order, whatever filters are filled.
            por += QString::fromUtf8(nome);
            algum = true;
        }
    if (!algum)
        por += QLatin1Char(' ');
    QString l;
    Coloca(l, 1, periodo);
    Coloca(l, 78, por);
    return l;
}

QStringList TitulosRelatorioEmail(bool enviadas, bool recebidas)
{
    QString t1, t2;
    // Columns 4, 75, 12 and 138 here are those LinhasRelatorioEmail prints at; move them together.
    Coloca(t1, 4, PelosTipos(enviadas, recebidas, "DE/PARA", "DE", "PARA"));
    Coloca(t1, 75, u"ASSUNTO"_s);
    Coloca(t2, 12, PelosTipos(enviadas, recebidas, "COPIA OCULTA/PARA", "PARA", "COPIA OCULTA"));
    Coloca(t2, 138, PelosTipos(enviadas, recebidas, "RECEBIDO/ENVIADO", "RECEBIDO", "ENVIADO"));
    return {t1, t2};
}

QStringList LinhasRelatorioEmail(const MensagemListada& m)
{
    bool vazia = true;
    for (const QString* t : {&m.tipo, &m.dePara, &m.assunto, &m.data, &m.documento, &m.numero, &m.ocultaPara, &m.copia})
        vazia = vazia && t->trimmed().isEmpty();
    if (vazia)
        return {};
    QStringList linhas;
    auto linha = [&linhas](int coluna, const QString& t, const QString& rotulo = {}) {
        QString x;
        if (!rotulo.isEmpty())
            Coloca(x, 1, rotulo);
        Coloca(x, coluna, t);
        linhas << x;
    };
    // A long text goes on under its column, a part of its width on each line.
    auto continua = [&linha](int coluna, const QString& t, int largura, int limite) {
        // Starts at the second part, as the caller has already printed the first. With width 125
        // and limit 250 a text of 300 characters gets one more line (125 to 249) and the rest is
        // not printed.
        for (int i = largura; i < t.size() && i < limite; i += largura)
            linha(coluna, t.mid(i, largura));
    };
    QString l1;
    Coloca(l1, 1, m.tipo.left(2));
    Coloca(l1, 4, m.dePara.left(70));
    Coloca(l1, 75, m.assunto.left(80));
    linhas << l1;
    // The limit is the text's own length, so this field prints in full: 160 characters take three
    // lines.
    continua(4, m.dePara, 70, static_cast<int>(m.dePara.size()));
    QString l2;
    // 125 characters from column 12 end at 136, which leaves a blank before the date at 138.
    Coloca(l2, 12, m.ocultaPara.left(125));
    Coloca(l2, 138, m.data);
    linhas << l2;
    continua(12, m.ocultaPara, 125, 250);
    if (!m.copia.trimmed().isEmpty()) {
        linha(12, m.copia.left(125), u"    COPIA  "_s);
        continua(12, m.copia, 125, 250);
    }
    if (!m.documento.trimmed().isEmpty() || !m.numero.trimmed().isEmpty())
        linha(12, u"DOCUMENTO: "_s + m.documento + u" NÚMERO: "_s + m.numero);
    for (const QString* anexo : {&m.anexo1, &m.anexo2})
        if (!anexo->trimmed().isEmpty())
            linha(12, anexo->left(144), u"    ANEXO  "_s);
    // The empty line separates this message from the next.
    linhas << QString();
    return linhas;
}

} // namespace qor::email
