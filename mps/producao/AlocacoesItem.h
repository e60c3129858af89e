#pragma once
// Where an item is still required by production orders (its open allocations), and the start
// of those consuming orders moved from that list: one order at a time, or every listed order
// that starts in a range of past dates. An order may move when its item is in the item master,
// it is neither closed nor terminated, it was never printed and it has no cost rows, no
// shop-floor reports and no stock transactions; the range adds its start date. One order moves
// through OrdensItem::AlteraDataInicioOP (its own transaction, with the orders planned under it);
// the range walk moves each order as that change would, in a transaction of its own.
//
// Nothing here opens a window: refusals are returned, failures recorded in c.falhas.

#include "common/base/Contexto.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace qor::AlocacoesItem {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgItemBranco = u"Código de Item inválido. Não pode estar em branco"_s;
inline const QString kMsgOPBranco = u"Número de OP inválido. Corrija e tente novamente."_s;
inline const QString kMsgOPNaoCadastrada = u"Ordem de Produção não cadastrada. Corrija e tente novamente."_s;
inline const QString kMsgOPEncerrada = u"Ordem de Produção encerrada. Corrija e tente novamente."_s;
inline const QString kMsgOPImpressa = u"Ordem de Produção já foi impressa. Corrija e tente novamente."_s;
inline const QString kMsgOPComApontamento = u"Ordem de Produção com apontamento. Corrija e tente novamente."_s;
inline const QString kMsgOPEmProcesso = u"Ordem de Produção em processo. Corrija e tente novamente."_s;

// The item's allocations still open, one row per order, list and line: NUM_OP, LISTA, LINHA,
// APLICACAO, DATA_INI, DATA_EMISSAO, DATA_NEC, ITEMOP, ITEMDESCRICAO, QTD_REQ, QTD_ATEN, SALDO
// (above zero); closed orders too. By start date, order, list and line.
QString SqlAlocacoes(const Contexto& c, const QString& item);

// A typed order number: apostrophes out, trimmed, ten digits with leading zeros.
QString NumeroOP(const QString& digitado);

// Start dates "YYYYMMDD", both included.
struct FaixaInicio {
    QString inicial, final;
};

struct OrdemConsumidora {
    bool apta = false;
    QString recusa;      // why a single order may not move (empty when apta or out of the range)
    QString item;        // the order's own item, as stored
    QString descricao;   // its description
    QString necessidade; // need date "YYYYMMDD"
};

// Whether an order may have its start moved (one statement): without a range the first refusal
// of the single-order form (number, master, closed, printed, shop-floor report, in process);
// with one, also its start date inside the range.
OrdemConsumidora QualificaOrdem(Contexto& c, const QString& op, const std::optional<FaixaInicio>& faixa = std::nullopt);

// The orders of the range walk that move with their dependants in one transaction (AlteraFaixa).
inline constexpr int kOrdensPorUnidadeDaFaixa = 250;

// Moves every order of `ops` (each once) that qualifies for the range to `novaData`
// ("YYYYMMDD"). Returns the orders moved. The rows each order leaves are those of
// AlteraDataInicioOP called for it in turn, an order judged from the start the orders before it
// left it; but the orders are read once, before the first moves (one statement), and each moves
// with its dependants as ModEspMPS::MoveComDependentes writes them, on the calendar, planning
// factor and cycles read once for the walk. They move `ordensPorUnidade` (0:
// kOrdensPorUnidadeDaFaixa) to a transaction and to one call of MoveComDependentes (an order an
// order before it shifted judged again there from its new start), all or none; an order passed
// over for its start that the unit shifts into the range, a lock or a failure undoes the unit and
// its orders go again each in its own transaction, where the lock or failure rolls that order
// back (recorded once) and the walk goes on. A released order, one without a start hour or two
// dates to count the days between goes through AlteraDataInicioOP itself, and the orders after it
// are read again. An order closed or released by another user since the walk read it is passed
// over.
int AlteraFaixa(Contexto& c, const QStringList& ops, const FaixaInicio& faixa, const QString& novaData,
                int ordensPorUnidade = 0);

} // namespace qor::AlocacoesItem
