/*
 * Checks attachments, finds the sender and writes a message to the queue as one INSERT. An
 * attachment text has to pass ConfereAnexo first, whose guardado is the form the row stores,
 * because SqlEnfileiraEmail checks nothing itself. LeRemetente supplies the sender's name and
 * address, and ListaComRemetente can add that address to a copy list. EnfileiraEmail then takes
 * the server's time, builds the statement and commits it.
 */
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

using namespace Qt::Literals::StringLiterals;

namespace qor::email {

QString SqlEnfileiraEmail(const Contexto& c, const MensagemEmail& m, const QString& queuedEm)
{
    // Copies, because m is const and only this database type needs the backslashes doubled in the
    // literal: C:\a\b is written C:\\a\\b there and goes unchanged to the others.
    QString anexo1 = m.anexo1, anexo2 = m.anexo2;
    if (c.gTipoBanco.trimmed().compare(QLatin1String("SYBASEANY"), Qt::CaseInsensitive) == 0) {
        anexo1.replace(QLatin1Char('\\'), u"\\\\"_s);
        anexo2.replace(QLatin1Char('\\'), u"\\\\"_s);
    }
    // The values go by position, blind copy before copy, so a column moved in the list must move
    // among the values too.
    return u"INSERT INTO GRLAEVML( DE, DENOME, PARA, PARANOME, DATAENVIO, COPIAESC, COPIA, ASSUNTO, "
                          "MENSAGEM, ANEXO1, ANEXO2, DOCUMENTO, NUMERO, DATAEFE ) VALUES ( "_s +
           SqlTexto(m.de, kLargDe) + u", "_s + SqlTexto(SemBrancosFim(m.deNome), kLargDeNome) +
           u", "_s + SqlTexto(m.para, kLargLista) + u", "_s +
           SqlTexto(m.paraNome, kLargParaNome) + u", "_s + SqlDataHora(c, queuedEm) + u", "_s +
           SqlTexto(m.copiaOculta, kLargLista) + u", "_s + SqlTexto(m.copia, kLargLista) +
           u", "_s + SqlTexto(m.assunto, kLargAssunto) + u", "_s +
           SqlTextoComQuebras(m.mensagem, kLargMensagem) + u", "_s + SqlTexto(anexo1, kLargAnexo) +
           u", "_s + SqlTexto(anexo2, kLargAnexo) + u", "_s +
           SqlTexto(m.documento, kLargDocumento) + u", "_s + SqlTexto(m.numero, kLargNumero) +
           u", NULL )"_s;
}

void EnfileiraEmail(Contexto& c, const MensagemEmail& m)
{
    // 05/03/2024 14:07:39 becomes "05032024140700".
    const QString agora = DataServidor(c).toString(u"ddMMyyyyHHmm"_s) + u"00"_s;
    plat::Transacao t(c.bd());
    c.bd().executa(SqlEnfileiraEmail(c, m, agora));
    t.confirma();
}

QString PastaAnexos(const Contexto& c, int opcao)
{
    // An option other than 1 takes the second folder. A read error counts as no folder, so
    // ConfereAnexo refuses a relative path instead of throwing.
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
    // A blank text leaves both fields empty, which means accepted without an attachment.
    if (digitado.isEmpty())
        return r;
    const auto recusa = [&](const QString& motivo, const QString& caminho) {
        r.recusa = motivo + QDir::toNativeSeparators(caminho) + u". Verifique e corrija"_s;
        return r;
    };
    QString pasta;
    QString caminho = QDir::fromNativeSeparators(digitado);
    if (QDir::isRelativePath(caminho)) {
        pasta = PastaAnexos(c, opcao);
        if (pasta.isEmpty())
            return recusa(u"Anexo sem caminho completo e sem pasta de anexos: "_s, digitado);
        caminho = QDir(QDir::fromNativeSeparators(pasta)).absoluteFilePath(caminho);
    }
    const QFileInfo arquivo(caminho);
    if (!arquivo.exists())
        return recusa(u"Anexo não encontrado: "_s, digitado);
    if (!arquivo.isFile())
        return recusa(u"Anexo não é um arquivo: "_s, digitado);
    const QString canonico = arquivo.canonicalFilePath();
    // Only a relative path sets pasta. The canonical path has links and ".." resolved, so
    // "../x.pdf" is refused here. The added slash keeps /anexos2 from passing as /anexos, and a
    // folder that does not exist leaves just "/", one character, which is refused too.
    if (!pasta.isEmpty()) {
        const QString dentro = QFileInfo(QDir::fromNativeSeparators(pasta)).canonicalFilePath() + QLatin1Char('/');
        if (dentro.size() == 1 || !canonico.startsWith(dentro))
            return recusa(u"Anexo fora da pasta de anexos: "_s, digitado);
    }
    if (QFile f(canonico); !f.open(QIODevice::ReadOnly))
        return recusa(u"Anexo sem permissão de leitura: "_s, digitado);
    // The quotes count towards the width: a path of 148 characters fills the 150, one of 149 is
    // refused.
    const QString guardado = QLatin1Char('"') + QDir::toNativeSeparators(canonico) + QLatin1Char('"');
    // The row holds the path whole and as it is, or the sending program would look for another file.
    if (guardado.size() > kLargAnexo)
        return recusa(u"Caminho do anexo com mais de %1 caracteres: "_s.arg(kLargAnexo - 2), canonico);
    if (guardado.contains(QLatin1Char('\'')))
        return recusa(u"Caminho do anexo com apóstrofo: "_s, canonico);
    r.guardado = guardado;
    return r;
}

Remetente LeRemetente(Contexto& c)
{
    Remetente r;
    auto rs = c.bd().consulta(u"SELECT AMATR_NOME, AMATR_EMAIL FROM GRLAMATR WHERE AMATR_MATRICULA = "_s +
                              SqlTexto(c.gMatricula, 15) + u" ORDER BY AMATR_MATRICULA "_s);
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
    // A blank list gives the sender alone, without a leading ";"; "A;B" and C give "A;B;C".
    return lista.isEmpty() ? remetente.trimmed() : lista + QLatin1Char(';') + remetente.trimmed();
}

} // namespace qor::email
