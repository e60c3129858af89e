#pragma once
// The open production orders of one item and what the order list does with them: free orders
// ("AB": no cost rows, no shop-floor reports, no stock transactions) against orders in process
// ("EF"); the start-date change of one order with the orders planned under it; the deletion of a
// free order (alone or its whole generation run) with every row that depends on it.
//
// Nothing here opens a window: refusals and errors are recorded in c.falhas.

#include "common/base/Contexto.h"

#include <QString>
#include <QVector>
#include <optional>

namespace qor::OrdensItem {

using namespace Qt::Literals::StringLiterals;

inline const QString kAberta = u"AB"_s;
inline const QString kEmProcesso = u"EF"_s;

inline const QString kMsgEfetivada = u"Ordem de Produção efetivada, verifique e corrija"_s;
inline const QString kMsgImpressa = u"Ordem de Produção já foi impressa, verifique e corrija"_s;

// Cost rows, shop-floor reports (any company) or stock transactions of the order (a condition
// on CPRAOPSF): the order is in process.
QString SqlEmProcesso();

// The item's open orders (neither closed nor terminated): TIPO ("AB"/"EF"), OP, DATA_INI,
// HORA_INI, DATA_NEC, QTD_FABRICAR, REVISAO, APLICACAO; by start date and number.
QString SqlOrdensItem(const Contexto& c, const QString& item);
// The pick list of the item's free orders (CODIGO, NOME).
QString SqlOrdensLivres(const Contexto& c, const QString& item);
// The need date ("YYYYMMDD") of a free order of the item; empty when the order is not one.
std::optional<QString> NecessidadeOrdemLivre(Contexto& c, const QString& item, const QString& op);

// Moves the start of an order to a new date ("YYYYMMDD"): its need date from the item's cycle,
// its operations re-planned from the new start, and the open orders of its generation run and
// of its event network shifted by the same number of calendar days (off non-productive days),
// all in one transaction. False when nothing changed (the failure recorded).
bool AlteraDataInicioOP(Contexto& c, const QString& op, const QString& item, const QString& novaData);

struct SituacaoOrdem {
    bool efetivada = false;
    bool impressa = false;
};
SituacaoOrdem LeSituacao(Contexto& c, const QString& op);

// The orders of the run an order heads (GERAOPMPS rows whose first order is this one).
int OrdensDoRun(Contexto& c, const QString& op);
// Whether the order was generated inside another order's run.
bool PertenceARun(Contexto& c, const QString& op);

struct OrdemDoRun {
    QString op, item;
};
// The orders of the run that may be deleted (free, neither effective nor printed), by number.
QVector<OrdemDoRun> OrdensExcluiveisDoRun(Contexto& c, const QString& op);

// Deletes one order under its two locks (order, item): the order and every dependent row, its
// quality lot, its generation and operation-limit rows, firm events left without an order planned
// again, kanban cards and tools freed, and one log row, all in one transaction; the locks are
// released afterwards, also after a failure. False when refused or failed (recorded).
bool ExcluiOP(Contexto& c, const QString& op, const QString& item);
// The order alone, or (run) every order of the run it heads that may be deleted, each as
// above: a refusal or failure of one does not stop the others.
void ExcluiOPs(Contexto& c, const QString& op, const QString& item, bool run);

} // namespace qor::OrdensItem
