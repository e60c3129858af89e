#pragma once
// Rebuild of the MSV routing demand (DEMANDAMSV) of the open deliveries of a period from the
// primary routing of each delivered product revision in its current state.
//
// On the kinds of this platform the reload is differential: the rows no current routing row
// gives are removed, the rows whose values differ are changed and the missing ones added, so
// that the table ends exactly as the full removal and reload leave it while a reload that
// changes nothing writes nothing. The classic kinds remove and reload every row.
//
// The removal of the period's rows and their reload run in ONE transaction: on a failure (a
// lock, a refusal, a routing row the table cannot take) the old rows stay as they were. Rows of
// finalised ("F") and closed ("E") deliveries, and of deliveries planned outside the period,
// are left alone. Routing rows with a lot size of 0 are copied as they are; the readers skip
// them.

#include "common/base/Contexto.h"
#include "common/base/Falha.h"
#include "platform/Erro.h"

#include <QString>

#include <QList>
#include <QVariant>

#include <optional>
#include <utility>

namespace qor::ocupacao {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgDemandaRelacionada =
    u"Simulação de Demanda não pode ser excluida, há registros associados a ela."_s;

// DELETE of the rows of the open deliveries of the company and unit planned in the period.
QString SqlExcluiDemanda(const Contexto& c, const QString& dataIni, const QString& dataFim);
// INSERT ... SELECT DISTINCT of their primary routing, rows not already present; chaves > 0:
// only of the deliveries with that many keys bound as values (application, product, revision,
// contractual date; four parameters each).
QString SqlCarregaDemanda(const Contexto& c, const QString& dataIni, const QString& dataFim, int chaves = 0);
// The differential reload (kinds of this platform): DELETE of the rows of those deliveries whose
// operation and subcentre no primary routing row gives, then UPDATE of the rows whose values
// differ from their routing row; SqlCarregaDemanda adds the missing ones. The columns that come
// from the delivery (company, unit, application, date) are the key the rows are found by; a row
// whose company or unit its delivery stores another way (trailing blanks) takes the delivery's.
// chaves > 0: only the rows of that many delivery keys bound as values, as above.
QString SqlExcluiDemandaSemRoteiro(const Contexto& c, const QString& dataIni, const QString& dataFim, int chaves = 0);
QString SqlAtualizaDemanda(const Contexto& c, const QString& dataIni, const QString& dataFim, int chaves = 0);
// Where the rows of a table take codes from other rows than their routing row, the
// " FROM ... WHERE ..." that finds those rows for a row of the table and the columns they give:
// the item and revision when not empty (DEMANDAMRP: the MRP event's, which may differ from the
// routing's in trailing blanks), else the routing's; the company and unit when not empty (the
// event's or the delivery's, which may differ from the row's in trailing blanks where the row
// was stored another way).
struct ItemDaLinha {
    QString item, revisao, origem;
    QString empresa, unidade;
};
// The same two statements for either routing-demand table (DEMANDAMSV, DEMANDAMRP: the same
// columns) over the rows `onde` picks (" WHERE ..." on the table's columns). With doItem, the
// UPDATE writes the codes it names as its first row gives them instead of the routing's (or the
// row's own), and also changes the rows whose codes are not exactly those of one of its rows.
QString SqlExcluiSemRoteiro(const Contexto& c, const QString& tabela, const QString& onde);
QString SqlAtualizaPeloRoteiro(const Contexto& c, const QString& tabela, const QString& onde,
                               const std::optional<ItemDaLinha>& doItem = std::nullopt);
// The keys (application, product, revision, contractual date) of the period's open deliveries
// whose rows the three statements above would change: one pass over the period's rows. The
// others' rows are left as they are.
// restricao: more conditions on the deliveries (VNDAMSET; " AND ..."), to look at only some.
QString SqlEntregasDesatualizadas(const Contexto& c, const QString& dataIni, const QString& dataFim,
                                  const QString& restricao = QString());

// A company and unit as stored (the two columns given), to compare them exactly where the key's
// comparison ignores trailing blanks (SQLite's RTRIM collation): null where they are the
// context's codes as the data layer writes them (the usual case), else the two in one text.
// A row stored by an earlier version with a padded code shows here, and the full reload writes
// it as its source stores it. Empty on PostgreSQL, whose CHAR pads every copy alike.
QString SqlEmpresaArmazenada(const Contexto& c, const QString& empresa, const QString& unidade);

// Delivery keys bound per statement, and the most the reload sends as lists: beyond that the
// statements run over the whole period.
inline constexpr int kChavesPorComando = 250;
inline constexpr int kMaxChavesEmLista = 4000;

enum class DesfechoCarga { Ok, Bloqueado, Recusado, Falha };

struct ResultadoCarga {
    DesfechoCarga desfecho = DesfechoCarga::Ok;
    int excluidas = 0;
    int alteradas = 0;
    int incluidas = 0;
    std::optional<plat::Erro> erro;
};

// A reload's error recorded in its result: nothing counted, the error kept, the outcome a lock,
// a refusal of a delete, or a failure.
void RegistraErroCarga(ResultadoCarga& r, const plat::Erro& e);

enum class ModoCarga {
    Diferencial,           // the changed deliveries found first, then only their rows compared; where
                           // earlier such reloads compared the period's dates, only the deliveries
                           // written since looked at (the marks of schema step 38, the compared
                           // periods of step 40)
    DiferencialPorPeriodo, // every row of the period compared by the three statements
    Completa,              // remove and reload every row (the classic kinds always do)
};

// Dates "YYYYMMDD". Never throws. Every mode leaves the same table.
ResultadoCarga RecarregaDemanda(Contexto& c, const QString& dataIni, const QString& dataFim,
                                ModoCarga modo = ModoCarga::Diferencial);

// The marks of the differential reloads (schema step 38), for either routing-demand table
// ("DEMANDAMSV", "DEMANDAMRP"), of the context's company and unit:
// - RegistraRecarga makes the table's record (no period yet) where there is none, committed on
//   its own before the reload reads anything, so that from then on every writer marks what it
//   writes and the first reload, which compares everything, misses no write that commits while
//   it runs; inside a transaction of the caller it makes nothing (the reload compares everything).
// The MSV reload keeps the periods it compared and the marks it has not answered yet in tables
// of their own (step 40), locking none of them; the MRP reload, whose table holds the events up
// to one final date, keeps that date in the record and uses the three below:
// - PeriodoRegistrado: the period of the last reload (blank before the first), the record locked
//   on PostgreSQL until the reload's transaction ends; nothing when there is no record.
// - TomaMarcas: the marks there, each (application, product, revision, date; null where the mark
//   names none), taken away with the reload's transaction on PostgreSQL, where the reload's own
//   writes then leave none (the marks others commit later stay for the next reload).
// - FechaMarcas: on SQLite, which runs one writer at a time, the marks taken away then (those
//   read and those the reload's own writes left); the period recorded when given.
void RegistraRecarga(Contexto& c, const QString& tabela);
std::optional<std::pair<QString, QString>> PeriodoRegistrado(Contexto& c, const QString& tabela);
QList<QVariantList> TomaMarcas(Contexto& c, const QString& tabela);
void FechaMarcas(Contexto& c, const QString& tabela, const std::optional<std::pair<QString, QString>>& periodo);

// What the screen shows for a failed reload: a lock ("Impossível gravar dados, ...") or a refusal
// as a warning, anything else in the standard error box. Nothing for Ok.
std::optional<Falha> FalhaDe(const ResultadoCarga& r);

} // namespace qor::ocupacao
