#include "common/base/ArquivoConexao.h"

#include "common/base/Embaralha.h"
#include "platform/Erro.h"

#include <QFileInfo>
#include <QSaveFile>

namespace qor {

void GravaArquivoConexao(const QString& caminho, const QString& servidor, const QString& conexao,
                         const QString& separador, const QString& origem)
{
    const auto linha = [](const QString& chave, const QString& valor) -> QString {
        return chave + QLatin1Char('=') + EmbaralhaTexto(valor, int(valor.size()), 1) + QStringLiteral("\r\n");
    };
    const QString texto = linha(QStringLiteral("Servidor de Dados SQL"), servidor) +
                          linha(QStringLiteral("String de Conexão"), conexao) +
                          linha(QStringLiteral("Separador Decimal"), separador);
    QFileDevice::Permissions modo = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (QFileInfo::exists(caminho))
        modo &= QFile::permissions(caminho);
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(modo) || f.write(texto.toLatin1()) < 0 || !f.commit())
        throw plat::Erro(75, QStringLiteral("Não foi possível gravar ") + caminho + QStringLiteral(": ") + f.errorString(),
                         origem);
}

} // namespace qor
