/*
 * Writes a connection file by building the whole text in memory, then passing it through a
 * temporary file that replaces the old one only at the commit.
 */
#include "common/base/ArquivoConexao.h"

#include "common/base/Embaralha.h"
#include "platform/Erro.h"

#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace qor {

void GravaArquivoConexao(const QString& caminho, const QString& servidor, const QString& conexao,
                         const QString& separador, const QString& origem)
{
    const auto linha = [](const QString& chave, const QString& valor) -> QString {
        return chave + QLatin1Char('=') + EmbaralhaTexto(valor, int(valor.size()), 1) + u"\r\n"_s;
    };
    const QString texto = linha(u"Servidor de Dados SQL"_s, servidor) +
                          linha(u"String de Conexão"_s, conexao) +
                          linha(u"Separador Decimal"_s, separador);
    QFileDevice::Permissions modo = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The owner-only mode is intersected with the existing file's: 0644 gives 0600, while 0400
    // stays 0400.
    if (QFileInfo::exists(caminho))
        modo &= QFile::permissions(caminho);
    QSaveFile f(caminho);
    // The chain stops at its first failure, so a mode that cannot be set means nothing is written
    // or committed.
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(modo) || f.write(texto.toLatin1()) < 0 || !f.commit())
        throw plat::Erro(75, u"Não foi possível gravar "_s + caminho + u": "_s + f.errorString(),
                         origem);
}

} // namespace qor
