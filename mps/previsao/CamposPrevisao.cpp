/*
 * Builds the product range of the forecast screens from the general code range, adding the two
 * look-ups and a hint for each box.
 */
#include "mps/previsao/CamposPrevisao.h"

#include "common/formas/frmBuscaItem.h"
#include "common/quadro/FormConsulta.h"
#include "mps/previsao/PrevisaoVendas.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::previsao {

QVector<FiltroConsulta> FaixaDeProdutos(const QString& rotulo, const QString& dica, const QString& mensagem,
                                        std::function<QString(Contexto&)> lista)
{
    // Each arg call returns a new string, so the "%1" in dica is still there for the second box.
    return FaixaDeCodigos({kProdutoInicial, kProdutoFinal, rotulo, kLargProduto, dica.arg(u"inicial"_s),
                           dica.arg(u"final"_s), mensagem, false,
                           Fonte::lista(u"Selecione um Produto"_s, std::move(lista)),
                           Fonte::propria([](FormConsulta& f, QLineEdit*) {
                               // The title lives in the shared context and is set before the
                               // search opens.
                               f.ctx().gTituloConsulta = u"Selecione um Produto"_s;
                               AbreBuscaItem(f.ctx(), &f, false, {{ParMSV, 0}});
                           })});
}

} // namespace qor::previsao
