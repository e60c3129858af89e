#pragma once
// The occupation analysis of the MRP program as data: per subcentre the hours of the open MRP
// events that start in the period (through DEMANDAMRP, DemandaMrp.h) against the free
// capacity, week by week. The week cut, the capacity reads, the grouping and the grid are
// those of the master-schedule analysis (common/capacidade); only the demand statement differs.
//
// Cost: the demand is one grouped query; the work-centre range is read once as a list of
// subcentres and the capacity of all of them in one query (statements bounded by the query,
// not by subcentres or rows); Leitura::PorComando reads the capacity per subcentre instead.

#include "common/capacidade/Ocupacao.h"

namespace qor::crp {

// Demand of the period per subcentre and operator count (columns SubCentro, Mod,
// NumeroEntregas, QuantidadeEnc, Demanda), ordered by subcentre: the open events whose start
// date lies in the period, on the DEMANDAMRP rows of their key; with comMaquina, only the
// subcentres with a machine of the work-centre range.
QString SqlDemandaMrp(const Contexto& c, const ocupacao::Filtros& f, double fator, bool comMaquina = true);

// The subcentres with demand of open MRP events that start in the period (one column): the
// demand test of the headcount per shift and week (ocupacao::CarregaMOD). The analysis lists
// the same subcentres (a subcentre whose only rows have lot 0 has neither row nor headcount).
QString SqlSubcentrosComDemandaMrp(const Contexto& c, const ocupacao::Filtros& f);

ocupacao::ResultadoOcupacao ConsultaOcupacaoMrp(Contexto& c, const ocupacao::Filtros& f,
                                                const QVector<ocupacao::Semana>& semanas, double fator,
                                                ocupacao::Leitura leitura = ocupacao::Leitura::Conjunto);

} // namespace qor::crp
