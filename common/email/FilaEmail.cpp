#include "common/email/FilaEmail.h"

#include "common/base/Sql.h"
#include "common/base/TextoOps.h"
#include "common/base/Datas.h"
#include "common/base/Textos.h"
#include "common/email/ConsultaEmail.h"
#include "common/email/PastasAnexo.h"
#include "platform/Db.h"
#include "platform/Erro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

QString PastaAnexos(const Contexto& c, int opcao)
{
    try {
        const std::optional<PastasAnexo> p = LePastasAnexo(c);
        return p ? (opcao == 1 ? p->email : p->anexo).trimmed() : QString();
    } catch (const plat::Erro&) {
        return QString();
    }
}

AnexoConferido ConfereAnexo(const Contexto& c, const QString& texto, int opcao)
{
    AnexoConferido r;
    const QString digitado = CaminhoAnexo(texto);
    if (digitado.isEmpty())
        return r;
    const auto recusa = [&](const QString& motivo, const QString& caminho) {
        r.recusa = motivo + QDir::toNativeSeparators(caminho) + QStringLiteral(". Verifique e corrija");
        return r;
    };
    QString pasta;
    QString caminho = QDir::fromNativeSeparators(digitado);
    if (QDir::isRelativePath(caminho)) {
        pasta = PastaAnexos(c, opcao);
        if (pasta.isEmpty())
            return recusa(QStringLiteral("Anexo sem caminho completo e sem pasta de anexos: "), digitado);
        caminho = QDir(QDir::fromNativeSeparators(pasta)).absoluteFilePath(caminho);
    }
    const QFileInfo arquivo(caminho);
    if (!arquivo.exists())
        return recusa(QStringLiteral("Anexo não encontrado: "), digitado);
    if (!arquivo.isFile())
        return recusa(QStringLiteral("Anexo não é um arquivo: "), digitado);
    const QString canonico = arquivo.canonicalFilePath();
    if (!pasta.isEmpty()) {
        const QString dentro = QFileInfo(QDir::fromNativeSeparators(pasta)).canonicalFilePath() + QLatin1Char('/');
        if (dentro.size() == 1 || !canonico.startsWith(dentro))
            return recusa(QStringLiteral("Anexo fora da pasta de anexos: "), digitado);
    }
    if (QFile f(canonico); !f.open(QIODevice::ReadOnly))
        return recusa(QStringLiteral("Anexo sem permissão de leitura: "), digitado);
    const QString guardado = QLatin1Char('"') + QDir::toNativeSeparators(canonico) + QLatin1Char('"');
    // The row holds the path whole and as it is, or the sending program would look for another file.
    if (guardado.size() > kLargAnexo)
        return recusa(QStringLiteral("Caminho do anexo com mais de %1 caracteres: ").arg(kLargAnexo - 2), canonico);
    if (guardado.contains(QLatin1Char('\'')))
        return recusa(QStringLiteral("Caminho do anexo com apóstrofo: "), canonico);
    r.guardado = guardado;
    return r;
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
