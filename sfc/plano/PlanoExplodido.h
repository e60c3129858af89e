#pragma once
// The exploded and imploded production plan: per subcentre one row per order with operations
// there (first start and hour on the subcentre, the time of those operations), under it the
// orders one level away (exploded: the orders of the child events of the order's events and
// the rest of the generation run it started; imploded: the orders of the parent events and the
// run's first order), a blank row after each order, the subcentre's status totals, and the
// grand totals. Two statements whatever the number of orders: the plan rows and the related
// orders of all of them; read in steps, a few parts of the subcentre range, each with the
// related orders of its new orders (one statement per kOrdensPorRelacionadas).

#include "common/base/Sql.h"
#include "sfc/plano/FiltroPlano.h"
#include "sfc/plano/PlanoSubcentro.h"

#include <QHash>
#include <QSet>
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
// Slices this large keep the statements few (a month over every subcentre meets some 40,000
// orders in one part): PostgreSQL plans each one with a whole read of the orders, the events'
// orders and the generation runs, however few its keys, about 100 ms a statement at a large
// plant. On SQLite, which reads by the keys, the slice's size changes nothing.
inline constexpr int kOrdensPorRelacionadas = 50000;
RelacionadasExplosao LeRelacionadasDasOrdens(Contexto& c, QStringList ordens, SentidoExplosao s, bool porInicio);
// The statements of LeRelacionadasDasOrdens, one per kOrdensPorRelacionadas orders (no
// duplicates among `ordens`).
QStringList SqlRelacionadasDasOrdens(const Contexto& c, const QStringList& ordens, SentidoExplosao s, bool porInicio);

// The plan's records of the filters (SqlPlanoExplodido), in the statement's order.
QVector<RegistroPlano> LePlanoExplodido(Contexto& c, const FiltroPlano& f);

// The plan's filter in parts of its subcentre range (PartesPorSubcentro), the first to the first
// subcentre holding rows (PrimeiroSubcentro: its first rows at once, where the company's first
// subcentres often have no operation in the period); none when the plan holds no row. SQLite
// reads a part's operations by the subcentres' index, the orders and products by their keys:
// then three subcentres and a few even ranges, each a short read. PostgreSQL joins a part's
// operations to every order and product of the unit read whole and hashed, whatever the part's
// size (a month over every subcentre, scale-100 plant: eight parts cost 1.5 to 2 times the one
// statement, and their related orders a statement each): there the rest is one part.
QVector<FiltroPlano> PartesPlanoExplodido(Contexto& c, const FiltroPlano& f);

// The plan of the filters in parts of its subcentre range (PartesPlanoExplodido), each part
// with the related orders of those of its orders no earlier part held (LeRelacionadasDasOrdens):
// an order on subcentres of several parts has its related orders read once. What the plans read
// in steps share.
class PartesComRelacionadas {
public:
    PartesComRelacionadas(Contexto& c, const FiltroPlano& f, SentidoExplosao s);
    // The next part's records (LePlanoExplodido) and the related orders of its orders not met
    // before; false when every part was read.
    bool proxima(QVector<RegistroPlano>& plano, RelacionadasExplosao& novas);

private:
    Contexto& c_;
    FiltroPlano f_;
    SentidoExplosao s_;
    QVector<FiltroPlano> partes_;
    qsizetype parte_ = 0;
    QSet<QString> lidas_;
};

// The rows of the grid in the statement's order: each plan row with its related rows and a
// blank row, the subcentre's status totals ("Tot. OPs ..." of the statuses present, "Total no
// Subcentro") and a blank row before the next subcentre. Related rows are never counted.
class MontaExplosao {
public:
    using Saida = std::function<void(const LinhaPlano&)>;
    MontaExplosao(double fator, RelacionadasExplosao relacionadas, Saida saida);
    // The related orders of further plan orders (those known already stay).
    void acrescentaRelacionadas(const RelacionadasExplosao& r);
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

// The exploded or imploded plan of the filters read in steps, so its first rows come at once:
// the parts of PartesComRelacionadas, their records one by one into MontaExplosao. The rows and
// totals are those of the whole plan with the related orders of SqlRelacionadasExplosao.
class LeituraPlanoExplosao {
public:
    LeituraPlanoExplosao(Contexto& c, const FiltroPlano& f, SentidoExplosao s, MontaExplosao::Saida saida);
    LeituraPlanoExplosao(const LeituraPlanoExplosao&) = delete;
    LeituraPlanoExplosao& operator=(const LeituraPlanoExplosao&) = delete;
    // Makes rows until `basta` holds after a record, or the plan ends (its last totals made);
    // true when it ended.
    bool le(const std::function<bool()>& basta);
    // The reading in steps as PlanoEmPassos drives it.
    LeituraPlanoExplosao& leitura() { return *this; }
    const MontaExplosao& plano() const { return m_; }

private:
    PartesComRelacionadas partes_;
    MontaExplosao m_;
    QVector<RegistroPlano> plano_; // the part read
    qsizetype posicao_ = 0;        // its next record
    bool terminou_ = false;
};

} // namespace qor::sfc
