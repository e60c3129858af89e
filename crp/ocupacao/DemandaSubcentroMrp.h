#pragma once
// The demand of one subcentre in the period of the MRP occupation analysis: the items of the
// open MRP events that start in the period with routing demand (DEMANDAMRP, lot other than 0)
// on it, and the events of one item, each with its net need, its demand hours and its days of
// occupation.
//
// Hours only through SqlHorasEvento (DemandaMrp.h). The need of an event counts once for every
// demand row of it on the subcentre (one per routing operation there): an item with two
// operations on the subcentre shows twice its events' need. The days are the hours of the rows whose start date
// has free capacity on the subcentre ("SBCT" row, ACCMO_TEMPO_CAPAC - ACCMO_TEMPO_OP other than
// 0) divided by the mean free capacity of those rows; days over and under capacity may cancel:
// a mean of 0 gives 0 days.
//
// Cost: Leitura::Conjunto reads a list with its hours and days in one grouped statement;
// Leitura::PorComando reads the list, then the hours and the days of each row with a statement
// each (the reference; the same figures).

#include "common/base/Contexto.h"
#include "common/capacidade/DemandaSubcentro.h"
#include "common/capacidade/Ocupacao.h"

#include <QString>
#include <QVector>

namespace qor::crp {

struct DemandaEvento {
    QString empresa, unidade, aplicacao;
    QString contratual; // the delivery's contractual date, "YYYYMMDD"
    QString prioridade;
    QString evento;
    QString necessidade; // the event's start date, "YYYYMMDD"
    QString item, revisao, descricao;
    double quantidade = 0, horas = 0, dias = 0;
};

// The items, by item code and revision.
QVector<ocupacao::DemandaItem> ItensDoSubcentroMrp(Contexto& c, const ocupacao::Filtros& f, const QString& subcentro,
                                                   double fator, ocupacao::Leitura leitura = ocupacao::Leitura::Conjunto);

// The events of one item, by start date, then event number.
QVector<DemandaEvento> EventosDoItemMrp(Contexto& c, const ocupacao::Filtros& f, const QString& subcentro,
                                        const QString& item, const QString& revisao, double fator,
                                        ocupacao::Leitura leitura = ocupacao::Leitura::Conjunto);

// The rows the lists sum, raw: event, item, need, times and lot, and the free capacity of the
// start date (null without any); one item when given (the benchmark's reference).
QString SqlLinhasDemandaSubcentroMrp(const Contexto& c, const ocupacao::Filtros& f, const QString& subcentro,
                                     const QString& item = QString(), const QString& revisao = QString());

} // namespace qor::crp
