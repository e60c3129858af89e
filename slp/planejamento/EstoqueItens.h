#pragma once
// The stock figures of items that the sales-order planning shows beside each instalment, as the
// virtual stock by date (VIEWMPSESTQVITS) gives them:
//   inicial    the balance brought forward into the item's first date (null counts as 0)
//   disponivel the available stock summed over the item's dates
//   virtual    the final balance of the item's last date
// An item without rows in the view has all three at 0. The virtual stock shows in red when
// the balance brought forward is below zero, whatever the final balance.
//
// Cost: one statement for every item of a set: the item's movements of the virtual stock summed
// per item; never one statement per item or per row. Named by their codes, a few thousand items
// are read through each source's item index (the scale-100 plant, 1,250 items: 0.13 s on SQLite
// against 0.8 s); a set given as a statement makes both engines work out the whole view (0.6 s
// on SQLite, whatever the number of items), which pays beyond kItensPorLista codes.
#include "common/base/Contexto.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace qor::slp {

struct FigurasEstoque {
    double inicial = 0, disponivel = 0, virtual_ = 0;
    bool virtualEmVermelho() const { return inicial < 0; }
};

// The figures of the items `itens` lists (a statement whose first column is COD_ITEM): COD_ITEM,
// SALDO_INICIAL, DISPONIVEL, SALDO_FINAL, one row per item that has rows in the view.
QString SqlFigurasEstoque(const Contexto& c, const QString& itens);
// The same for the items named by their codes (written into the statement).
QString SqlFigurasEstoque(const Contexto& c, const QStringList& itens);
// The codes a list may name before the whole view costs less.
constexpr qsizetype kItensPorLista = 6000;

// The same reads, by item code as stored (16 characters, padded).
QHash<QString, FigurasEstoque> LeFigurasEstoque(Contexto& c, const QString& itens);
QHash<QString, FigurasEstoque> LeFigurasEstoque(Contexto& c, const QStringList& itens);

} // namespace qor::slp
