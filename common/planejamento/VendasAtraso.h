#pragma once
// The overdue sales of many items in one grouped statement: what CalculaVendasAtraso
// (ModEspMPS.h) gives for each item, as rows ITEM, SALDO of the items the statement sqlItens
// selects (one column); an item without overdue sales gives no row.

#include "common/base/Contexto.h"

#include <QString>

namespace qor::ModEspMPS {

QString SqlVendasAtrasoItens(Contexto& c, const QString& chaveUnidade, const QString& sqlItens, const QString& data);

} // namespace qor::ModEspMPS
