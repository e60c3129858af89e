#include "common/email/ConsultaEmail.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Textos.h"
#include "platform/Db.h"

namespace qor::email {

namespace {

// A text matched literally inside a LIKE pattern with ESCAPE '!'.
QString Literal(const QString& t)
{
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
    return QStringLiteral("(';' || UPPER(RTRIM(%1)) || ';' LIKE ").arg(coluna) +
           SqlTexto(QStringLiteral("%;") + Literal(t) + QStringLiteral(";%")) + QStringLiteral(" ESCAPE '!')");
}

QString Padrao(const Contexto& c, const QString& coluna, const QString& padrao)
{
    return QStringLiteral(" AND  UPPER(RTRIM(%1))  LIKE ").arg(coluna) + SqlPadrao(c, MaiusculasSql(padrao).trimmed()) +
           QStringLiteral(" ");
}

enum class Tipo { EnviadaEfetiva, EnviadaPendente, RecebidaEfetiva, RecebidaPendente };

QString Select(const Contexto& c, Tipo tipo, const FiltroEmail& f, const QString& t)
{
    const bool enviada = tipo == Tipo::EnviadaEfetiva || tipo == Tipo::EnviadaPendente;
    const bool efetiva = tipo == Tipo::EnviadaEfetiva || tipo == Tipo::RecebidaEfetiva;
    const QString data = efetiva ? QStringLiteral("DATAEFE") : QStringLiteral("DATAENVIO");
    QString s = QStringLiteral(" SELECT ") + (enviada ? QStringLiteral("'EN'") : QStringLiteral("'RE'")) +
                QStringLiteral(" AS TIPO, ") + (enviada ? QStringLiteral("PARA") : QStringLiteral("DE")) +
                QStringLiteral(" AS PARAM1, ASSUNTO, ") + data + QStringLiteral(" AS DATA, DOCUMENTO, NUMERO, ") +
                (enviada ? QStringLiteral("COPIAESC") : QStringLiteral("PARA")) +
                QStringLiteral(" AS PARAM2, COPIA, ANEXO1, ANEXO2, DE AS K_DE, DENOME AS K_DENOME, ASSUNTO AS K_ASSUNTO, "
                               "DOCUMENTO AS K_DOCUMENTO, NUMERO AS K_NUMERO, PARA AS K_PARA, PARANOME AS K_PARANOME, "
                               "COPIA AS K_COPIA, COPIAESC AS K_COPIAESC, ANEXO1 AS K_ANEXO1, ANEXO2 AS K_ANEXO2, "
                               "DATAEFE AS K_DATAEFE FROM GRLAEVML ");
    if (enviada)
        s += QStringLiteral(" WHERE UPPER(RTRIM(DE)) = ") + SqlTexto(t) + QStringLiteral(" ");
    else
        s += QStringLiteral(" WHERE (") + NaLista(QStringLiteral("PARA"), t) + QStringLiteral(" OR ") +
             NaLista(QStringLiteral("COPIA"), t) + QStringLiteral(" OR ") + NaLista(QStringLiteral("COPIAESC"), t) +
             QStringLiteral(") ");
    s += efetiva ? QStringLiteral("  AND   DATAEFE IS NOT NULL ") : QStringLiteral("  AND   DATAEFE IS NULL ");
    if (!f.dataInicial.trimmed().isEmpty())
        s += QStringLiteral("  AND  ") + data + QStringLiteral(" >= ") +
             SqlDataHora(c, f.dataInicial + (f.horaInicial.trimmed().isEmpty() ? QStringLiteral("0000") : f.horaInicial) +
                                QStringLiteral("00")) +
             QStringLiteral(" ");
    if (!f.dataFinal.trimmed().isEmpty())
        s += QStringLiteral("  AND  ") + data + QStringLiteral(" <= ") +
             SqlDataHora(c, f.dataFinal + (f.horaFinal.trimmed().isEmpty() ? QStringLiteral("2359") : f.horaFinal) +
                                QStringLiteral("59")) +
             QStringLiteral(" ");
    if (enviada && !f.para.trimmed().isEmpty()) {
        if (efetiva) {
            s += Padrao(c, QStringLiteral("PARA"), f.para);
        } else {
            const QString p = SqlPadrao(c, MaiusculasSql(f.para).trimmed());
            s += QStringLiteral(" AND ( UPPER(RTRIM(PARA)) LIKE ") + p + QStringLiteral(" OR UPPER(RTRIM(COPIA)) LIKE ") + p +
                 QStringLiteral(" OR UPPER(RTRIM(COPIAESC)) LIKE ") + p + QStringLiteral(") ");
        }
    }
    if (!enviada && !f.de.trimmed().isEmpty())
        s += Padrao(c, QStringLiteral("DE"), f.de);
    if (!f.assunto.trimmed().isEmpty())
        s += Padrao(c, QStringLiteral("ASSUNTO"), f.assunto);
    if (!f.mensagem.trimmed().isEmpty())
        s += Padrao(c, QStringLiteral("MENSAGEM"), f.mensagem);
    return s;
}

} // namespace

QString SqlConsultaEmail(const Contexto& c, const FiltroEmail& f, const QString& emailUsuario)
{
    const QString t = MaiusculasSql(emailUsuario).trimmed();
    QStringList partes;
    if (f.enviadas)
        partes << Select(c, Tipo::EnviadaEfetiva, f, t) << Select(c, Tipo::EnviadaPendente, f, t);
    if (f.recebidas)
        partes << Select(c, Tipo::RecebidaEfetiva, f, t) << Select(c, Tipo::RecebidaPendente, f, t);
    return partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 4 DESC, 1 ");
}

QString SqlCorpoEmail(const Contexto& c, const ChaveEmail& k)
{
    QString s = QStringLiteral("SELECT MENSAGEM AS OBSERVACAO FROM GRLAEVML  WHERE DE = ") + SqlTexto(k.de) +
                QStringLiteral("  AND  DENOME = ") + SqlTexto(k.deNome) + QStringLiteral("  AND  ASSUNTO = ") +
                SqlTexto(k.assunto) + QStringLiteral("  AND  DOCUMENTO = ") + SqlTexto(k.documento) +
                QStringLiteral("  AND  NUMERO = ") + SqlTexto(k.numero);
    if (k.dataEfe == QLatin1String("00000000000000") || k.dataEfe.trimmed().isEmpty())
        s += QStringLiteral("  AND  DATAEFE IS NULL");
    else
        s += QStringLiteral("  AND  DATAEFE = ") + SqlDataHora(c, k.dataEfe) + QStringLiteral(" ");
    s += QStringLiteral("  AND  PARA = ") + SqlTexto(k.para) + QStringLiteral("  AND  PARANOME = ") + SqlTexto(k.paraNome) +
         QStringLiteral("  AND  COPIA = ") + SqlTexto(k.copia) + QStringLiteral("  AND  COPIAESC = ") +
         SqlTexto(k.copiaOculta) + QStringLiteral("  AND  ANEXO1 = ") + SqlTexto(k.anexo1) +
         QStringLiteral("  AND  ANEXO2 = ") + SqlTexto(k.anexo2);
    return s;
}

QString EmailDoUsuario(Contexto& c)
{
    auto rs = c.bd().consulta(QStringLiteral("SELECT AMATR_EMAIL FROM GRLAMATR WHERE AMATR_MATRICULA = ") +
                              SqlTexto(c.gMatricula, 15) + QStringLiteral(" ORDER BY AMATR_MATRICULA "));
    return rs.eof() ? QString() : rs.texto(0).trimmed();
}

QDateTime DataHoraLida(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.canConvert<QDateTime>() && v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    const QString t = v.toString().trimmed();
    QDateTime d = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid())
        d = QDateTime::fromString(t.left(16), QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!d.isValid())
        d = QDateTime::fromString(t.left(19), Qt::ISODate);
    return d;
}

QString DesdobraBarras(const QString& t)
{
    QString r = t;
    r.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return r;
}

QString CaminhoAnexo(const QString& t)
{
    QString r = t.trimmed();
    r.remove(QLatin1Char('"'));
    return r.trimmed();
}

} // namespace qor::email
