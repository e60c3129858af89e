#pragma once
// The sales-order planning query (menu 4.1): the instalments of the company's and unit's sales
// orders that are not closed ('E') or cancelled ('C'), filtered by the order's registration
// date, the item's sales family (VNDADFIT) or material family (ENGAITCD), the line's
// application, the item's procedence, the instalment's contractual date, priority and status,
// each with its open quantity (which may be zero or negative: no condition on it) and the
// stock figures of its item (EstoqueItens.h).
//
// Cost: the instalments' statement and a few figures statements whatever the number of rows
// (LeituraPlanejamento).

#include "common/base/Contexto.h"
#include "slp/planejamento/EstoqueItens.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

#include <optional>

namespace qor::slp {

using namespace Qt::Literals::StringLiterals;

// The filter, normalised (NormalizaCodigo), dates "YYYYMMDD" (empty: that side open).
struct FiltroPlanejamento {
    QString cadastroInicial, cadastroFinal;
    bool familiaMateriais = false; // the family bounds are material families (else sales families)
    QString familiaInicial, familiaFinal = QString(10, QLatin1Char('Z'));           // ten characters
    QString aplicacaoInicial, aplicacaoFinal = QString(15, QLatin1Char('Z'));       // fifteen characters
    QString procedenciaInicial = u" "_s, procedenciaFinal = u"Z"_s; // one character
    QString entregaInicial, entregaFinal;
    QString prioridadeInicial = u" "_s, prioridadeFinal = u"Z"_s;
    QString statusInicial = u" "_s, statusFinal = u"Z"_s;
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
// The rows of SqlPlanejamento as they come (BancoDados::consultaEmFluxo; inside a transaction a
// whole read of the connection): the orders are walked in their order and only each order's
// instalments are sorted, so the first rows do not wait for the last. On PostgreSQL the
// statement names its tables in the order of that walk and its server cursor is planned in that
// order (join_collapse_limit 1): the order lines in their key's order, each line's item tables
// looked up by key (each item once), the headers and the instalments merged in their key's
// order. Weighing every order of the nine tables took the planner 60-90 ms, and the cheapest
// start it found joined every line before the first row (scale-100 plant: the first rows in
// about 20 ms instead of 0.13 s, the whole list no slower than the whole read).
plat::Registros ParcelasEmFluxo(Contexto& c, const FiltroPlanejamento& f);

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

// The instalments of a filter read forward in parts, up to `limite` in all, each with its item's
// figures: the instalments are read ahead in batches (the first as large as the first part asked
// for, each next one four times the last, up to kLoteFiguras), and for each batch the figures of
// the items not met before are read with one list statement (EstoqueItens.h); a batch naming
// more than kItensPorLista new items reads the figures of the whole filter's items at once
// instead. The figures are those of one read of every row: an item's figures are read once.
// Outside a transaction the instalments are read on the connection's reading connection as the
// rows come (ParcelasEmFluxo): the first part does not wait for the last row, and the list is
// what was committed when it began.
// Cost: the instalments' statement, then one figures statement per batch with new items. The
// batches grow fast because each figures statement has a fixed cost (on PostgreSQL about 0.1 s
// of planning and scans, whatever the items): the scale-100 plant's 33,806 instalments of the
// default filter take 8 of them.
class LeituraPlanejamento {
public:
    LeituraPlanejamento(Contexto& c, FiltroPlanejamento f, int limite);
    // Appends up to `maximo` more instalments to `r`; false once the last was given.
    bool proximas(int maximo, QVector<ParcelaPlanejada>& r);

    static constexpr int kLoteFiguras = 8192;

private:
    // Reads the next batch of at least `minimo` instalments and their new items' figures.
    void leLote(int minimo);

    Contexto& c_;
    const FiltroPlanejamento f_;
    int restam_;
    std::optional<plat::Registros> rs_;
    QVector<ParcelaPlanejada> lote_; // read, not yet given
    qsizetype dado_ = 0;             // of lote_
    int ultimoLote_ = 0;
    QHash<QString, FigurasEstoque> figuras_;
    QSet<QString> itensLidos_; // items whose figures were read (found or not)
    bool todas_ = false;    // the figures of every item of the filter read
};

// The instalments of the filter, up to `limite` rows, with their items' figures (read whole).
QVector<ParcelaPlanejada> CarregaPlanejamento(Contexto& c, const FiltroPlanejamento& f, int limite);

} // namespace qor::slp
