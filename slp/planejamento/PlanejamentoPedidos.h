#pragma once
// The sales-order planning query (menu 4.1): the instalments of the company's and unit's sales
// orders that are not closed ('E') or cancelled ('C'), filtered by the order's registration
// date, the item's sales family (VNDADFIT) or material family (ENGAITCD), the line's
// application, the item's procedence, the instalment's contractual date, priority and status,
// each with its open quantity (which may be zero or negative: no condition on it) and the
// stock figures of its item (EstoqueItens.h).
//
// Cost: two statements whatever the number of rows: the instalments, and the figures of the
// items those instalments name.

#include "common/base/Contexto.h"
#include "slp/planejamento/EstoqueItens.h"

#include <QString>
#include <QVector>

namespace qor::slp {

// The filter, normalised (NormalizaCodigo), dates "YYYYMMDD" (empty: that side open).
struct FiltroPlanejamento {
    QString cadastroInicial, cadastroFinal;
    bool familiaMateriais = false; // the family bounds are material families (else sales families)
    QString familiaInicial, familiaFinal = QString(10, QLatin1Char('Z'));           // ten characters
    QString aplicacaoInicial, aplicacaoFinal = QString(15, QLatin1Char('Z'));       // fifteen characters
    QString procedenciaInicial = QStringLiteral(" "), procedenciaFinal = QStringLiteral("Z"); // one character
    QString entregaInicial, entregaFinal;
    QString prioridadeInicial = QStringLiteral(" "), prioridadeFinal = QStringLiteral("Z");
    QString statusInicial = QStringLiteral(" "), statusFinal = QStringLiteral("Z");
};

// A code bound as the query compares it: apostrophes become blanks, padded with blanks or cut
// to `largura` (an empty one-character code is one blank).
QString NormalizaCodigo(const QString& t, int largura);

// The instalments (PEDIDO, LINHA, DATA_CONTR, DATA_PREV, MULTA, PRIORIDADE, COD_ITEM,
// DESCRICAO, SALDO, PROCEDENCIA, CICLO_FAB, APLICACAO, STATUS, TIPOCLIENTE, CODIGOCLIENTE,
// NOMECLIENTE), by order and contractual date.
QString SqlPlanejamento(const Contexto& c, const FiltroPlanejamento& f);
// The distinct items of those instalments (COD_ITEM), for the stock figures.
QString SqlItensPlanejamento(const Contexto& c, const FiltroPlanejamento& f);

// Pick lists (CODIGO, NOME).
QString SqlAplicacoesPV(const Contexto& c);
QString SqlFamiliasVendaPV(const Contexto& c);
QString SqlFamiliasMateriaisPV(const Contexto& c);
QString SqlPrioridadesPV(const Contexto& c);
QString SqlStatusPV(const Contexto& c);
QString SqlProcedencias(const Contexto& c);

struct ParcelaPlanejada {
    QString pedido, linha, dataContratual, dataPrevista, prioridade, item, descricao, procedencia, aplicacao, status,
        tipoCliente, cliente, nomeCliente; // texts as stored
    double multa = 0, saldo = 0;
    int cicloFab = 0;
    FigurasEstoque estoque;
};

// The instalments of the filter, up to `limite` rows, with their items' figures.
QVector<ParcelaPlanejada> CarregaPlanejamento(Contexto& c, const FiltroPlanejamento& f, int limite);

} // namespace qor::slp
