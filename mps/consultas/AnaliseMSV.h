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

namespace qor::analisemsv {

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
QString SqlAtrasoPorProduto(const Contexto& c, const Periodo& p, const QString& produtoInicial,
                            const QString& produtoFinal);
// The quantity still to produce per product (PRODUTO, QTD), products in the range: to make -
// made (above zero) of the production orders of the company and unit neither closed nor ended
// that start by the period's last date (whatever their start when it has none).
QString SqlAProduzirPorProduto(const Contexto& c, const Periodo& p, const QString& produtoInicial,
                               const QString& produtoFinal);

// ---- Look-ups per product, read for a whole set of products at once -------------------------
// `produtos` is a statement whose single column lists the product codes (a subquery); the
// results are keyed by the code without its trailing blanks, and a product without a value is
// absent (0 for the caller).

inline const QString kMsgProdutoNaoCadastrado = QStringLiteral("PRODUTO NÃO CADASTRADO");
inline const QString kMsgSubcentroNaoCadastrado = QStringLiteral("SUBCENTRO NÃO CADASTRADO");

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

} // namespace qor::analisemsv
