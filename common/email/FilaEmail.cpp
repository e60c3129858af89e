#include "common/email/FilaEmail.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/modAuxiliar.h"
#include "platform/Db.h"

namespace qor::email {

QString SqlEnfileiraEmail(const Contexto& c, const MensagemEmail& m, const QString& queuedEm)
{
    QString anexo1 = m.anexo1, anexo2 = m.anexo2;
    if (c.gTipoBanco.trimmed().compare(QLatin1String("SYBASEANY"), Qt::CaseInsensitive) == 0) {
        anexo1.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        anexo2.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    }
    return QStringLiteral("INSERT INTO GRLAEVML( DE, DENOME, PARA, PARANOME, DATAENVIO, COPIAESC, COPIA, ASSUNTO, "
                          "MENSAGEM, ANEXO1, ANEXO2, DOCUMENTO, NUMERO, DATAEFE ) VALUES ( ") +
           SqlTexto(m.de, kLargDe) + QStringLiteral(", ") + SqlTexto(SemBrancosFim(m.deNome), kLargDeNome) +
           QStringLiteral(", ") + SqlTexto(m.para, kLargLista) + QStringLiteral(", ") +
           SqlTexto(m.paraNome, kLargParaNome) + QStringLiteral(", ") + SqlDataHora(c, queuedEm) + QStringLiteral(", ") +
           SqlTexto(m.copiaOculta, kLargLista) + QStringLiteral(", ") + SqlTexto(m.copia, kLargLista) +
           QStringLiteral(", ") + SqlTexto(m.assunto, kLargAssunto) + QStringLiteral(", ") +
           SqlTextoComQuebras(m.mensagem, kLargMensagem) + QStringLiteral(", ") + SqlTexto(anexo1, kLargAnexo) +
           QStringLiteral(", ") + SqlTexto(anexo2, kLargAnexo) + QStringLiteral(", ") +
           SqlTexto(m.documento, kLargDocumento) + QStringLiteral(", ") + SqlTexto(m.numero, kLargNumero) +
           QStringLiteral(", NULL )");
}

void EnfileiraEmail(Contexto& c, const MensagemEmail& m)
{
    const QString agora = DataServidor(c).toString(QStringLiteral("ddMMyyyyHHmm")) + QStringLiteral("00");
    plat::Transacao t(c.bd());
    c.bd().executa(SqlEnfileiraEmail(c, m, agora));
    t.confirma();
}

Remetente LeRemetente(Contexto& c)
{
    Remetente r;
    auto rs = c.bd().consulta(QStringLiteral("SELECT AMATR_NOME, AMATR_EMAIL FROM GRLAMATR WHERE AMATR_MATRICULA = ") +
                              SqlTexto(c.gMatricula, 15) + QStringLiteral(" ORDER BY AMATR_MATRICULA "));
    if (rs.eof())
        return r;
    r.cadastrado = true;
    r.nome = SemBrancosFim(rs.texto(0));
    r.email = rs.texto(1);
    return r;
}

QString ListaComRemetente(const QString& copia, const QString& remetente)
{
    const QString lista = copia.trimmed();
    return lista.isEmpty() ? remetente.trimmed() : lista + QLatin1Char(';') + remetente.trimmed();
}

} // namespace qor::email
