#pragma once
// One new production order with every row that belongs to it: header, the run's log row,
// requirements, allocations (the direct components that allow one, then the parts of the kits
// under it), operations with their limit rows (the first one's limit zero, then laid end to end
// from the start), materials, preceding operations, operation texts and material observations,
// copied from the item revision's primary routing. All of it in ONE transaction: a failure leaves
// no part of the order. The caller holds the counter lock; the quality lot follows outside.

#include "common/base/Contexto.h"
#include "common/base/Dialeto.h"
#include "common/planejamento/CalendarioProducao.h"
#include "mps/producao/Explosao.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace qor::GeracaoOP {

// The routing revision of an item revision (the lowest one with a revision record) and the users
// that record names.
struct RoteiroItem {
    QString revisao, cadastro, efetivacao;
};

struct DadosOrdem {
    QString op;          // 10 digits
    ChaveItem item;      // item and revision
    QString produto;     // the run's product (work row)
    QString status;      // the work row's status
    QString aplicacao;   // 15
    double quantidade = 0;
    QString necessidade, inicio; // "YYYYMMDD"
    QString primeiraOP;  // the run's first order (this one for the product)
    double fatorPlanejamento = 1; // ModEspMPS::FatorPlanejamento, read once for the run
    QString emissao;     // "YYYYMMDD": the server's date, read once for the run (empty: read here)
    // The item's routing revision read once for the run (LeRoteiros; none found: blank, with the
    // caller as its users); not given: read here.
    std::optional<RoteiroItem> roteiro;
    // The quality lot the order is written with (15; empty: none, or given afterwards).
    QString lote;
    // False: the operations are laid out by the caller (ModEspMPS::ReprogramaOrdens over the
    // orders of its unit) in the same transaction.
    bool reprograma = true;
};

// The routing revisions of the item revisions, by ChaveItem::texto() (the items bound, one
// statement per list of values; an item revision without one is absent).
QHash<QString, RoteiroItem> LeRoteiros(Contexto& c, const QVector<ChaveItem>& itens);

// The routing an order copies: its item revision's routing revision with its users (as
// LeRoteiros) and the operations of that revision's primary routing by operation and priority,
// with their hours for the order's quantity (ModEspMPS::SqlHorasOperacao on the order's factor),
// and the item's manufacturing cycle as its column holds it.
struct RoteiroOrdem {
    RoteiroItem roteiro;
    std::vector<ModEspMPS::OperacaoNova> operacoes;
    QVariant ciclo;
};

// The routings of the orders (of distinct item revisions, as a run's are), by order number: one
// statement per list of values. An order whose item revision has no routing revision is absent.
// ciclos, when given, gets every order's item's cycle as RoteiroOrdem::ciclo holds it, by order
// number, from the same statement (the orders' quantities given, their dates not needed).
QHash<QString, RoteiroOrdem> LeRoteirosDasOrdens(Contexto& c, const QVector<DadosOrdem>& ordens,
                                                 QHash<QString, QVariant>* ciclos = nullptr);

// One order to write with its item's direct components and the kit parts under them and, when
// the caller laid them out (ModEspMPS::LancaOrdemNova), its operations with their starts and
// limits: then GeraOrdens writes its operations and their limit rows with those values.
struct OrdemNova {
    DadosOrdem dados;
    QVector<ComponenteEstrutura> estrutura;
    QVector<ParteKit> partesKit;
    std::optional<std::vector<ModEspMPS::OperacaoNova>> operacoes{};
};

// The rows of several orders (a unit of a run; of distinct item revisions, as a run's are)
// written together, each table's rows by one statement with the values bound (on SQLite a
// couple of hundred orders, allocations or operations to a statement), in one transaction (the
// caller's when open): each order gets the rows GeraOrdemItem would give it alone. Orders that
// bring their operations laid out (all of the call's, or none) get them with those starts and
// limit rows. Otherwise the operations are not laid out (the caller lays them,
// ModEspMPS::ReprogramaOrdens), and without limites their limit rows are left to the caller too
// (ModEspMPS::CompletaLimitesEReprograma from the operations' starts writes them with the
// layout). comAsOrdens adds statements of the caller's sent with the orders' rows (on
// PostgreSQL in the same statement: none of them may touch the orders' rows). Throws plat::Erro
// (nothing of the orders written). Returns the operations copied, over all the orders.
int GeraOrdens(Contexto& c, const QVector<OrdemNova>& ordens, bool limites = true,
               const std::function<void(ComandosJuntos&)>& comAsOrdens = {});

// One order alone, its operations laid out unless d.reprograma is false. Throws plat::Erro
// (nothing of the order written). Returns the operations copied.
int GeraOrdemItem(Contexto& c, const DadosOrdem& d, const QVector<ComponenteEstrutura>& estrutura,
                  const QVector<ParteKit>& partesKit);

} // namespace qor::GeracaoOP
