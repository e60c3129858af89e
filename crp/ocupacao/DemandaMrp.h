#pragma once
// The routing demand of the open MRP events (DEMANDAMRP) and the hours it gives.
//
// An open MRP event is a PLNAEVEN row of the company and unit with a net need other than 0
// whose MSV delivery (same application, product, revision, contractual date and priority) is
// neither finalised ("F") nor closed ("E"). Its start day number is found in the production
// calendar, and DEMANDAMRP holds, per event key (company, unit, application, item, revision,
// calendar date of the start), the operations of the item's primary routing.
//
// The hours of an event on a DEMANDAMRP row are built here and nowhere else:
//     (AEVEN_QTD_NEC / LOTE_PROD) * (EXECUCAO * f) + PREPARACAO * f
// with f the planning-unit factor; rows with a lot of 0 give no hours (they are left out of
// the join, as the MSV occupation leaves them out).
//
// Users: the occupation analysis of the MRP program (OcupacaoMrp.h) and, later, the item and
// event demand of a subcentre and the production plan query.

#include "common/base/Contexto.h"
#include "common/capacidade/CargaDemanda.h"

#include <QString>

namespace qor::crp {

// The conditions of an open MRP event of the company and unit (PLNAEVEN in the FROM list;
// no leading AND).
QString SqlEventoAberto(const Contexto& c);

// The DEMANDAMRP rows of an event: the event's start day joined to the calendar
// (AEVEN_DATA_INICIO = ACALE_DATA_SEQ) and the rows of its key on that date, lot other than 0.
// Expects PLNAEVEN, CPRACALE and DEMANDAMRP in the FROM list; no leading AND.
QString SqlDemandaDoEvento();

// Hours of an event on one DEMANDAMRP row (the formula above), f written with 7 decimals. On
// the kinds that divide whole numbers as whole numbers the quotient is taken in floating point.
QString SqlHorasEvento(const Contexto& c, double fator);

// "Carga Demanda": the company and unit's rows replaced by the primary routing of the open
// events that start up to the final date (no lower bound), in ONE transaction: readers never
// see the table half loaded, and a failure keeps the old rows. Other companies' and units' rows
// are left alone. Rows with a lot of 0 are copied as they are.
//
// On the kinds of this platform the reload is differential and ends with the same rows: the
// rows of keys no such event has are removed (SqlExcluiDemandaMrpSemEvento), then the rows no
// primary routing row gives, the rows whose values differ from what the reload writes (the
// event's item and revision, the rest from the routing row) are changed and the missing ones
// added (SqlCarregaDemandaMrp only adds rows not there). A reload that changes nothing writes
// nothing, and a second reload changes nothing. ModoCarga::Diferencial finds those rows in one pass over the
// table's rows and the open events' routing rows and writes only them, by their keys; with the
// final date of the last such reload recorded, the pass reads only the rows of the items written
// since then (ocupacao::TomaMarcas: an event, a routing row or a row of the table written, the
// events of a delivery written; another final date: also every row of the events that start
// between the two dates; the calendar's dates written or very many items: the whole pass);
// ModoCarga::DiferencialPorPeriodo runs the four statements over every row. The classic kinds (and ModoCarga::Completa) remove
// every row of the company and unit and load them again.
QString SqlExcluiDemandaMrp(const Contexto& c);
QString SqlCarregaDemandaMrp(const Contexto& c, const QString& dataFim); // "YYYYMMDD"
QString SqlExcluiDemandaMrpSemEvento(const Contexto& c, const QString& dataFim);

// The outcome as the MSV reload reports it (ocupacao::MostraDesfecho shows it). Never throws.
ocupacao::ResultadoCarga CarregaDemandaMrp(Contexto& c, const QString& dataFim,
                                           ocupacao::ModoCarga modo = ocupacao::ModoCarga::Diferencial);

} // namespace qor::crp
