#pragma once
// Exploded production orders: the orders chosen by application, item, start and need dates and
// status, each with its quantity to produce and what it delivered to stock (transfers of 0 left
// out), and the orders generated in the same run as each listed order that opened a run (one
// level, through the generation log). Two statements for any number of orders: the list, then
// the generated orders of every listed order at once.

#include "sfc/acompanhamento/ProducaoFamilia.h"
#include "sfc/plano/FiltroPlano.h"

namespace qor::sfc {

struct FiltroExplodidas : FiltroItensEDatas {
    QString aplicacaoInicial, aplicacaoFinal; // padded to 15
    StatusOP status;
};

// The listed orders: APLICACAO, OP, COD_ITEM, DESCITEM, DataIni, HoraIni, Necessidade, PRODUZIR,
// PRODUZIDA, Processo (effectivation), Encerrada (end), by start date, start time and order.
QString SqlOrdensExplodidas(const Contexto& c, const FiltroExplodidas& f);
// The orders generated in the run each listed order opened (OPORIGEM: the listed order), with
// the same fields, by run, start date, start time and order. The generated orders are not
// filtered: an order outside the filters is still shown under the order that opened its run.
QString SqlOrdensDaGeracao(const Contexto& c, const FiltroExplodidas& f);

} // namespace qor::sfc
