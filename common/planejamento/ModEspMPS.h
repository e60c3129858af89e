#pragma once
// The planning library every module program links: description look-ups, item balances,
// working days on the production calendar, the routing demand of MSV deliveries, the spread
// of a delivery's quantity through its event network and the rescheduling of production
// orders and their operations.
//
// Conventions shared by all of it:
// - Nothing here opens a window. Where a routine reports a failure to the user it records it in
//   c.falhas (common/base/Falha.h: the error with its number, text and failing SQL, and the
//   context line of the standard error box, or a warning text); the screen shows them with
//   MostraFalhas once its unit of work, and the transaction, has ended.
// - Look-ups and balances read, never write, and never raise: a failure is recorded (where the
//   routine has a context text) and the routine returns its empty value.
// - Codes and dates are text as stored (dates "YYYYMMDD"); every value reaches SQL through
//   SqlTexto or SqlDecimal.
// - The writers (AtualizaDemandaMSV, AtualizaRedeEventos, the rescheduling) keep each unit of
//   work in one transaction: a failure leaves nothing of it written, records its message and is
//   reported to the caller through the result.

#include "common/base/Contexto.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

namespace qor::ModEspMPS {

using namespace Qt::Literals::StringLiterals;

// ---- Description look-ups ------------------------------------------------------------------
// One query each, first row only. Unknown code: empty text (20 blanks for buyer and planner).

QString DescricaoProcedencia(Contexto& c, const QString& codigo);
QString DescricaoItem(Contexto& c, const QString& codigo);
// tipo "R": full description; any other: short description.
QString DescricaoFamiliaMaterial(Contexto& c, const QString& codigo, const QString& tipo);
QString DescricaoFamiliaVendas(Contexto& c, const QString& codigo, const QString& tipo);
// tipo "N": short name; any other: e-mail address.
QString InfoComprador(Contexto& c, const QString& codigo, const QString& tipo);
QString InfoPlanejador(Contexto& c, const QString& codigo, const QString& tipo);
QString DescricaoAplicacao(Contexto& c, const QString& codigo);
// tipo "A": short description; any other: description.
QString DescricaoAtividade(Contexto& c, const QString& empresa, const QString& unidade, const QString& codigo,
                           const QString& tipo);
QString DescricaoSubcentro(Contexto& c, const QString& codigo);
QString DescricaoQualificacao(Contexto& c, const QString& codigo);

// ---- Balances of one item --------------------------------------------------------------------
// Dates "YYYYMMDD"; an empty or blank bound leaves that side of the period open.
// 0 when nothing matches or on failure (after the error box).

// tipoDisponivel "DC": locations not blocked for use; "DM": not blocked for the MRP; "BQ": blocked
// for use or for the MRP; other: all active.
double CalculaSaldoEstoque(Contexto& c, const QString& item, const QString& tipoDisponivel);
// The same for many items in one grouped statement (columns ITEM, SALDO): the items are those
// the statement sqlItens selects (one column). Items without stock rows give no row.
QString SqlSaldosEstoque(Contexto& c, const QString& tipoDisponivel, const QString& sqlItens);
double CalculaQtdRecebida(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim);
double CalculaQtdVendida(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim);
double CalculaNecessidade(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim);
double CalculaQtdProduzida(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim);
double CalculaSaldoProducao(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim);
double CalculaSaldoCompras(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim);
double CalculaSaldoVendas(Contexto& c, const QString& item, const QString& dataIni, const QString& dataFim);
// The period balances above for many items in one grouped statement each (columns ITEM,
// SALDO; the items those the statement sqlItens selects, one column; an item without rows
// gives no row): received, invoiced, needed, produced, still to produce, still to buy, sold.
enum class SaldoPeriodo { Recebida, Vendida, Necessidade, Produzida, Producao, Compras, Vendas };
QString SqlSaldosPeriodo(Contexto& c, SaldoPeriodo tipo, const QString& sqlItens, const QString& dataIni,
                         const QString& dataFim);
// Open shipping orders and order instalments before the date; filtered by the unit too when
// chaveUnidade is not blank.
double CalculaVendasAtraso(Contexto& c, const QString& chaveUnidade, const QString& item, const QString& data);

// ---- Working days on the production calendar -------------------------------------------------
// Calendar choice "A": administrative days; any other letter: production days.

inline const QString kVerificaCalendario = u"VERIFICA CALENDARIO"_s;

// First working day at or after the date, looking up to the end of the following year;
// "VERIFICA CALENDARIO" when there is none.
QString ProximoDiaUtil(Contexto& c, const QString& calendario, const QString& data);
// Last working day at or before the date and not before the lower bound (only the date itself
// is tried when the bound lies after it); "VERIFICA CALENDARIO" when there is none.
QString UltimoDiaUtil(Contexto& c, const QString& calendario, const QString& limiteInferior, const QString& data);
// tipo "SEQ": the running day number of a date; other: the date of a running day number.
// Empty text when the calendar has no such row.
QString ConverteDataCalendario(Contexto& c, const QString& tipo, const QString& valor);
// chave "PRI": first date of the week within the month "YYYYMM"; other: last. Empty when none.
QString DataExtremaPeriodo(Contexto& c, const QString& chave, int semana, const QString& anoMes);
// The date moved back by the item's manufacturing cycle in production days.
QString DataInicioPorCiclo(Contexto& c, const QString& unidade, const QString& item, const QString& data);
// The date moved forward by the item's lead time (calendar "A") or manufacturing cycle (other)
// in working days of the chosen calendar.
QString DataFimPorPrazo(Contexto& c, const QString& calendario, const QString& unidade, const QString& item,
                        const QString& data);
QDate UltimoDiaMes(const QDate& data);

// ---- MSV routing demand ----------------------------------------------------------------------

// Factor between the planning time units of the company and unit (1 when there is none).
double FatorPlanejamento(Contexto& c);

// SQL expression of the hours an open delivery puts on a DEMANDAMSV row:
// ((AMSET_QTD_ENC - AMSET_QTD_ENTREGUE) / LOTE_PROD) * (EXECUCAO * f) + PREPARACAO * f,
// with the factor written with 7 decimals. The readers leave out rows with LOTE_PROD = 0.
QString SqlHorasDemandaMSV(Contexto& c, double fator);

// SQL expression of an operation's hours for what is left of its order's quantity, in the
// planning unit: ((aFabricar - fabricada) / lote) * (execucao * f) + preparacao * f, the factor
// written with 7 decimals (the rescheduling lays the operations with these hours; its reads
// leave out a lot of 0). Arguments: SQL expressions.
QString SqlHorasOperacao(Contexto& c, double fator, const QString& aFabricar, const QString& fabricada, const QString& lote,
                         const QString& execucao, const QString& preparacao);
// The hours such an expression computed, as read: the database writes them with a dot whatever
// the user's decimal convention, and some drivers give an expression's value as text ("3.505"
// read as the user's number would be three thousand hours). Null: 0.
double HorasCalculadas(const QVariant& v);

// Adds the missing DEMANDAMSV rows of a delivery date from the product's primary routing
// (rows already there, on any subcentre, are kept as they are). All in one transaction.
// False after recording the error with "Erro atualizando a demanda do MSV" (nothing written).
// The routing rows apply in the order of item, revision, routing revision and operation; an
// operation a routing revision already gave is not given again by a later one.
[[nodiscard]] bool AtualizaDemandaMSV(Contexto& c, const QString& data, const QString& aplicacao, const QString& produto,
                        const QString& revisao);

// One delivery date of a product revision for an application.
struct EntregaDemanda {
    QString data, aplicacao, produto, revisao;
};

// The same rows as AtualizaDemandaMSV called for each delivery in turn, for many deliveries at
// once (the primary routing read once, one prepared insert): for callers that load many dates.
// All in one transaction, the demand summary brought up to date once for the deliveries written
// (ResumoEmLote): up to kEntregasResumoPorGrupo deliveries by their groups, more by recomputing
// their days whole. Throws plat::Erro on a failure, with nothing written. Returns the rows added.
inline constexpr size_t kEntregasResumoPorGrupo = 5000;
int AtualizaDemandaMSVLote(Contexto& c, const std::vector<EntregaDemanda>& entregas);

// ---- Event network -----------------------------------------------------------------------------

// Writes the delivery's ordered quantity into its first event and spreads it level by level down
// its event tree (gross = to allocate = parent's gross x structure quantity; net = 0). The whole
// tree in one transaction. False after recording the error with "Erro atualizando rede de eventos".
[[nodiscard]] bool AtualizaRedeEventos(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao,
                         const QString& data, const QString& prioridade);

// ---- Rescheduling of production orders -----------------------------------------------------

enum class Reprogramacao {
    Ok,
    // A row was locked by another user (or refused by related rows): the message was recorded
    // and the order concerned was left as it was.
    Recusada,
    // Any other failure: the error was recorded for the standard error box; the caller ends the
    // program.
    Falha
};

// Lays the operations of an open order end to end from the given start (unlimited capacity,
// production days only). primeiraOperacao blank: all operations. proximaData/proximaHora, when
// both given, are the start of the second operation. The order and its operations in one
// transaction.
[[nodiscard]] Reprogramacao ReprogramaOperacoes(Contexto& c, const QString& op, const QString& primeiraOperacao,
                                  const QString& dataIni, const QString& horaIni, const QString& proximaData,
                                  const QString& proximaHora);
// The same with the planning-unit factor (FatorPlanejamento) the caller read once for its run.
[[nodiscard]] Reprogramacao ReprogramaOperacoes(Contexto& c, double fator, const QString& op,
                                                const QString& primeiraOperacao, const QString& dataIni,
                                                const QString& horaIni, const QString& proximaData,
                                                const QString& proximaHora);

// One order handed to ReprogramaOrdens: the arguments of ReprogramaOperacoes.
struct OrdemReprogramada {
    QString op, primeiraOperacao, dataIni, horaIni, proximaData, proximaHora;
};

// Orders that ReprogramaOrdens writes in one unit of work. On SQLite a commit writes every page
// the unit changed to the log, and the orders' operations move entries all over the indexes on
// their starts, so every unit rewrites nearly the same pages whatever its size: the commits
// cost in proportion to the number of units (a plant of 38,000 open orders: 0.55 s of CPU in
// units of 2,500 orders, 0.2 s in units of 10,000). Ten thousand orders a unit: about a second
// of the file's write lock a unit, well inside the five seconds another writer waits for it,
// and some 15 MB of the unit's operations in memory. On PostgreSQL a commit writes only the
// rows' changes, and in a run of three units or more does not wait for the server's log to reach
// the disk (the run waits once, at its end): three hundred orders a unit (the same plant on a
// loaded server, when every commit waited: units of a hundred, 382 commits, spent up to 3 s in
// them; units of a thousand took no less in all, their reads and writes slower a row).
int OrdensPorUnidade(Contexto& c);

// The same rows as ReprogramaOperacoes called for each order in turn, for many orders: the
// planning-unit factor read once, the orders written OrdensPorUnidade to a transaction. A
// failure undoes its unit, whose orders then run again one transaction each, so the outcome is
// the one of the calls one by one: the orders before a refused one keep their new dates, the
// refused one stays as it was and the others go on; after any other failure the orders after it
// are not touched and the result is Falha. Inside a transaction the caller holds open every order
// joins it and a failure is thrown to the caller. A run whose end fails to have its units on disk
// (the server lost after the last unit) records the failure with kMsgOrdensNaoConfirmadas and
// is Falha: its last units may not have been kept.
[[nodiscard]] Reprogramacao ReprogramaOrdens(Contexto& c, const std::vector<OrdemReprogramada>& ordens);
// The context of that failure.
inline const QString kMsgOrdensNaoConfirmadas =
    u"Impossível confirmar a gravação: as últimas ordens reprogramadas podem não ter sido gravadas. Verifique-as."_s;

// Shifts by a number of days the open orders generated in the run of the order for the
// components of the product (a day without production moves back to the production day before);
// cascata "S" also reschedules their operations. The orders with their operations are written
// OrdensPorUnidade to a transaction, with the outcome of one transaction per order (as
// ReprogramaOrdens).
[[nodiscard]] Reprogramacao ReprogramaOPsDerivadas(Contexto& c, const QString& op, const QString& produto, int dias,
                                     const QString& novaData, const QString& novaHora, const QString& cascata);

// The same for the open orders linked by the event network directly below the order's events
// for the item.
// Both join a transaction the caller holds open: then every order is written in it and any
// failure (a lock included) is thrown to the caller, who rolls back the whole unit.
[[nodiscard]] Reprogramacao ReprogramaOPsRede(Contexto& c, const QString& op, const QString& item, int dias,
                                const QString& novaData, const QString& novaHora, const QString& cascata);

// What depends on an order whose start moved, shifted by the same days: the orders of its event
// network for the item (ReprogramaOPsRede), then those generated in its run for the item's
// components (ReprogramaOPsDerivadas). An order reached both ways is shifted once, with its
// operations laid once, by the network's move; the run's move leaves it. A result other than Ok
// from the network's move is returned without the run's move.
[[nodiscard]] Reprogramacao ReprogramaOPsDependentes(Contexto& c, const QString& op, const QString& item, int dias,
                                                     const QString& cascata);

} // namespace qor::ModEspMPS
