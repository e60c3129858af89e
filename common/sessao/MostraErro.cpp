#include "common/sessao/MostraErro.h"

#include "platform/Mensagens.h"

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

QString MostraErro(const Contexto& c, const plat::Erro& erro, const QString& contexto)
{
    const QString t = TextoErro(c.gFormAtual, erro, contexto);
    plat::MsgBox(t, plat::Botoes::Ok, plat::Icone::Nenhum);
    return t;
}

} // namespace qor
