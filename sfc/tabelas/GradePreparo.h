#pragma once
// The grid of the setup-time screen (frmMovSFCSes): the values each grid row keeps in its
// record, the columns the grid shows of them (and the captions a field's label shares with its
// column), and a grid row made from a setup time.

#include "common/quadro/FormTabela.h"
#include "sfc/tabelas/TemposPreparo.h"

namespace qor::sfc {

using namespace Qt::Literals::StringLiterals;

// The values each grid row keeps in its record (the double-click reads them).
inline const QString kPreparoProdutoAnt = u"ProdutoAnt"_s;
inline const QString kPreparoDescricaoAnt = u"DescricaoAnt"_s;
inline const QString kPreparoPreparacao = u"Preparacao"_s;
inline const QString kPreparoProduto = u"Produto"_s;
inline const QString kPreparoDescricaoProduto = u"DescricaoProduto"_s;
inline const QString kPreparoQualificacao = u"Qualificacao"_s;
inline const QString kPreparoDescricaoQualificacao = u"DescricaoQualificacao"_s;

// The captions a field's label and its grid column share.
inline const QString kTextoPreparoProduto = u"Produto"_s;
inline const QString kTextoPreparoProdutoAnt = u"Produto Anterior"_s;
inline const QString kTextoPreparoQualificacao = u"Qualificação"_s;

// The grid's columns: the previous product and its description, the setup time (sorted by its
// value), the product and its description, the qualification's description (the elastic
// column; the two descriptions give way).
QVector<ColunaTabela> ColunasPreparo();
enum { cPreparoProdutoAnt, cPreparoDescricaoAnt, cPreparoTempo, cPreparoProduto, cPreparoDescricaoProduto,
       cPreparoDescricaoQualificacao };

// A grid row: the cells it shows, and its record (the qualification's code is in the record
// only; the grid shows its description).
QStringList CelulasPreparo(const LinhaGradePreparo& l);
Registro RegistroPreparo(const LinhaGradePreparo& l);

} // namespace qor::sfc
