#pragma once
// What the forecast's query screens share: the names of their range boxes, and the product
// range with its look-ups (F2 a pick list of products, F3 the item search of any unit with
// "Com MSV" ticked).

#include "common/quadro/DefinicaoConsulta.h"

#include <functional>

namespace qor::previsao {

using namespace Qt::Literals::StringLiterals;

inline const QString kEntregaInicial = u"txtEntregaInicial"_s;
inline const QString kEntregaFinal = u"txtEntregaFinal"_s;
inline const QString kProdutoInicial = u"txtProdutoInicial"_s;
inline const QString kProdutoFinal = u"txtProdutoFinal"_s;

// dica: the boxes' hint with "%1" for "inicial" and "final"; lista: the statement of the F2
// pick list (CODIGO, NOME).
QVector<FiltroConsulta> FaixaDeProdutos(const QString& rotulo, const QString& dica, const QString& mensagem,
                                        std::function<QString(Contexto&)> lista);

} // namespace qor::previsao
