/*
 * Finds and opens the help document of a function or program, and picks the default attachment
 * folder. AbreAjuda gets its path from DocumentoAjuda, which looks up first the folder and then
 * the file without regard to case; nothing found means nothing opened. DiretorioAnexo stands apart
 * and answers with an empty text wherever no folder can be given.
 */
#include "common/sessao/ModHelp.h"

#include "common/base/Textos.h"
#include "common/email/PastasAnexo.h"
#include "common/sessao/MostraErro.h"
#include "platform/Mensagens.h"
#include "platform/Processos.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace qor {

namespace {

// The entry of a folder whose name matches without regard to case (an exact match first).
QString EntradaSemCaixa(const QDir& pasta, const QString& nome, QDir::Filters filtro)
{
    // This test ignores filtro, so an entry of the exact name but the wrong kind can come back;
    // DocumentoAjuda therefore checks isDir and isFile itself.
    if (QFileInfo(pasta.filePath(nome)).exists())
        return pasta.filePath(nome);
    // Sorted by name, so that of two entries differing only in case the same one wins at each
    // call.
    const QStringList entradas = pasta.entryList(filtro | QDir::Hidden, QDir::Name);
    for (const QString& e : entradas)
        if (e.compare(nome, Qt::CaseInsensitive) == 0)
            return pasta.filePath(e);
    return QString();
}

} // namespace

QString DocumentoAjuda(const QString& pastaPrograma, const QString& nome)
{
    const QString n = nome.trimmed();
    // A name is a code or a program name: nothing that leaves the help folder.
    if (n.isEmpty() || n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\')) || n.startsWith(QLatin1Char('.')))
        return QString();
    const QString pastaAjuda = EntradaSemCaixa(QDir(pastaPrograma), u"HELP"_s, QDir::Dirs | QDir::NoDotAndDotDot);
    if (pastaAjuda.isEmpty() || !QFileInfo(pastaAjuda).isDir())
        return QString();
    const QDir pasta(pastaAjuda);
    // With 1321.txt and 1321.pdf in the folder, .TXT is tried first and 1321.txt is returned.
    for (const char* ext : {".DOC", ".TXT", ".PDF", ".CHM"}) {
        const QString doc = EntradaSemCaixa(pasta, n + QLatin1String(ext), QDir::Files);
        if (!doc.isEmpty() && QFileInfo(doc).isFile())
            return doc;
    }
    return QString();
}

void AbreAjuda(const Contexto& c, const QString& nome)
{
    const QString doc = DocumentoAjuda(c.pastaPrograma, nome);
    if (doc.isEmpty())
        return;
    if (!plat::AbreDocumento(doc))
        MostraErro(c, plat::Erro(plat::ErroArquivo, u"Não foi possível abrir o documento "_s + doc,
                                 u"Ajuda"_s),
                   u"Erro na Instalação do Aplicativo"_s);
}

QString DiretorioAnexo(const Contexto& c, const QString& opcao)
{
    try {
        const std::optional<PastasAnexo> p = LePastasAnexo(c);
        if (!p) {
            plat::MsgBox(u"Verifique os parâmetros de anexos de Email. Corrija e tente novamente."_s,
                         plat::Botoes::Ok, plat::Icone::Exclamacao);
            return QString();
        }
        if (p->email.trimmed().isEmpty() && p->anexo.trimmed().isEmpty())
            return QString();
        // One of the two may still be blank here; asking for that one gives an empty text, without
        // a warning.
        return (opcao == QLatin1String("1") ? p->email : p->anexo).trimmed();
    } catch (const plat::Erro& e) {
        if (e.numero() != plat::ErroSemRegistroAtual)
            MostraErro(c, e);
        return QString();
    }
}

} // namespace qor
