#include "common/base/Falha.h"

namespace qor {

QString TextoErro(const QString& formAtual, const plat::Erro& erro, const QString& contexto)
{
    QString t = QStringLiteral("Error #  ") + QString::number(erro.numero()) + QLatin1Char('\r') +
                QStringLiteral("    ") + erro.descricao() + QLatin1Char('\r') + QStringLiteral("    (Origem : ") +
                erro.origem() + QStringLiteral(")\r") + QStringLiteral("  (Programa : ") + formAtual +
                QStringLiteral(")\r");
    if (!contexto.trimmed().isEmpty())
        t += QStringLiteral("  ") + contexto + QStringLiteral(" \r");
    return t;
}

} // namespace qor
