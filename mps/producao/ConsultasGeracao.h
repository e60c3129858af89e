#pragma once
// The reads of the generation form: whether an item may get production orders (and its
// planning data), its planner, an application that allows orders, a planner of the view of
// planners and buyers, the list of a run's orders, and the lot warnings of a quantity.
// Statements and checks only; the form shows the messages.

#include "common/base/Contexto.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace qor {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgMenorLoteEconomico = u"Quantidade informada menor que Lote Econômico."_s;
inline const QString kMsgMaiorLoteMaximo = u"Quantidade informada maior que Lote Máximo."_s;
inline const QString kMsgNaoMultiplo = u"Quantidade requisitada não é multipla do item."_s;

} // namespace qor

namespace qor::GeracaoOP {

inline constexpr int kLargPlanejador = 10; // APEST_PLANEJADOR

struct ItemGeracao {
    QString unidadeMedida, procedencia, revisao;
    double loteEconomico = 0, loteMaximo = 0, multiplo = 0;
    int ciclo = 0; // whole days
};

// The item's planning data when it may get production orders: cost information, a status not
// inactive, its unit row, a structure at its released revision, that revision effective, its
// procedence allowed to generate orders and its stock parameters. Empty otherwise.
std::optional<ItemGeracao> LeItemGeracao(Contexto& c, const QString& item);

// The warnings of a quantity outside the item's lot sizes, in this order: below its economic
// lot, above its maximum lot, not a multiple of its order multiple (none given: no such
// warning). The quantity stands.
QStringList AvisosDeLote(double quantidade, const ItemGeracao& item);

// The item's own planner (blank-trimmed; empty when it has no stock parameters).
QString PlanejadorDoItem(Contexto& c, const QString& item);
// The short name of a planner; empty when the code is no planner.
std::optional<QString> NomePlanejador(Contexto& c, const QString& planejador);
// Whether some item of the company and unit has this planner.
bool PlanejadorTemItens(Contexto& c, const QString& planejador);
// The pick list of planners (CODIGO, NOME).
QString SqlPlanejadores();

// The description of an open application that allows production orders in the company and
// unit; empty when there is none.
std::optional<QString> AplicacaoPermiteOP(Contexto& c, const QString& aplicacao);

// The orders of the user's run that started with primeiraOP, by number (OP, COD_ITEM, DATA_INI,
// HORA_INI, DATA_NEC, QTD_FABRICAR, REVISAO, APLICACAO).
QString SqlOPsGeradas(const Contexto& c, const QString& primeiraOP);

} // namespace qor::GeracaoOP
