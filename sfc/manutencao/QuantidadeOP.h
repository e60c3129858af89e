#pragma once
// The change of the quantity of an open production order (not released, not ended, not closed)
// with the required quantity of its allocations, and the product's lot sizes its checks warn by.

#include "common/base/Contexto.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace qor::ManutencaoOP {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgOPEfetivada = u"Ordem de Produção efetivada, não permite alteração."_s;
inline const QString kMsgOPEmBranco = u"Ordem de Produção inválida. Não pode estar em branco"_s;
inline const QString kMsgQtdInvalida = u"Quantidade inválida. Verifique e corrija"_s;
inline const QString kMsgQtdIgual = u"Quantidade informada igual a existente. Verifique e corrija"_s;
inline const QString kMsgQtdMenorEconomico = u"Quantidade informada menor que Lote Econômico."_s;
inline const QString kMsgQtdMaiorMaximo = u"Quantidade informada maior que Lote Máximo."_s;
inline const QString kMsgQtdNaoMultipla = u"Quantidade requisitada não é multipla do item."_s;

// The product's economic batch, maximum batch and order multiple (0 without a stock-parameter row).
struct LotesProduto {
    double economico = 0, maximo = 0, multiplo = 0;
};

// The lot sizes when the order is open; none when it is released, ended, closed or gone.
std::optional<LotesProduto> LeOrdemAberta(Contexto& c, const QString& op, const QString& produto);

// Why a new quantity is refused (empty: accepted) and the warnings it draws, in order.
struct ConferenciaQuantidade {
    QString recusa;
    QStringList avisos;
};
ConferenciaQuantidade ConfereQuantidade(std::optional<double> nova, double atual, const LotesProduto& lotes);

// Sets the order's quantity and the required quantity of each allocation whose line the
// structure of the order's product and revision holds (component, its revision and the
// assembly sequence): quantity per unit x the new quantity, three decimals; an allocation
// without such a structure row keeps its quantity. One transaction, and only while the order is
// still open: false (nothing written) when it no longer is. Database errors go up.
bool AlteraQuantidadeOP(Contexto& c, const QString& op, double quantidade);

} // namespace qor::ManutencaoOP
