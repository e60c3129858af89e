#pragma once
// What the analysis queries of the master schedule of sales share (menu 1.5.3): the optional
// period of delivery dates and its report line, the sales families with deliveries in a
// period (the family pick list), and the statements of the products without production
// sequence and of the non-critical deliveries. Statements and texts only; the screens show
// the rows these return.

#include "common/base/Contexto.h"

#include <QString>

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

} // namespace qor::analisemsv
