#pragma once
// The order generation run for one product, without form state, shared by the generation form
// of the order list (program code QORPMPSOP) and that of the demand analysis (QORPMPSOP1).
//
// One order for the product, or (exploded) one for the product and for every manufactured
// component level by level (levels processed in numeric order). A component's order is sized by
// the latest allocation of it among THIS run's orders and is due the production day on or after
// the day before that order's start; a component without one takes the quantity typed and the
// need date of the order made before it. The run's orders are numbered in the step that takes the
// "OPS" counter lock (the counter advances before the inserts, gaps allowed), after the run is
// recorded with its work rows (so its product is in use while it waits for the lock); the orders are
// written whole a unit at a time (records: a unit's orders in one transaction, a unit of several that fails
// written again one order per transaction), the unit's quality lots with its rows, their lot
// locks taken in the unit's transaction (when that cannot be, the unit without them and its lots
// order by order, waiting when another user holds a lock); the locks released at the end (with
// the last unit's rows when it gives the last work row its order and its lots are written with
// it). A failure ends the run: the orders made
// stay, their log rows are stamped and kept, only the rows without an order are deleted, and the
// failure is recorded in c.falhas (the screen shows it). The log rows (GERAOPMPS) link each order
// to the run's first order; a row is stamped with the run's date when its order is written, so
// the product counts as in use by the run (ProdutoEmUsoPorOutro) until its last order is written.

#include "common/base/Contexto.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace qor::GeracaoOP {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgProdutoEmUso = u"Produto em uso na geração de OP por outro usuário"_s;

struct PedidoGeracao {
    QString produto;     // 16
    QString revisao;     // the released revision
    QString aplicacao;   // 15
    double quantidade = 0;
    QString necessidade; // "YYYYMMDD"
    bool explodida = false;
    bool soPlanejador = false;
    QString planejador;
    bool lotes = false;  // quality lots in use (ModQual parameters read)
    QString programa;    // lock program code
    // Orders written per transaction, their operations laid out together (1: each order alone).
    int ordensPorUnidade = 100;
    // The server's date when the caller has just read it (invalid: the run reads it).
    QDate hoje;
};

struct ResultadoGeracao {
    QString primeiraOP;   // empty when no order was made
    QStringList ordens;   // in the order made
    bool completa = true; // false: a failure ended the run (recorded)
};

// Whether another user has pending rows of the product (the generation is refused meanwhile).
bool ProdutoEmUsoPorOutro(Contexto& c, const QString& produto);

ResultadoGeracao GeraOPs(Contexto& c, const PedidoGeracao& p);

} // namespace qor::GeracaoOP
