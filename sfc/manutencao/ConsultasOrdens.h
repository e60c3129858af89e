#pragma once
// The statements of the production-order maintenance screens: the order list with the orders
// generated with each listed order, the release list, and the pick lists of their filters.
// Texts as the screens leave them (codes padded to their width), dates "YYYYMMDD" (empty: no
// bound on that side).

#include "common/base/Contexto.h"
#include "common/base/Sql.h"

#include <QString>

namespace qor::ManutencaoOP {

inline constexpr int kLargAplicacao = 15;
inline constexpr int kLargItem = 16;
inline constexpr int kLargOP = 10;
inline constexpr int kLargSubcentro = 15;

// The filters of the order list.
struct FiltroLista {
    QString aplicacaoIni, aplicacaoFim; // always compared (a blank final code lists nothing)
    QString itemIni, itemFim;
    QString inicioIni{}, inicioFim{};         // start date range, each end only when given
    QString necessidadeIni{}, necessidadeFim{}; // need date range, the same
    bool abertas = true;    // not released
    bool emProcesso = true; // released
};

// The list's six range conditions (items, applications, start and need dates) on the order
// table named by prefixo ("" or "O."), added to w: the one selection of the listed orders that
// the list and its range date change share, so the change moves no order the list leaves out.
CondicoesSql& FaixasDaLista(CondicoesSql& w, const FiltroLista& f, const QString& prefixo = QString());

// The open orders (neither closed nor ended) of the filters, by start date, start time and
// number: APLICACAO, OP, COD_ITEM, DESCITEM, DataIni, HoraIni, Necessidade, PRODUZIR,
// PRODUZIDA (the sum of the order's stock receipts, 0 without any), Processo (effective date),
// Encerrada (end date).
QString SqlListaOrdens(const Contexto& c, const FiltroLista& f);

// The orders generated in the runs started by the listed orders, in one statement: OPORIGEM
// (the listed order), then the columns of SqlListaOrdens without APLICACAO; by OPORIGEM, start
// date, start time and number. No filter or state applies to the generated orders themselves.
QString SqlDerivadas(const Contexto& c, const FiltroLista& f);

// Applications with production orders of the company and unit (CODIGO, NOME).
QString SqlAplicacoesComOP(const Contexto& c);

// The filters of the release list.
struct FiltroEfetivacao {
    QString inicioIni, inicioFim;         // both required
    QString subcentroIni, subcentroFim;   // padded to 15, always compared
};

// Open orders with quantity left, with an operation on a subcentre of the range and without
// cost allocations or stock transactions, by number: OP, Produto, Descricao, DataIni, HoraIni,
// Quantidade, Necessidade, Efetivacao.
QString SqlListaEfetivacao(const Contexto& c, const FiltroEfetivacao& f);

// The condition "the order (AOPSF_NUM_OP) has an operation on a subcentre of the range".
QString SqlOrdensComOperacaoNaFaixa(const Contexto& c, const QString& subcentroIni, const QString& subcentroFim);

// Subcentres with operations of production orders of the unit (CODIGO, NOME).
QString SqlSubcentrosComOP(const Contexto& c);

// The status of an order for the lists: "EN" ended, "PR" released, "AB" open.
QString StatusOP(const QString& dataEfetivacao, const QString& dataTermino);
// "HHMM..." as "HH:MM".
QString HoraTela(const QString& hora);

} // namespace qor::ManutencaoOP
