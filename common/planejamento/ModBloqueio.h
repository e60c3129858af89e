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
// The wait pauses between looks and gives up after a bounded time: kMsgRegistroBloqueado is
// recorded in c.falhas and the caller ends its run. Two users that find the lock free at the same
// moment both try the insert; the key of GRLALOCK refuses the second, which then counts as held
// by the other and waits on.
//
// A holder that ended abnormally (killed, a crash, power loss) does not block the others: beside
// each lock row it takes, a program records its session in SESSAOBLOQUEIO (GRLALOCK keeps the
// layout the other programs read). On PostgreSQL the session is the server's, which ends with
// the connection; on the other kinds it is the process (workstation, id and start). A look that
// finds a lock whose session has ended removes every lock row of that session and takes the
// lock; a live session's lock, and a row without a recorded session (a program that does not
// record it), are never taken. Nothing here opens a window.

#include "common/base/Contexto.h"
#include "common/base/Dialeto.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace qor::ModBloqueio {

using namespace Qt::Literals::StringLiterals;

// Program codes of the lock rows.
inline const QString kProgramaGeracaoOP = u"QORPMPSOP"_s;      // order list: generation and deletion
inline const QString kProgramaGeracaoAnalise = u"QORPMPSOP1"_s; // generation of the demand analysis
inline const QString kProgramaRequisicao = u"QORPMPSRC"_s;      // purchase requisitions

// Counter codes and their documents.
inline const QString kSequenciaOP = u"OPS"_s;
inline const QString kSequenciaRC = u"RCS"_s;

// Messages of the refusal locks.
inline const QString kMsgOPEmUso = u"Ordem de Produção em uso, tente mais tarde"_s;
inline const QString kMsgLoteEmUso = u"Lote do Produto em uso, tente mais tarde"_s;

inline constexpr int kEsperaPadraoMs = 30000;

// Waits for the lock of a counter and takes it. True when the caller holds it; false when
// another holder kept it beyond esperaMaximaMs (message recorded). Database errors are thrown.
bool AguardaBloqueioSequencia(Contexto& c, const QString& codigo, const QString& programa,
                              int esperaMaximaMs = kEsperaPadraoMs, int pausaMs = 50);

// Under the counter lock: the next number, the larger of counter + 1 and the highest number of
// the column for the company and unit + 1, written back to the counter (a missing counter row
// stays missing); read and write in one transaction. 10 digits, zero-padded.
QString ProximoNumeroSequencia(Contexto& c, const QString& codigo, const QString& tabela, const QString& coluna);
// The same for quantos documents at once: the first of quantos consecutive numbers, the counter
// written as the last (the numbers the documents would get one after another).
QString ProximosNumerosSequencia(Contexto& c, const QString& codigo, const QString& tabela, const QString& coluna,
                                 int quantos);
// AguardaBloqueioSequencia and ProximosNumerosSequencia in one step: the numbers are taken in the
// transaction that takes the lock, so other users see the lock held and the counter past the
// numbers at once (one commit for both, and a numbering that fails leaves no lock). The first
// number; empty when another holder kept the lock beyond esperaMaximaMs (message recorded).
// comOsNumeros adds the caller's statements to those that take the lock (sent with them, in
// their transaction, every time the lock is tried: they are written only with the lock taken;
// on PostgreSQL in the same statement, so none of them may touch the lock or the counter rows).
// Without comOsNumeros the transaction holds only the lock and the counter and is committed
// without waiting for the disk (plat::BancoDados::confirmaSemEsperarDisco), as are the other
// transactions here that only take or release locks.
QString AguardaProximosNumeros(Contexto& c, const QString& codigo, const QString& programa, const QString& tabela,
                               const QString& coluna, int quantos, int esperaMaximaMs = kEsperaPadraoMs, int pausaMs = 50,
                               const std::function<void(ComandosJuntos&)>& comOsNumeros = {});
// The same rule without writing: for a document whose counter is written with it, after its
// insert and in its transaction (GravaSequencia), so a failed insert uses up no number.
QString CalculaProximoNumero(Contexto& c, const QString& codigo, const QString& tabela, const QString& coluna);
void GravaSequencia(Contexto& c, const QString& codigo, const QString& numero);

// Removes every lock row of the user under the program code.
void LiberaBloqueiosPrograma(Contexto& c, const QString& programa);

// Refusal lock on one record: false when anybody, the caller included, holds it.
bool BloqueiaRegistro(Contexto& c, const QString& tabela, const QString& chave, const QString& programa);
// Releases the caller's lock on the record.
void LiberaRegistro(Contexto& c, const QString& tabela, const QString& chave, const QString& programa);
// Lock on one record that the same user and program code already count as holding (the
// quality-lot lock, whose program code is written at larguraPrograma): false when another holds
// it. One look, no wait.
bool TomaBloqueio(Contexto& c, const QString& tabela, const QString& chave, const QString& programa, int larguraPrograma);
// The same lock on several records at once, in one transaction: false (nothing taken) when any
// of them is held already, by anybody; the caller then takes them one at a time.
bool TomaBloqueios(Contexto& c, const QString& tabela, const QStringList& chaves, const QString& programa,
                   int larguraPrograma);
// The statements of TomaBloqueios added to the caller's (sent with them, in its transaction): a
// lock held already fails them (duplicate key, or the lock wait given up on), and so the
// caller's unit.
void AdicionaBloqueios(Contexto& c, const QString& tabela, const QStringList& chaves, const QString& programa,
                       int larguraPrograma, ComandosJuntos& juntos);

// The session of the caller's connection: the server's session on PostgreSQL (asked once per
// connection), this process on the other kinds.
QString SessaoAtual(Contexto& c);
// Whether a recorded session still exists (one of another workstation, on the kinds where the
// session is a process, always counts as existing).
bool SessaoAtiva(Contexto& c, const QString& sessao);

// A run that leaves rows of its own until its end (the order generation's log rows) is
// recorded under its table and a key with the caller's session, and its record removed at its
// end. The runs of a table whose session has ended crashed: the next run cleans their rows as
// their own next run would, then RetiraExecucao removes the record and every lock row the
// ended session held. EncerraExecucao with a program code also releases the user's locks under
// it (LiberaBloqueiosPrograma), in one transaction.
void RegistraExecucao(Contexto& c, const QString& tabela, const QString& chave);
// The same record's statement added to the caller's statements (sent with them).
void RegistraExecucao(Contexto& c, const QString& tabela, const QString& chave, ComandosJuntos& juntos);
void EncerraExecucao(Contexto& c, const QString& tabela, const QString& chave, const QString& programa = {});
// The same statements added to the caller's (sent with them, in its transaction; on PostgreSQL
// they do not see the lock rows the caller's statements write).
void EncerraExecucao(Contexto& c, const QString& tabela, const QString& chave, const QString& programa,
                     ComandosJuntos& juntos);
struct ExecucaoEncerrada {
    QString chave;
    QString matricula;
    QString sessao;
};
QList<ExecucaoEncerrada> ExecucoesEncerradas(Contexto& c, const QString& tabela);
void RetiraExecucao(Contexto& c, const QString& tabela, const ExecucaoEncerrada& e);

} // namespace qor::ModBloqueio
