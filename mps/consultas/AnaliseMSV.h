#pragma once
// What the analysis queries of the master schedule of sales share (menu 1.5.3): the optional
// period of delivery dates and its report line, the sales families with deliveries in a
// period (the family pick list), and the statements of the products without production
// sequence and of the non-critical deliveries. Statements and texts only; the screens show
// the rows these return.

#include "common/base/Contexto.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <cmath>
#include <memory>

namespace qor::analisemsv {

using namespace Qt::Literals::StringLiterals;

inline constexpr int kLargFamilia = 10;

// A period of delivery dates, "YYYYMMDD" each, empty when that bound is not given.
struct Periodo {
    QString inicial;
    QString final;
};

// The period's report text after its prefix: "DE: 01/03/2026 ATÉ 31/03/2026",
// "A PARTIR DE: ...", "ATÉ: ..." or ": TODAS " (prefix "ENTREGA " gives "ENTREGA : TODAS ").
QString TextoPeriodo(const QString& prefixo, const Periodo& p);

// Which delivery date the period applies to (and the rows' order).
enum class DataEntrega { Contratual, Prevista };

// The sales families (CODIGO, NOME) that have deliveries of the company and unit with the
// chosen date in the period, by code.
QString SqlFamiliasComEntregas(const Contexto& c, DataEntrega data, const Periodo& p);

// Open MSV deliveries planned in the period (of every company and unit) whose product can be
// made (a routing, or a production order with operations in the delivery's company and unit)
// and has no production sequence in any subcentre: one row per application and product
// (Aplicacao, CodigoItem, Descricao), by product and application.
QString SqlProdutosSemSequencia(const Contexto& c, const Periodo& p);

// The filters of the non-critical deliveries.
struct FiltroNaoCriticas {
    DataEntrega data = DataEntrega::Contratual;
    Periodo periodo;
    QString familiaInicial; // padded to kLargFamilia
    QString familiaFinal;
    bool producao = true; // events of made procedences ("Produção"); false: the others ("Compras")
};

// Open deliveries of the company and unit, with something left to deliver, in the family range
// and the period, that have MRP events none of which still needs a quantity of the plan kind
// (a procedence missing from GRLAPROC counts as bought): Aplicacao, CodigoItem, Descricao,
// Contratual, Entrega, QtdEncomendada, QtdEntregue, Saldo, Evento; by the chosen date,
// product and application.
QString SqlEntregasNaoCriticas(const Contexto& c, const FiltroNaoCriticas& f);

// The late quantity per product (PRODUTO, QTD), products in the range (blank ends: no bound):
// the open quantity (ordered - delivered, above zero) of the open deliveries of the company
// and unit planned before the period's first date, of every application, with or without
// routing demand. Empty text when the period has no first date (nothing is late then).
// `produtoAntesDe`, where given, also keeps the products below it (a part of the range).
QString SqlAtrasoPorProduto(const Contexto& c, const Periodo& p, const QString& produtoInicial,
                            const QString& produtoFinal, const QString& produtoAntesDe = {});
// The quantity still to produce per product (PRODUTO, QTD), products in the range: to make -
// made (above zero) of the production orders of the company and unit neither closed nor ended
// that start by the period's last date (whatever their start when it has none).
QString SqlAProduzirPorProduto(const Contexto& c, const Periodo& p, const QString& produtoInicial,
                               const QString& produtoFinal, const QString& produtoAntesDe = {});

// ---- Look-ups per product, read for a whole set of products at once -------------------------
// `produtos` is a statement whose single column lists the product codes (a subquery), or a
// list of quoted codes (SqlTexto, comma-separated, never empty); the results are keyed by the code without its trailing blanks, and a product without a value is
// absent (0 for the caller).

inline const QString kMsgProdutoNaoCadastrado = u"PRODUTO NÃO CADASTRADO"_s;
inline const QString kMsgSubcentroNaoCadastrado = u"SUBCENTRO NÃO CADASTRADO"_s;

// Item descriptions (trailing blanks removed); an item missing from ENGAITCD is absent.
QHash<QString, QString> DescricoesDosItens(Contexto& c, const QString& produtos);

// The late quantity: what is still open (ordered less delivered) of the company's and unit's
// deliveries planned before the period's first date, neither finalised nor closed, whatever
// their subcentre or application. Nothing without a first date.
QHash<QString, double> QtdEmAtraso(Contexto& c, const Periodo& p, const QString& produtos);

// The quantity to produce: what is left to make of the open production orders of the company
// and unit (neither closed nor ended) that start on or before the period's last date (every one
// without a last date).
QHash<QString, double> QtdAProduzir(Contexto& c, const Periodo& p, const QString& produtos);

// ---- Ordered products of one subcentre ------------------------------------------------------

// The subcentres of the company (CODIGO, NOME) with routing demand of deliveries planned in the
// period, by code (the subcentre pick list).
QString SqlSubcentrosComDemanda(const Contexto& c, const Periodo& p);

// One product the MSV asks the subcentre to make in the period. A delivery counts once for
// every routing-demand row it has on the subcentre (two operations there count it twice).
struct ProdutoEncomendado {
    QString produto;   // trailing blanks removed
    QString descricao; // kMsgProdutoNaoCadastrado when the item is missing
    double encomendada = 0, entregue = 0;
    double estoque = 0;   // over all locations
    double produzida = 0; // stock entries of the orders of the deliveries' primary events, in the period
    double atraso = 0, aProduzir = 0;
};

struct SituacaoSubcentro {
    QVector<ProdutoEncomendado> produtos; // by product code
    int comandos = 0;                     // statements read
};

// The products of the subcentre's deliveries planned in the period (subcentre padded or not),
// with every quantity; a fixed number of statements, whatever the number of products.
SituacaoSubcentro SituacaoNoSubcentro(Contexto& c, const QString& subcentro, const Periodo& p);

// ---- Summary by period and subcentre ----------------------------------------------------------

// The period of a summary: the month of a date ("YYYYMM") or its production-calendar week
// ("YYYYWW": CPRACALE's year and week of the date; a date without a calendar row has none).
enum class TipoPeriodo { Mensal, Semanal };

// "YYYY/MM" or "YYYY/WW" of a period code.
QString TextoCodigoPeriodo(const QString& codigo);

struct FiltroResumo {
    Periodo periodo;                          // planned delivery dates
    QString subcentroInicial, subcentroFinal; // padded to 15 or not
    TipoPeriodo tipo = TipoPeriodo::Mensal;
    bool detalhado = false; // the products of each subcentre and period as well
};

// Ordered and produced quantities; the balance and the fulfilment percentage, which is 100 when
// nothing was ordered or more was produced than ordered.
struct QuantidadesResumo {
    double encomendada = 0, produzida = 0;
    double saldo() const { return encomendada - produzida; }
    double atendimento() const;
};

struct ProdutoResumo {
    QString produto, descricao; // trailing blanks removed
    QuantidadesResumo q;
};

// One period and subcentre: what its deliveries planned in the filter's dates ordered (a
// delivery counts once per routing-demand row of the subcentre, whatever its status), and what
// the production orders of the primary events of the subcentre's deliveries planned in the same
// month put into stock in the period. Its products (detailed) cover the whole period, whatever
// the dates of the filter; items missing from ENGAITCD have none.
struct SubcentroResumo {
    QString periodo;   // code, "YYYYMM" or "YYYYWW"
    QString subcentro; // trailing blanks removed
    QString descricao; // "SUBCENTRO NÃO CADASTRADO" when the subcentre is missing
    QuantidadesResumo q;
    QVector<ProdutoResumo> produtos;
};

struct ResumoPeriodos {
    QVector<SubcentroResumo> linhas; // by period and subcentre
    int comandos = 0;
};

// A fixed number of statements, whatever the number of periods, subcentres and products.
ResumoPeriodos ResumoPorPeriodo(Contexto& c, const FiltroResumo& f);

// The same rows, in the same order, one period at a time, for a screen that shows the first
// rows before the rest are computed: a period's rows cost about its share of the whole. The
// first call reads the periods the deliveries of the filter's dates fall in (the months between
// the first and the last, or their calendar weeks); each call then hands over the rows of the
// next period that has any, with a fixed number of statements (the subcentres' descriptions are
// read once and kept for later periods).
class LeituraResumo {
public:
    LeituraResumo(Contexto& c, const FiltroResumo& f);
    ~LeituraResumo();
    LeituraResumo(const LeituraResumo&) = delete;
    LeituraResumo& operator=(const LeituraResumo&) = delete;

    // Appends every row of the next period with rows (`maximo` is not a bound: a period comes
    // whole); false once no period is left.
    bool proximas(int maximo, QVector<SubcentroResumo>& r);
    // The statements read so far.
    int comandos() const;

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

// ---- Ordered products by sales family --------------------------------------------------------

inline const QString kMsgFamiliaNaoCadastrada = u"FAMÍLIA DE VENDAS NÃO CADASTRADA"_s;

struct FiltroFamilias {
    Periodo periodo;                      // planned delivery dates, both given
    QString familiaInicial, familiaFinal; // padded to kLargFamilia or not
    bool detalhado = false;               // one group per product of a family; false: per family
    bool comNecessidade = false, comProjetado = false; // the selection (neither: every group)
    bool paraMRP = false; // stock of locations not blocked for the MRP; false: for consumption
};

// A group's quantities: ordered (E) and delivered (D) of the deliveries planned in the period,
// stock (S), produced in the period, late before it, and still to produce (P) on open orders.
// Quantities needed and projected come from E, D, S and P only, to the cent.
struct QuantidadesFamilia {
    double encomendada = 0, entregue = 0, estoque = 0, produzida = 0, atraso = 0, aProduzir = 0;
    // E - D - S - P.
    double falta() const { return std::round((encomendada - entregue - estoque - aProduzir) * 100.0) / 100.0; }
    double necessaria() const { return falta() > 0 ? falta() : 0.0; }
    // D + S + P - E above zero; per product (detailed) zero as well when more was delivered
    // than ordered.
    double projetado(bool detalhado) const { return falta() < 0 && !(detalhado && entregue > encomendada) ? -falta() : 0.0; }
    QuantidadesFamilia& operator+=(const QuantidadesFamilia& o);
};

// One group as read: a family (summary) or a product of a family (detailed); codes and
// descriptions without trailing blanks; `descricao` the product's in the detailed view
// (kMsgProdutoNaoCadastrado when the item is missing), the family's in the summary.
struct GrupoFamilia {
    QString familia, produto;
    QString descricao, descricaoFamilia; // kMsgFamiliaNaoCadastrada when the family is missing
    QuantidadesFamilia q;
};

struct LinhaFamilia {
    enum class Tipo { Grupo, Total, Branco };
    Tipo tipo = Tipo::Branco;
    GrupoFamilia g; // a family total: the family's sums, its product "Total"
};

struct SituacaoFamilias {
    QVector<LinhaFamilia> linhas;
    QuantidadesFamilia total; // of the groups shown
    bool leu = false;         // groups were read (the selection may have dropped them all)
    int comandos = 0;
};

// Whether the selection keeps a group: with a box ticked, a quantity needed (E - D - S - P
// above zero) or projected (D + S + P - E above zero, whatever was delivered).
bool Selecionado(const QuantidadesFamilia& q, const FiltroFamilias& f);

// The rows of the groups read (in family and product order): the groups the selection keeps
// and, detailed, each family's total row after its products when any is shown, a blank row
// between families shown.
SituacaoFamilias MontaSituacaoFamilias(const QVector<GrupoFamilia>& grupos, const FiltroFamilias& f);

// The late quantity and the quantity to produce per family (keyed by the family code without
// trailing blanks), counting only products with a delivery planned in the period; the quantity
// to produce per product of the families (keyed by the product), of orders whose need date
// falls in a month with a delivery of the product.
QHash<QString, double> QtdEmAtrasoPorFamilia(Contexto& c, const FiltroFamilias& f);
QHash<QString, double> QtdAProduzirPorFamilia(Contexto& c, const FiltroFamilias& f);
QHash<QString, double> QtdAProduzirNoMesDaEntrega(Contexto& c, const FiltroFamilias& f);

// Per family, or per product of each family, of the range: ordered and delivered (deliveries
// of the company and unit planned in the period, whatever their status), stock (in the active
// locations not blocked for the use chosen, of items with a delivery planned in the period),
// produced (the stock entries of the period of items with a delivery planned in the entry's
// month), late and to produce; items without a sales family never count. A fixed number of
// statements, whatever the number of families and products.
SituacaoFamilias SituacaoPorFamilia(Contexto& c, const FiltroFamilias& f);

} // namespace qor::analisemsv
