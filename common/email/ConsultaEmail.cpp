#include "common/email/ConsultaEmail.h"

#include "common/base/Dialeto.h"
#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Textos.h"
#include "platform/Db.h"

#include <QFileInfo>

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
    QString s = QStringLiteral(" SELECT %1 AS TIPO, %2 AS PARAM1, ASSUNTO, %3 AS DATA, DOCUMENTO, NUMERO, %4"
                               " AS PARAM2, COPIA, ANEXO1, ANEXO2, DE AS K_DE, DENOME AS K_DENOME, ASSUNTO AS K_ASSUNTO, "
                               "DOCUMENTO AS K_DOCUMENTO, NUMERO AS K_NUMERO, PARA AS K_PARA, PARANOME AS K_PARANOME, "
                               "COPIA AS K_COPIA, COPIAESC AS K_COPIAESC, ANEXO1 AS K_ANEXO1, ANEXO2 AS K_ANEXO2, "
                               "DATAEFE AS K_DATAEFE FROM GRLAEVML ")
                    .arg(enviada ? QStringLiteral("'EN'") : QStringLiteral("'RE'"),
                         enviada ? QStringLiteral("PARA") : QStringLiteral("DE"), data,
                         enviada ? QStringLiteral("COPIAESC") : QStringLiteral("PARA"));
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

QString ArquivoAnexo(const QString& t)
{
    const QString caminho = CaminhoAnexo(t);
    const QFileInfo fi(caminho);
    return !caminho.isEmpty() && fi.isFile() ? fi.absoluteFilePath() : QString();
}

const QStringList& CamposChaveEmail()
{
    static const QStringList campos{
        QStringLiteral("K_DE"),       QStringLiteral("K_DENOME"),  QStringLiteral("K_ASSUNTO"), QStringLiteral("K_DOCUMENTO"),
        QStringLiteral("K_NUMERO"),   QStringLiteral("K_PARA"),    QStringLiteral("K_PARANOME"), QStringLiteral("K_COPIA"),
        QStringLiteral("K_COPIAESC"), QStringLiteral("K_ANEXO1"), QStringLiteral("K_ANEXO2")};
    return campos;
}

ChaveEmail ChaveDe(const std::function<QString(const QString&)>& valor)
{
    QStringList v;
    for (const QString& campo : CamposChaveEmail())
        v << valor(campo);
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], valor(QStringLiteral("K_DATAEFE"))};
}

MensagemListada ListadaDe(const std::function<QString(const QString&)>& texto)
{
    auto t = [&texto](const char* k) { return texto(QString::fromLatin1(k)); };
    return {t("TIPO"),   t("PARAM1"), t("ASSUNTO"), t("DATA"),   t("DOCUMENTO"),
            t("NUMERO"), t("PARAM2"), t("COPIA"),   t("ANEXO1"), t("ANEXO2")};
}

QString DataEfeChave(const QVariant& lida)
{
    const QDateTime d = DataHoraLida(lida);
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyyHHmmss")) : QStringLiteral("00000000000000");
}

namespace {

QString Periodo(const QString& data, const QString& hora)
{
    const QString h = hora.isEmpty() ? QStringLiteral("0000") : hora.rightJustified(4, QLatin1Char('0'));
    return DataBarras(DataSql(data)) + QLatin1Char(' ') +
           h.left(2) + QLatin1Char(':') + h.right(2);
}

QString PelosTipos(bool enviadas, bool recebidas, const char* ambos, const char* re, const char* en)
{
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
        periodo = QStringLiteral("REGISTRO DE: ") + Periodo(f.dataInicial, f.horaInicial) + QStringLiteral(" ATÉ ") +
                  Periodo(f.dataFinal, f.horaFinal);
    else if (!f.dataInicial.isEmpty())
        periodo = QStringLiteral("REGISTRO A PARTIR DE: ") + Periodo(f.dataInicial, f.horaInicial);
    else if (!f.dataFinal.isEmpty())
        periodo = QStringLiteral("REGISTRO ATÉ: ") + Periodo(f.dataFinal, f.horaFinal);
    else
        periodo = QStringLiteral("TODOS OS REGISTRO");
    QString por = QStringLiteral("SELECIONADO POR");
    bool algum = false;
    for (auto [t, nome] : {std::pair{f.de, " DE "}, std::pair{f.para, " PARA "}, std::pair{f.assunto, " ASSUNTO "},
                           std::pair{f.mensagem, " MENSAGEM "}})
        if (!t.trimmed().isEmpty()) {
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
    Coloca(t1, 4, PelosTipos(enviadas, recebidas, "DE/PARA", "DE", "PARA"));
    Coloca(t1, 75, QStringLiteral("ASSUNTO"));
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
        for (int i = largura; i < t.size() && i < limite; i += largura)
            linha(coluna, t.mid(i, largura));
    };
    QString l1;
    Coloca(l1, 1, m.tipo.left(2));
    Coloca(l1, 4, m.dePara.left(70));
    Coloca(l1, 75, m.assunto.left(80));
    linhas << l1;
    continua(4, m.dePara, 70, static_cast<int>(m.dePara.size()));
    QString l2;
    Coloca(l2, 12, m.ocultaPara.left(125));
    Coloca(l2, 138, m.data);
    linhas << l2;
    continua(12, m.ocultaPara, 125, 250);
    if (!m.copia.trimmed().isEmpty()) {
        linha(12, m.copia.left(125), QStringLiteral("    COPIA  "));
        continua(12, m.copia, 125, 250);
    }
    if (!m.documento.trimmed().isEmpty() || !m.numero.trimmed().isEmpty())
        linha(12, QStringLiteral("DOCUMENTO: ") + m.documento + QStringLiteral(" NÚMERO: ") + m.numero);
    for (const QString* anexo : {&m.anexo1, &m.anexo2})
        if (!anexo->trimmed().isEmpty())
            linha(12, anexo->left(144), QStringLiteral("    ANEXO  "));
    linhas << QString();
    return linhas;
}

} // namespace qor::email
