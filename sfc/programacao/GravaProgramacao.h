#pragma once
// Writing a programme back to the operations: each programmed operation of an order not in
// production gets the setup and qualification the calculation used and its suggested start,
// through the library's rescheduling of the order's operations (from that operation on, and
// the next one at the end of its last continuation row). An operation suggested before its
// order's start moves the order's start and need date and shifts the orders that depend on
// it by the same number of days. An operation whose earliest start lies after its suggestion
// is refused and listed; the others are written.
//
// Failures are recorded in c.falhas (common/base/Falha.h); the screen shows them once this
// returns. Each operation as in a transaction of its own (its setup, the order's start and the
// rescheduling it triggers, the library's writers joining it): a lock rolls that operation back
// and stops; the operations before it stay written. They are written kOperacoesPorUnidade to a
// transaction; a unit that fails is undone and its operations written again one transaction
// each, so that the outcome is the same. When the operations committed could not be made sure
// of on disk at the end (the server lost after the last one), the failure is recorded with
// kMsgOperacoesNaoConfirmadas and the write-back is a Falha.

#include "common/base/Contexto.h"
#include "sfc/programacao/Leitura.h"
#include "sfc/programacao/Motor.h"

#include <QStringList>

namespace qor::sfc {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgOperacoesNaoConfirmadas =
    u"Impossível confirmar a gravação: as últimas operações programadas podem não ter sido gravadas. Verifique-as."_s;

enum class DesfechoGravacao {
    Ok,
    Bloqueio,          // a locked row stopped the write-back (its message is for the screen to show)
    BloqueioMostrado,  // the same, the library's message is recorded in c.falhas
    Falha              // the error is recorded in c.falhas for the standard error box; the program ends
};

struct ResultadoGravacao {
    DesfechoGravacao desfecho = DesfechoGravacao::Ok;
    QStringList recusadas; // "OP/Operação: <op>/<operation>\n" per refused operation
    int gravadas = 0;
};

// Whether the order has been effectivated (is in production). Throws plat::Erro on a failed read.
bool OPEfetivada(Contexto& c, const QString& op);

// Operations written a unit at a time: on PostgreSQL a unit's commit is a round trip of its own
// (from three units on, one that does not wait for the disk), against three for an operation's
// statements; a unit holds its operations' rows some tens of milliseconds.
inline constexpr int kOperacoesPorUnidade = 100;
ResultadoGravacao GravaProgramacao(Contexto& c, const ParametrosProgramacao& p, const ResultadoProgramacao& r);

} // namespace qor::sfc
