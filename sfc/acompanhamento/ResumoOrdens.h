#pragma once
// The summary of production orders: for the orders issued in a range of months and charged to a
// range of applications, the number in each of ten situations (open, open and late, open for
// the future, in process, open or in process, in process ahead of plan, on time, late, closed,
// all), lateness judged against a reference date; and the statement that lists the orders of
// one situation under the same conditions, for the order list.

#include "common/base/Contexto.h"

#include <QString>

namespace qor::sfc {

inline constexpr int kSituacoesOrdens = 10;

struct FiltroResumoOrdens {
    QString mesInicial, mesFinal;             // "YYYYMM", empty: no bound
    QString aplicacaoInicial, aplicacaoFinal; // padded to 15; "ZZZ…" final: no bound
};

// The title of situation `posicao` (1 to 10).
QString TituloSituacao(int posicao);
// The condition every situation shares: company, unit, issue months, applications (" WHERE ...").
QString CondicaoResumoOrdens(const Contexto& c, const FiltroResumoOrdens& f);
// What situation `posicao` adds (" AND ..."; none for 10), `referencia` "YYYYMMDD".
QString CondicaoSituacao(int posicao, const QString& referencia);
// The ten counts in one statement: POSICAO, TITULO, TOTAL, in order.
QString SqlResumoOrdens(const QString& condicao, const QString& referencia);
// The orders of one situation (NUM_OP, COD_ITEM, DESCITEM, REVISAO, APLICACAO, EMISSAO,
// EFETIVADA, INICIO, NECESSIDADE, UNID_MEDIDA, QTD_FAB, QTD_FAD, TIPO_OP).
QString SqlOrdensDaSituacao(const QString& condicao, int posicao, const QString& referencia);

} // namespace qor::sfc
