#pragma once
// What the finite-capacity programme reads before it calculates: the utilisation factor and
// time factor, the carried hours, the period's days with their shift windows, the open
// operations of the subcentre in the order of the options with their routing sums, the
// subcentre's setup pairs, which operations wait for another subcentre and which orders have
// stock movements. Set-based: one statement per kind of data, whatever the number of
// operations, days or slots; ModoLeitura::PorLinha reads the same per row and per day (the
// classic way), for comparison.

#include "common/base/Contexto.h"
#include "sfc/programacao/Motor.h"
#include "sfc/programacao/Periodo.h"

namespace qor::sfc {

// What a programme is computed for (the screen keeps it with the result).
struct ParametrosProgramacao {
    TipoPeriodo tipo = TipoPeriodo::Semana;
    QString periodo;   // "WWYYYY" / "MMYYYY"
    QString subcentro; // 15 characters
    DiasPeriodo dias;
    bool antecipa = false;   // "Antecipar a Data Previstas da OP"
    bool ordena = true;      // "Ordena por Seqüência de Produção"
    bool emProducao = false; // "Mostra OPs em Produção"
};

// Whether two requests compute the same programme: the same period and its days, subcentre and
// options.
bool MesmoPedido(const ParametrosProgramacao& a, const ParametrosProgramacao& b);

enum class ModoLeitura { Conjunto, PorLinha };

// The SQL of the operations of the programme, in the order of the options.
QString SqlOperacoesProgramar(const Contexto& c, const ParametrosProgramacao& p);

EntradaProgramacao CarregaEntrada(Contexto& c, const ParametrosProgramacao& p,
                                  ModoLeitura modo = ModoLeitura::Conjunto);

} // namespace qor::sfc
