#pragma once
// One new production order with every row that belongs to it: header, the run's log row,
// requirements, allocations (the direct components that allow one, then the parts of the kits
// under it), operations with their limit rows (the first one's limit zero, then laid end to end
// from the start), materials, preceding operations, operation texts and material observations,
// copied from the item revision's primary routing. All of it in ONE transaction: a failure leaves
// no part of the order. The caller holds the counter lock; the quality lot follows outside.

#include "common/base/Contexto.h"
#include "mps/producao/Explosao.h"

#include <QString>

namespace qor::GeracaoOP {

struct DadosOrdem {
    QString op;          // 10 digits
    ChaveItem item;      // item and revision
    QString produto;     // the run's product (work row)
    QString status;      // the work row's status
    QString aplicacao;   // 15
    double quantidade = 0;
    QString necessidade, inicio; // "YYYYMMDD"
    QString primeiraOP;  // the run's first order (this one for the product)
    double fatorPlanejamento = 1; // ModEspMPS::FatorPlanejamento, read once for the run
    QString emissao;     // "YYYYMMDD": the server's date, read once for the run (empty: read here)
};

// Throws plat::Erro (nothing of the order written).
void GeraOrdemItem(Contexto& c, const DadosOrdem& d, const QVector<ComponenteEstrutura>& estrutura,
                   const QVector<ParteKit>& partesKit);

} // namespace qor::GeracaoOP
