#pragma once
// The projection of one product's balance, date by date up to a limit date, under the demand
// of the master plan, its stock, purchases, planned production and reservations, with the first
// future date on which the balance turns negative. The rows are those of the view
// VIEWMPSDEMDVITS, read from its movements (VIEWMPSDEMDMOV) summed per date in one statement
// with the carried balance added up here: the view's per-date correlated sums take seconds for
// a busy product on SQLite, the grouped read milliseconds.
//
// Nothing here opens a window.

#include "common/base/Contexto.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace qor::DemandaProduto {

struct LinhaDemanda {
    QString data; // "YYYYMMDD" as the movements hold it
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

// The projection: the product's (padded to 16) movements summed per date up to `limite`
// ("YYYYMMDD"), one statement. A row's carried balance is the final balance of the date
// before (0 on the product's first date) and its final balance the carried one plus its
// movements (the demand negative); a null movement counts 0.
// Only a valid date after the server's day can be the shortage; today and the past never are.
Projecao Projeta(Contexto& c, const QString& produto, const QString& limite);

// The product's lot rules on a shortage: up to the economic lot, then up to a whole multiple,
// then down to the maximum lot (a rule of 0 does not apply).
double AplicaLotes(double falta, double economico, double multiplo, double maximo);

// The passes of the exploded generation from the projection (its "Gera OP Explodida").
inline constexpr int kMaximoPassos = 30;

struct PassosGeracao {
    int passos = 0;
    QStringList ordens;     // every order made, in the order made
    QString dataEmFalta;    // "YYYYMMDD" of a future shortage the passes left (empty: none)
    bool interrompida = false; // a pass failed (recorded) or made no order
};

// While the projection up to `limite` shows a future shortage: one exploded run of GeraOPs for
// the product (its product row "P", every work row an order, no planner filter, the lock
// program of the analysis, a log stamp per pass) sized by the lot rules on the shortage and due
// on its date, then the projection again. The passes stop when no future shortage remains,
// after a failed pass, when a pass neither moved the first shortage later nor made it smaller
// (an order whose need date falls after the shortage would otherwise repeat forever), or after
// kMaximoPassos; dataEmFalta then tells the date still short. Nothing is written without a
// shortage.
struct PedidoPassos {
    QString produto, revisao, aplicacao, limite;
    double economico = 0, multiplo = 0, maximo = 0;
    bool lotes = false;
};
PassosGeracao GeraAteCobrir(Contexto& c, const PedidoPassos& p);

} // namespace qor::DemandaProduto
