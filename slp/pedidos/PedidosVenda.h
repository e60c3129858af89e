#pragma once
// The pending and closed sales-orders query (menu 4.3.1): the sales orders of the company and
// unit in a filter, each with its lines and every instalment of each line, the line's ordered
// and open quantities and the free stock left for it.
//
// An instalment is finished when its status is 'E' or 'C'; an order is pending while one
// instalment of any of its lines is not finished, and closed otherwise (also without any
// instalment). The rows come from two statements whatever the number of lines: the listed
// lines with all their instalments (one ordered statement, the lines' sums added up as it is
// read) and, when pending orders are asked for, the free stock of their items (read before the
// first line is handed over, since each line takes its share in the lines' order).

#include "common/base/Contexto.h"
#include "common/base/Sql.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

#include <optional>

namespace qor::slp {

// The filter, normalised (see NormalizaDestino and SelecaoParcelas.h), dates "YYYYMMDD" (empty:
// no limit).
struct FiltroPedidos {
    QString emissaoInicial, emissaoFinal;
    QString tipoInicial, tipoFinal;       // one character
    QString codigoInicial, codigoFinal;   // five characters
    QString pedidoInicial, pedidoFinal;   // ten characters
    QString destinoInicial, destinoFinal; // five characters
    bool pendentes = true, encerrados = true;
};

// A destination bound: apostrophes become blanks, padded with blanks to five (the first five
// kept).
QString NormalizaDestino(const QString& t);

// The listed lines: one row per order line, by order and line.
QString SqlLinhasPedidos(Contexto& c, const FiltroPedidos& f);
// The listed lines each with every instalment (outer joined: a line without any gives one row
// with its instalment's fields null), by order, line, contractual date and instalment.
QString SqlLinhasComParcelas(Contexto& c, const FiltroPedidos& f);
// The stock of the items of pending orders in the filter (whatever the status boxes) in
// unblocked, active, generic locations, per item.
QString SqlEstoqueLivre(Contexto& c, const FiltroPedidos& f);
// The unit's orders joined with their lines and instalments (VNDAPECD, VNDAPEIT, VNDAPEPC),
// whatever the status: the conditions further conditions are added to.
CondicoesSql CondicoesPedidosComParcelas(Contexto& c);
// Pick lists (CODIGO, NOME) of the unit's orders and of their destinations.
QString SqlPedidosDaUnidade(Contexto& c);
QString SqlDestinosDaUnidade(Contexto& c);

// The free stock served to the lines, in their order: a line without an open quantity, or
// whose item has no stock, gets 0; otherwise it shows what is left of its item's stock (which
// may be negative), and takes its open quantity from it when that is enough, in full or not at
// all (a later, smaller line may still be served).
class EstoqueLivre {
public:
    explicit EstoqueLivre(QHash<QString, double> estoque = {}) : estoque_(std::move(estoque)) {}
    double serve(const QString& item, double saldo);
    // The quantity given to the lines so far.
    double dado(const QString& item) const { return dado_.value(item); }

private:
    QHash<QString, double> estoque_;
    QHash<QString, double> dado_;
};

// One row of the result, by kind.
struct LinhaPedidoVenda {
    enum class Tipo { Pedido, Linha, Parcela, Separador };
    Tipo tipo = Tipo::Separador;
    QString pedido;
    // An order row.
    QString emissao, tipoCliente, cliente, nomeCliente, destino, descricaoDestino;
    // A line row.
    QString linha, item, revisao, unidade, descricao;
    double disponivel = 0;
    // An instalment row.
    QString status, prioridade, dataContratual, dataPrevista;
    bool atrasada = false; // planned before today, open and unfinished
    // Line and instalment rows.
    double pedida = 0, saldo = 0;
};

} // namespace qor::slp

// Moved in memory as a whole when a long list of rows grows.
Q_DECLARE_TYPEINFO(qor::slp::LinhaPedidoVenda, Q_RELOCATABLE_TYPE);

namespace qor::slp {

// The report's title ("PEDIDOS DE VENDAS" and the kinds ticked) and filter line.
QString TituloPedidos(const FiltroPedidos& f);
QString LinhaFiltroPedidos(const FiltroPedidos& f);

// The rows of a filter read forward in parts: per order its row, per line its row followed by
// its instalments, a separator between orders; none when nothing matches. hoje: the server date.
// A part ends with a whole line (its sums and free stock are known once its last instalment is
// read). The free stock is read with the first part, when there is a row.
class LeituraPedidos {
public:
    LeituraPedidos(Contexto& c, FiltroPedidos f, const QDate& hoje);
    // Appends about `maximo` more rows to `r` (whole lines: a line's instalments may take it
    // past); false once the last was given.
    bool proximas(int maximo, QVector<LinhaPedidoVenda>& r);

private:
    // The line kept until its last instalment: what goes before it (a separator, its order's
    // row), its row and its instalments, handed over with the line's free stock.
    void entrega(QVector<LinhaPedidoVenda>& r);

    Contexto& c_;
    const FiltroPedidos f_;
    const QString dia_;
    std::optional<plat::Registros> rs_;
    EstoqueLivre livre_;
    QVector<LinhaPedidoVenda> linha_;
    qsizetype daLinha_ = 0; // the line's row in linha_
    QString pedido_, numLinha_;
    bool fim_ = false;
};

// The same read whole.
QVector<LinhaPedidoVenda> CarregaPedidos(Contexto& c, const FiltroPedidos& f, const QDate& hoje);

} // namespace qor::slp
