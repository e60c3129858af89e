#pragma once
// The status change of the user's selected sales-order instalments (work table AuxSLPPedASt):
// release "L", suspend "S", close "E" or cancel "C". One instalment is one transaction: its new
// status (with the release or cancellation date that goes with it), its removal from the
// selection and one observation line of its order line (VNDAPEOB) are written together, or
// nothing of it is. Before writing, each instalment is read again under lock and changed only
// when still as the run read it: the status read, still open, and for "C" nothing delivered; an
// instalment another user changed meanwhile is left out, still selected, without a message.
// A database failure stops the run at that instalment: the ones before it stay changed, it and
// the ones after it stay as they were, still selected.
// Writes nothing else (no MSV, no routing demand).
//
// The observation lines of an order line are numbered "01" to "99". At "99" the numbering
// stops: the status changes and no line is written. Two users numbering one order line at the
// same moment: the instalment that finds a number taken is undone, reads the highest again and
// runs again, a few times at most.

#include "common/base/Contexto.h"

#include <QList>
#include <QString>

#include <optional>

namespace qor::slp {

// A selected instalment as the run reads it.
struct ParcelaStatus {
    QString pedido, linha, parcela;
    QString status;      // as stored (blank or any letter other than L, S, E, C: open)
    double entregue = 0; // delivered quantity
};

// The user's selection still open (every status but 'C' and 'E'), whatever the filters, in
// order of order number, line, contractual date and priority.
QList<ParcelaStatus> ParcelasParaStatus(Contexto& c);

// The observation line of a change: the fixed words, the old status character, " PARA ", the
// new letter, blanks up to 55 characters.
QString TextoObservacao(const QString& statusAntes, QChar letra);
// The number after the highest observation line of an order line (empty: none, "01"); none at
// "99", where the numbering stops.
std::optional<QString> ProximaObservacao(const QString& maior);

struct ResultadoAlteracao {
    int selecionadas = 0;
    int alteradas = 0;
    QString mensagens; // one line per instalment refused, "order\line\instalment"
};
// The instalments as read (`lidas`, by ParcelasParaStatus) changed to `letra`, each in a
// transaction of its own. hoje: "YYYYMMDD". A database failure ends the run: that instalment's
// writes are undone and the failure, naming it, is recorded in c.falhas; the result counts the
// instalments changed before it. Inside the caller's transaction the failure is thrown instead
// (plat::Erro).
ResultadoAlteracao AlteraParcelas(Contexto& c, const QList<ParcelaStatus>& lidas, QChar letra, const QString& hoje);
// The whole run over the user's selection, the server date taken once.
ResultadoAlteracao AlteraStatus(Contexto& c, QChar letra);

} // namespace qor::slp
