#include "mps/previsao/CamposPrevisao.h"

#include "common/formas/frmBuscaItem.h"
#include "common/quadro/FormConsulta.h"
#include "mps/previsao/PrevisaoVendas.h"

namespace qor::previsao {

QVector<FiltroConsulta> FaixaDeProdutos(const QString& rotulo, const QString& dica, const QString& mensagem,
                                        std::function<QString(Contexto&)> lista)
{
    return FaixaDeCodigos({kProdutoInicial, kProdutoFinal, rotulo, kLargProduto, dica.arg(QStringLiteral("inicial")),
                           dica.arg(QStringLiteral("final")), mensagem, false,
                           Fonte::lista(QStringLiteral("Selecione um Produto"), std::move(lista)),
                           Fonte::propria([](FormConsulta& f, QLineEdit*) {
                               f.ctx().gTituloConsulta = QStringLiteral("Selecione um Produto");
                               AbreBuscaItem(f.ctx(), &f, false, {{ParMSV, 0}});
                           })});
}

} // namespace qor::previsao
