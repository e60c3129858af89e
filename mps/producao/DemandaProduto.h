#pragma once
// The projection of one product's balance, date by date up to a limit date, under the demand
// of the master plan, its stock, purchases, planned production and reservations (the view
// VIEWMPSDEMDVITS), with the first future date on which the balance turns negative.
//
// Nothing here opens a window.

#include "common/base/Contexto.h"

#include <QString>
#include <QVector>

namespace qor::DemandaProduto {

struct LinhaDemanda {
    QString data; // "YYYYMMDD" as the view holds it
    double anterior = 0, pmv = 0, disponivel = 0, compras = 0, producao = 0, reserva = 0, final = 0;
};

struct Projecao {
    QVector<LinhaDemanda> linhas;
    // The carried balance of the first row, the sums of the five movements and, as the final
    // balance, the opening plus the last row's final balance.
    LinhaDemanda total;
    int falta = -1;          // the row of the first future shortage (-1: none)
    double quantidadeFalta = 0; // its negative final balance, as a positive quantity
    QString dataFalta() const { return falta >= 0 ? linhas[falta].data : QString(); }
};

// The view's rows of the product (padded to 16) up to `limite` ("YYYYMMDD"), by date: DATA,
// SALDO_ANTERIOR, DEMANDAPMV, DISPONIVEL, COMPRAS, PROD_PREV, RESERVA_OP.
QString SqlProjecao(const Contexto& c, const QString& produto, const QString& limite);

// The projection (one statement). A carried balance or a movement the view leaves null counts 0,
// so a row's final balance is its carried balance plus its movements (the demand negative).
// Only a valid date after the server's day can be the shortage; today and the past never are.
Projecao Projeta(Contexto& c, const QString& produto, const QString& limite);

} // namespace qor::DemandaProduto
