#pragma once
// The move of MSV routing-demand rows (DEMANDAMSV) of one operation from a subcentre to another
// one with that subcentre's routing values: the one write of both moves, a delivery's demand from
// the occupation drill-downs and the demand of the deliveries a production order serves from
// the order's subcentre change. Each row is deleted and inserted again under the new subcentre
// through statements prepared once with bound values (the summary DEMANDAMSVDIA follows through
// its triggers); a row named twice moves once. Inside the caller's transaction, or one of its
// own: a failure leaves every row where it was. Database errors go up.

#include "common/base/Contexto.h"

#include <QString>
#include <QVector>

namespace qor::ModEspMPS {

// A demand row's key apart from its operation and subcentre (a delivery's date of a product).
struct LinhaDemanda {
    QString empresa, unidade, aplicacao, produto, revisao, periodo;
};

// Where the rows go: the subcentre and its routing values; the operators as they are written.
struct DestinoDemanda {
    QString subcentro;
    double preparacao = 0, execucao = 0, lote = 0;
    QString operadores;
};

// Moves the rows of `operacao` on `atual` to the destination; returns the rows moved (a key
// without such a row moves nothing).
int MoveLinhasDemanda(Contexto& c, const QVector<LinhaDemanda>& linhas, const QString& operacao, const QString& atual,
                      const DestinoDemanda& destino);

} // namespace qor::ModEspMPS
