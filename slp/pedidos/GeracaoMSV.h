#pragma once
// The instalment row of the sales-planning selection screens and the MSV generation from the
// user's selection (work table AuxSLPPedMsv).
//
// The generation turns each selected open instalment into an MSV delivery through ModMSV: the
// header (when missing), the delivery and the instalment's removal from the selection are
// written together or not at all, kParcelasPorUnidade instalments to a transaction (a unit is a
// handful of statements whatever its size). A unit that fails is undone and its instalments run
// again one to a transaction (GeraParcela): a header or delivery key taken by another user
// meanwhile is reported like one found by the checks; other database errors are thrown
// (plat::Erro) after the rollback of that instalment, the instalments generated before it staying.

#include "common/base/Contexto.h"
#include "mps/msv/ModMSV.h"

#include <QList>
#include <QString>

namespace qor::slp {

using namespace Qt::Literals::StringLiterals;

// SELECT of the instalment row (PEDIDO, LINHA, PARCELA, DATA_CONTR, DATA_PREV, PRIORIDADE,
// STATUS, TIPO_CLIENTE, CLIENTE, NOME_CLIENTE, MOEDA, PRODUTO, DESCRICAO, UM, RVPRODUTO,
// APLICACAO, AFM, SALDO, VALORPREV) from its five tables with the fixed conditions: company and
// unit of the connection, open quantity above zero, status neither 'C', 'E' nor 'S'. Ends
// with a condition, so callers add " AND ...". The status change offers 'S' instalments too
// (excluiSuspensas false).
QString SqlLinhaParcela(Contexto& c, bool excluiSuspensas = true);
// The same from its FROM on (for statements that select other columns of the same rows);
// parcelas is what stands in the FROM list for the instalments, VNDAPEPC or a derived table of
// its columns named VNDAPEPC.
QString SqlCorpoLinhaParcela(Contexto& c, bool excluiSuspensas = true, const QString& parcelas = u"VNDAPEPC"_s);
// The user's selection in the work table: the instalment rows still open, "ORDER BY 1, 2, 4, 6".
QString SqlParcelasSelecionadas(Contexto& c);
// Removes one instalment from the user's selection.
QString SqlRemoveDaSelecao(Contexto& c, const QString& pedido, const QString& linha, const QString& parcela);

// The user's selection read as instalments.
QList<ModMSV::ParcelaPedido> ParcelasSelecionadas(Contexto& c);

struct ResultadoGeracao {
    int selecionadas = 0; // instalments read from the selection
    int geradas = 0;
    QString mensagens;    // one line per instalment left in the selection
};

constexpr int kParcelasPorUnidade = 100;
ResultadoGeracao GeraMSV(Contexto& c);

// One instalment alone: its delivery (with the header when the product revision has none) and
// its removal from the selection in one transaction, or nothing of it; Gravada when written, else
// what the checks found (a key another user took meanwhile included). A header another user wrote
// at the same moment (the header's insert refused on its key, the header there now with the
// order's customer) runs the instalment once more, under that header; so does a deadlock or a
// lock wait the server ended. Within a transaction of the caller it runs once (only the caller
// can undo it). Throws plat::Erro on any other failure, after the rollback.
ModMSV::ResultadoParcela GeraParcela(Contexto& c, const ModMSV::ParcelaPedido& p, const ModMSV::PadroesEntrega& opcoes);

} // namespace qor::slp
