#pragma once
// Cooperative locks of every program (rows of GRLALOCK) and the document number counters
// (GRLASEQS) they protect.
//
// - A counter lock serialises numbering: AguardaBloqueioSequencia waits for it (a row of the
//   same user and program is already held), ProximoNumeroSequencia reads the counter and the
//   highest number of the document table and advances the counter in one transaction,
//   LiberaBloqueiosPrograma removes every row of the user under the program code.
// - A refusal lock on one record (BloqueiaRegistro) fails when anybody holds it.
//
// The wait pauses between looks and gives up after a bounded time (a holder that ended
// abnormally never blocks for ever): kMsgRegistroBloqueado is recorded in c.falhas and the caller
// ends its run. Two users that find the lock free at the same moment both try the insert; the
// key of GRLALOCK refuses the second, which then counts as held by the other and waits on.
// Nothing here opens a window.

#include "common/base/Contexto.h"

#include <QString>

namespace qor::ModBloqueio {

// Program codes of the lock rows.
inline const QString kProgramaGeracaoOP = QStringLiteral("QORPMPSOP");      // order list: generation and deletion
inline const QString kProgramaGeracaoAnalise = QStringLiteral("QORPMPSOP1"); // generation of the demand analysis
inline const QString kProgramaRequisicao = QStringLiteral("QORPMPSRC");      // purchase requisitions

// Counter codes and their documents.
inline const QString kSequenciaOP = QStringLiteral("OPS");
inline const QString kSequenciaRC = QStringLiteral("RCS");

// Messages of the refusal locks.
inline const QString kMsgOPEmUso = QStringLiteral("Ordem de Produção em uso, tente mais tarde");
inline const QString kMsgLoteEmUso = QStringLiteral("Lote do Produto em uso, tente mais tarde");

inline constexpr int kEsperaPadraoMs = 30000;

// Waits for the lock of a counter and takes it. True when the caller holds it; false when
// another holder kept it beyond esperaMaximaMs (message recorded). Database errors are thrown.
bool AguardaBloqueioSequencia(Contexto& c, const QString& codigo, const QString& programa,
                              int esperaMaximaMs = kEsperaPadraoMs, int pausaMs = 50);

// Under the counter lock: the next number, the larger of counter + 1 and the highest number of
// the column for the company and unit + 1, written back to the counter (a missing counter row
// stays missing); read and write in one transaction. 10 digits, zero-padded.
QString ProximoNumeroSequencia(Contexto& c, const QString& codigo, const QString& tabela, const QString& coluna);

// Removes every lock row of the user under the program code.
void LiberaBloqueiosPrograma(Contexto& c, const QString& programa);

// Refusal lock on one record: false when anybody, the caller included, holds it.
bool BloqueiaRegistro(Contexto& c, const QString& tabela, const QString& chave, const QString& programa);
// Releases the caller's lock on the record.
void LiberaRegistro(Contexto& c, const QString& tabela, const QString& chave, const QString& programa);

} // namespace qor::ModBloqueio
