#pragma once
// What the order list shows of one production order: its allocations with the stock of each
// allocated item, and its operation sheet. One statement each, whatever the number of rows.

#include "common/base/Contexto.h"

#include <QString>

namespace qor::ManutencaoOP {

// The order's allocations, one row per allocated item known to the item table, by item:
// COD_ITEM, UNIDMED, DESCITEM, QTD_REQ and QTD_ATEN (summed over the order's lines of the item),
// SALDO (required less issued), VALORTOTAL (the item's stock in active locations), VALORLOCAL
// (the part of it in locations blocked for use or for the MRP) and SALDO_ESTOQUE (the free stock
// left once a positive balance is served; 0 when nothing is left to issue).
QString SqlAlocacoesOP(Contexto& c, const QString& op);

// The order's operations by start date, start time and operation: Operacao, Prioridade,
// SUBCENTRO, QUALIFICACAO, DESCQUAL (the qualification's description, null when unknown), Data,
// Hora, QUANTIDADE, LOT_PRODUCAO, EXECUCAO, PREPARACAO.
QString SqlOperacoesOP(Contexto& c, const QString& op);

} // namespace qor::ManutencaoOP
