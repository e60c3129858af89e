#pragma once
// The exploded and imploded production plan: per subcentre one row per order with operations
// there (first start and hour on the subcentre, the time of those operations), under it the
// orders one level away (exploded: the orders of the child events of the order's events and
// the rest of the generation run it started; imploded: the orders of the parent events and the
// run's first order), a blank row after each order, the subcentre's status totals, and the
// grand totals. Two statements whatever the number of orders: the plan rows and the related
// orders of all of them.

#include "common/base/Sql.h"
#include "sfc/plano/FiltroPlano.h"
#include "sfc/plano/PlanoSubcentro.h"

#include <QHash>
#include <QStringList>
#include <QVector>
#include <functional>

namespace qor::sfc {

inline constexpr int kColunasExplosao = 10;

enum class SentidoExplosao { Explodido, Implodido };

// The plan's conditions: the operations of the unit on the subcentres of the range, their order
// and its product, the period ("Início": the operations' start) and the statuses.
CondicoesSql CondicoesPlanoExplodido(const Contexto& c, FiltroPlano f);

// One row per subcentre and order over its operations there: with "Início" the operations
// starting in the period (the row's start is the earliest of them), with "Necessidade" all of
// them for the orders needed in the period.
QString SqlPlanoExplodido(const Contexto& c, const FiltroPlano& f);

// The related orders of every order of the plan, in one statement: the field "Origem" names the
// plan's order. An order reached both through the events and through a generation run comes
// twice; each related order's operations are summed once, however many events lead to it.
// By origin, then the related order's start (or need) date, hour and number.
QString SqlRelacionadasExplosao(const Contexto& c, const FiltroPlano& f, SentidoExplosao s);

// The related orders by the plan order's number, in the statement's order.
using RelacionadasExplosao = QHash<QString, QVector<RegistroPlano>>;
RelacionadasExplosao LeRelacionadas(Contexto& c, const QString& sql);

// The related orders of the given plan orders (numbers), as SqlRelacionadasExplosao gives those
// of a plan's filter, in one statement per kOrdensPorRelacionadas orders: driven by the orders'
// keys, so a plan read in parts reads each part's in time of its own orders.
inline constexpr int kOrdensPorRelacionadas = 500;
RelacionadasExplosao LeRelacionadasDasOrdens(Contexto& c, QStringList ordens, SentidoExplosao s, bool porInicio);

// The rows of the grid in the statement's order: each plan row with its related rows and a
// blank row, the subcentre's status totals ("Tot. OPs ..." of the statuses present, "Total no
// Subcentro") and a blank row before the next subcentre. Related rows are never counted.
class MontaExplosao {
public:
    using Saida = std::function<void(const LinhaPlano&)>;
    MontaExplosao(double fator, RelacionadasExplosao relacionadas, Saida saida);
    void registro(const RegistroPlano& r);
    // After the last record: the last subcentre's totals, without a blank row after them.
    void fim();
    bool vazio() const { return plano_.vazio(); }
    // The totals grid rows: one per ticked status (zeros included) and "Total Geral".
    QVector<QStringList> linhasTotais(const StatusOP& s) const;

private:
    // The plan by subcentre makes the plan rows, the totals and the blank row between
    // subcentres; the related rows and the blank row of each order come in between.
    MontaPlano plano_;
    double fator_;
    RelacionadasExplosao relacionadas_;
    Saida saida_;
};

} // namespace qor::sfc
