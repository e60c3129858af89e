#pragma once
// The statements of the instalment selection screens (MSV update, status change): the
// candidates of a filter, the user's selection kept in a work table, selecting one instalment
// or every candidate of a filter at once, deselecting, clearing, and the pick lists of
// orders and products. Every value reaches the SQL through SqlTexto or CondicoesSql.
//
// The selection is keyed by company, unit and user: every statement names the user's rows
// only. An instalment is a candidate while it is open (open quantity above zero, status
// neither 'C' nor 'E', nor 'S' on the MSV screen) and not in the user's selection.

#include "common/base/Contexto.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace qor::slp {

// Which selection a screen keeps.
struct TabelaSelecao {
    QString tabela;              // the work table (rows inserted without a column list)
    bool excluiSuspensas = true; // 'S' instalments are never offered
};
// The MSV update's selection.
TabelaSelecao SelecaoMSV();
// The status change's selection: suspended instalments are offered too.
TabelaSelecao SelecaoStatus();

// The filter of the candidate list, normalised (see Normaliza*), dates as "YYYYMMDD" (empty:
// no limit).
struct FiltroParcelas {
    QString cadastroInicial, cadastroFinal;
    QString entregaInicial, entregaFinal;
    QString previstaInicial, previstaFinal;
    QString tipoInicial, tipoFinal;       // one character
    QString codigoInicial, codigoFinal;   // five characters
    QString pedidoInicial, pedidoFinal;   // ten characters
    QString produtoInicial, produtoFinal; // sixteen characters
    bool aberta = true, liberada = true;
    bool suspensa = true; // a third box where suspended instalments are offered
};

// The normalisation the validation writes back into the filter boxes: apostrophes become
// blanks; a type is one character (empty: one blank); a partner code and an order number
// are zero-filled on the left to their width (the last characters kept); a product is
// padded with blanks to 16 (the first 16 kept).
QString NormalizaTipo(const QString& t);
QString NormalizaZeros(const QString& t, int largura);
QString NormalizaProduto(const QString& t);

// The instalment row (SqlLinhaParcela) of the selection's kind, ending in a condition.
QString SqlLinhaParcelaDe(Contexto& c, const TabelaSelecao& s);
// The candidates of a filter: open instalments matching it and not in the user's
// selection, "ORDER BY 1, 2, 4, 6". The partner bounds apply separately (type from/to, code
// from/to), not as one key.
QString SqlCandidatas(Contexto& c, const TabelaSelecao& s, const FiltroParcelas& f);
// The user's selection as instalment rows still open, "ORDER BY 1, 2, 4, 6".
QString SqlSelecionadas(Contexto& c, const TabelaSelecao& s);
// " (APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA) IN (...)": the instalment of the outer query is
// in the user's rows of the work table (of the connection's company and unit).
QString SqlNaSelecao(Contexto& c, const TabelaSelecao& s);
// SqlCorpoLinhaParcela of the selection's kind over the user's rows of the work table only (the
// rows SqlNaSelecao admits), ending in a condition.
QString SqlCorpoDaSelecao(Contexto& c, const TabelaSelecao& s);
// Selects one instalment (dataSelecao "YYYYMMDD"): nothing when it is no longer open or is
// selected already.
QString SqlSelecionaParcela(Contexto& c, const TabelaSelecao& s, const QString& pedido, const QString& linha,
                            const QString& parcela, const QString& dataSelecao);
// Selects every candidate of a filter in one statement: the rows SqlCandidatas lists.
QString SqlSelecionaCandidatas(Contexto& c, const TabelaSelecao& s, const FiltroParcelas& f,
                               const QString& dataSelecao);
QString SqlDesselecionaParcela(Contexto& c, const TabelaSelecao& s, const QString& pedido, const QString& linha,
                               const QString& parcela);
// Empties the user's selection of the company and unit.
QString SqlLimpaSelecao(Contexto& c, const TabelaSelecao& s);

// Pick lists (CODIGO, NOME) of the products and of the orders of open instalments.
QString SqlProdutosDeParcelas(Contexto& c, const TabelaSelecao& s);
QString SqlPedidosDeParcelas(Contexto& c, const TabelaSelecao& s);

// Each in its own transaction; the number of rows written.
int SelecionaParcela(Contexto& c, const TabelaSelecao& s, const QString& pedido, const QString& linha,
                     const QString& parcela);
int SelecionaCandidatas(Contexto& c, const TabelaSelecao& s, const FiltroParcelas& f);
int DesselecionaParcela(Contexto& c, const TabelaSelecao& s, const QString& pedido, const QString& linha,
                        const QString& parcela);
int LimpaSelecao(Contexto& c, const TabelaSelecao& s);

// A range of dates ("YYYYMMDD", empty: no limit) in a report's filter line: "NOME DE: d ATÉ d",
// "NOME A PARTIR DE: d", "NOME ATÉ: d" or "NOME: TODAS ".
QString FaixaDatas(const QString& nome, const QString& ini, const QString& fim);

// The printed selection: the filter lines of the page header, and the two lines of a selected
// instalment from its texts as listed, by field name (none for a row without an order).
QStringList FiltroRelatorioSelecao(const FiltroParcelas& f);
// The same on the status change's report: the delivery and planned ranges and the partners,
// then the orders, the products and the ticked status boxes in words.
QStringList FiltroRelatorioStatus(const FiltroParcelas& f);
QStringList LinhasRelatorioParcela(const std::function<QString(const char* campo)>& texto);

} // namespace qor::slp
