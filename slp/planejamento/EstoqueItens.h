#pragma once
// The stock figures of items from the virtual stock by date (VIEWMPSESTQVITS), as the
// sales-order planning shows them beside each instalment:
//   inicial    the balance brought forward into the item's first date (null counts as 0)
//   disponivel the available stock summed over the item's dates
//   virtual    the final balance of the item's last date
// An item without rows in the view has all three at 0. The virtual stock shows in red when
// the balance brought forward is below zero, whatever the final balance.
//
// Cost: one statement for every item of a set (the items a statement lists): per item the
// view's available column summed over its dates, and its balance brought forward read at its
// first and last dates only; never one statement per item or per row.

#include "common/base/Contexto.h"

#include <QHash>
#include <QString>

namespace qor::slp {

struct FigurasEstoque {
    double inicial = 0, disponivel = 0, virtual_ = 0;
    bool virtualEmVermelho() const { return inicial < 0; }
};

// The figures of the items `itens` lists (a statement whose first column is COD_ITEM): COD_ITEM,
// SALDO_INICIAL, DISPONIVEL, SALDO_FINAL, one row per item that has rows in the view.
QString SqlFigurasEstoque(const Contexto& c, const QString& itens);
// The same read, by item code as stored (16 characters, padded).
QHash<QString, FigurasEstoque> LeFigurasEstoque(Contexto& c, const QString& itens);

} // namespace qor::slp
