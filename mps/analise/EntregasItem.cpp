/*
 * Checks the key of an analysis row and includes a delivery for it. The check gathers its refusals
 * in a list instead of stopping at the first, and looks for open deliveries only when application
 * and product are both filled. The first delivery found carries the defaults and projected start
 * that a caller passes back for an inclusion.
 */
#include "mps/analise/EntregasItem.h"

#include "common/planejamento/ModEspMPS.h"

using namespace Qt::Literals::StringLiterals;

namespace qor::analise {

ChavesEntregas ConfereChavesEntregas(Contexto& c, const ItemAnalise& item)
{
    ChavesEntregas k;
    k.temAplicacao = !item.aplicacao.trimmed().isEmpty();
    k.temProduto = !item.produto.trimmed().isEmpty();
    if (k.temAplicacao) {
        k.aplicacao = ModMSV::Limpo(item.aplicacao, ModMSV::kLargAplicacao);
        k.descricaoAplicacao = ModEspMPS::DescricaoAplicacao(c, k.aplicacao);
        // Null, not empty, means unregistered: a registered application whose description is an
        // empty, non-null string passes.
        if (k.descricaoAplicacao.isNull())
            k.recusas << u"Aplicação não cadastrada. Verifique e corrija"_s;
    } else {
        k.recusas << u"Aplicação inválida. Não pode estar em branco"_s;
    }
    if (k.temProduto) {
        k.produto = ModMSV::Limpo(item.produto, ModMSV::kLargProduto);
        k.revisao = ModMSV::Limpo(item.revisao, ModMSV::kLargRevisao);
        k.descricaoProduto = ModEspMPS::DescricaoItem(c, k.produto);
        if (k.descricaoProduto.isNull())
            k.recusas << u"Produto não cadastrado. Verifique e corrija"_s;
    } else {
        k.recusas << u"Produto inválido. Não pode estar em branco"_s;
    }
    if (!k.temAplicacao || !k.temProduto) {
        k.recusas << u"Parâmetros inválidos. Não pode estar em branco"_s;
        return k;
    }
    // The bounds enclose every "YYYYMMDD" text, so no planned date is left out; the analysis
    // period in `item` plays no part here.
    const QVector<ModMSV::Entrega> abertas = ModMSV::EntregasAbertasDoPeriodo(
        c, item.aplicacao, item.produto, item.revisao, u"00000000"_s, u"99999999"_s);
    if (abertas.isEmpty())
        k.recusas << u"Não exitem entregas abertas para os parâmetros informados. Verifique e corrija"_s;
    else
        k.primeira = abertas.first();
    return k;
}

ModMSV::Resultado IncluiEntregaDoItem(Contexto& c, const ModMSV::ChaveEntrega& chave, double quantidade,
                                      const QString& prevista, const ModMSV::PadroesEntrega& padroes,
                                      const QString& inicioProjetado)
{
    // Looked up before anything is built, so a key already held returns Existente and nothing is
    // written.
    if (ModMSV::BuscaEntrega(c, chave))
        return ModMSV::Resultado::Existente;
    ModMSV::Entrega e = ModMSV::NovaEntrega(chave, quantidade, prevista, padroes);
    if (!inicioProjetado.trimmed().isEmpty())
        e.inicioProjetado = inicioProjetado;
    return ModMSV::IncluiEntrega(c, e, ModMSV::CabecalhoProprio(c));
}

} // namespace qor::analise
