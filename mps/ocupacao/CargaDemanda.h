#pragma once
// Rebuild of the MSV routing demand (DEMANDAMSV) of the open deliveries of a period from the
// primary routing of each delivered product revision in its current state.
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

enum class DesfechoCarga { Ok, Bloqueado, Recusado, Falha };

struct ResultadoCarga {
    DesfechoCarga desfecho = DesfechoCarga::Ok;
    int excluidas = 0;
    int incluidas = 0;
    std::optional<plat::Erro> erro;
};

// Dates "YYYYMMDD". Never throws.
ResultadoCarga RecarregaDemanda(Contexto& c, const QString& dataIni, const QString& dataFim);

// What the screen shows for a failed reload: a lock ("Impossível gravar dados, ...") or a refusal
// as a warning, anything else in the standard error box. Nothing for Ok.
std::optional<Falha> FalhaDe(const ResultadoCarga& r);

} // namespace qor::ocupacao
