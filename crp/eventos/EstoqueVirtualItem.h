#pragma once
// The virtual stock of one item date by date (the virtual-stock form of the MRP and sales
// programs): for each date of VIEWMPSESTQVITS the balance brought forward, the available
// stock, receipts, purchases, planned production, production reservations and sales of the
// date, and the final balance the database computes from them (a null balance brought forward
// counts as zero). The view has no company or unit condition.
//
// The TOTAL: the six movements summed, the final balance of the last date, and as balance
// brought forward the first date's (the balance the period starts from).
//
// Cost: one statement; the view computes each column only for the item's dates.

#include "common/base/Contexto.h"

#include <QString>
#include <QVector>

namespace qor::crp {

struct DiaEstoqueVirtual {
    QString data; // "YYYYMMDD"
    double anterior = 0, disponivel = 0, recebimento = 0, compras = 0, producao = 0, reserva = 0, vendas = 0, final = 0;
};

// The statement for the item (padded to 16), ordered by date.
QString SqlEstoqueVirtualItem(const Contexto& c, const QString& item);
QVector<DiaEstoqueVirtual> LeEstoqueVirtualItem(Contexto& c, const QString& item);
// The TOTAL row of the dates (none: all zero).
DiaEstoqueVirtual TotalEstoqueVirtual(const QVector<DiaEstoqueVirtual>& dias);

} // namespace qor::crp
