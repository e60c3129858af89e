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

#include <optional>

namespace qor::ocupacao {

inline const QString kMsgDemandaRelacionada =
    QStringLiteral("Simulação de Demanda não pode ser excluida, há registros associados a ela.");

// DELETE of the rows of the open deliveries of the company and unit planned in the period.
QString SqlExcluiDemanda(const Contexto& c, const QString& dataIni, const QString& dataFim);
// INSERT ... SELECT DISTINCT of their primary routing, rows not already present.
QString SqlCarregaDemanda(const Contexto& c, const QString& dataIni, const QString& dataFim);
// The differential reload (kinds of this platform): DELETE of the rows of those deliveries whose
// operation and subcentre no primary routing row gives, then UPDATE of the rows whose values
// differ from their routing row; SqlCarregaDemanda adds the missing ones. The columns that come
// from the delivery (company, unit, application, date) are the key the rows are found by.
QString SqlExcluiDemandaSemRoteiro(const Contexto& c, const QString& dataIni, const QString& dataFim);
QString SqlAtualizaDemanda(const Contexto& c, const QString& dataIni, const QString& dataFim);

enum class DesfechoCarga { Ok, Bloqueado, Recusado, Falha };

struct ResultadoCarga {
    DesfechoCarga desfecho = DesfechoCarga::Ok;
    int excluidas = 0;
    int alteradas = 0;
    int incluidas = 0;
    std::optional<plat::Erro> erro;
};

// Dates "YYYYMMDD". Never throws. completa: remove and reload every row (the classic kinds always do).
ResultadoCarga RecarregaDemanda(Contexto& c, const QString& dataIni, const QString& dataFim, bool completa = false);

// What the screen shows for a failed reload: a lock ("Impossível gravar dados, ...") or a refusal
// as a warning, anything else in the standard error box. Nothing for Ok.
std::optional<Falha> FalhaDe(const ResultadoCarga& r);

} // namespace qor::ocupacao
