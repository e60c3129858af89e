/*
 * Supplies the setup-time grid with its columns, and with the cell texts and the record of one
 * row. Cells meet their columns by position, while the record's values are found by key.
 */
#include "sfc/tabelas/GradePreparo.h"

#include "common/base/TextoOps.h"

namespace qor::sfc {

QVector<ColunaTabela> ColunasPreparo()
{
    const QString descricao = u"Descrição"_s;
    return {ColunaTabela::texto(kTextoPreparoProdutoAnt), ColunaTabela::texto(descricao),
            ColunaTabela{u"Tempo de Prep."_s, AlinDireita, ColunaTabela::Ordem::PeloValor, kPreparoPreparacao, {}},
            ColunaTabela::texto(kTextoPreparoProduto), ColunaTabela::texto(descricao),
            ColunaTabela::texto(kTextoPreparoQualificacao)};
}

QStringList CelulasPreparo(const LinhaGradePreparo& l)
{
    // Same order as ColunasPreparo and the cPreparo enum; moving a column means changing all
    // three.
    return {l.tempo.produtoAnt, l.descricaoAnt, NumeroTela(l.tempo.preparacao, 2), l.tempo.produto, l.descricaoProduto,
            l.descricaoQualificacao};
}

Registro RegistroPreparo(const LinhaGradePreparo& l)
{
    Registro r;
    r.define(kPreparoProdutoAnt, l.tempo.produtoAnt);
    r.define(kPreparoDescricaoAnt, l.descricaoAnt);
    r.define(kPreparoPreparacao, l.tempo.preparacao);
    r.define(kPreparoProduto, l.tempo.produto);
    r.define(kPreparoDescricaoProduto, l.descricaoProduto);
    r.define(kPreparoQualificacao, l.tempo.qualificacao);
    r.define(kPreparoDescricaoQualificacao, l.descricaoQualificacao);
    return r;
}

} // namespace qor::sfc
