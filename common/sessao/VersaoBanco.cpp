/*
 * Compares the schema version of the open database with the one this program uses and refuses any
 * difference. VersaoBancoAceita reads both numbers, and MensagemVersaoBanco decides by its text:
 * empty means accepted.
 */
#include "common/sessao/VersaoBanco.h"

#include "common/sessao/MostraErro.h"
#include "platform/Mensagens.h"
#include "schema/Esquema.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace qor {

QString MensagemVersaoBanco(int banco, int programa, const QString& arquivoConexao)
{
    if (banco == programa)
        return QString();
    const QString inicio = u"O banco de dados da conexão %1 está na versão %2"_s.arg(arquivoConexao).arg(banco);
    // Database 12 and program 14: the text names the upgrade command. Database 14 and program 12:
    // no command, the newer programs are needed.
    if (banco < programa)
        return inicio + u" e este programa usa a versão %1. Atualize o banco com o comando\n\n"
                                       "qoratualiza %2\n\n(na pasta dos programas) e entre novamente."_s
                            .arg(programa)
                            .arg(arquivoConexao);
    return inicio + u", mais nova que a versão %1 deste programa. Use os programas da versão do banco."_s
                        .arg(programa);
}

bool VersaoBancoAceita(Contexto& c)
{
    int banco = 0;
    try {
        banco = esquema::versaoBanco(c.bd());
    } catch (const plat::Erro& e) {
        // A version that cannot be read counts as refused.
        MostraErro(c, e, u"Erro na abertura do banco de dados"_s);
        return false;
    }
    const QString msg =
        MensagemVersaoBanco(banco, esquema::versaoEsquema(), QFileInfo(c.gArquivoConexao.trimmed()).fileName());
    if (msg.isEmpty())
        return true;
    plat::MsgBox(msg, plat::Botoes::Ok, plat::Icone::Critico);
    return false;
}

} // namespace qor
