#pragma once
// The open sales-order instalments of an item and the changes of their planned delivery date,
// one instalment at a time or every changeable instalment of the listed orders planned in a
// range of past dates.
//
// Which statuses count depends on who asks: the coverage analysis (1.3.5) reads the statuses
// allowed for "VNDPR", every other opener those allowed for "ESTQV" (PermStatusP, document
// "PED"). The list shows what is still to deliver (ordered above delivered); a change touches
// only what is still to pay (ordered above paid), so an instalment delivered in part but paid
// in full is listed and cannot be moved. Only APEPC_DATA_PREV is written; the MSV and its
// demand summary are not touched. Nothing here opens a window.

#include "common/base/Contexto.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qor::ModEntregasPV {

using namespace Qt::Literals::StringLiterals;

inline const QString kFuncaoVendasPrevistas = u"VNDPR"_s;
inline const QString kFuncaoEstoqueVirtual = u"ESTQV"_s;
inline const QString kAbridorCobertura = u"frmConMPSCob"_s;

inline const QString kMsgItemBranco = u"Código de Item inválido. Não pode estar em branco"_s;
inline const QString kMsgPedidoInvalido = u"Número de Pedido inválido. Corrija e tente novamente."_s;
inline const QString kMsgEntregaNaoAlteravel =
    u"Entrega de Pedido de Vendas não cadastrada, entregue, encerrada, cancelada ou status sem permissão. "
                   "Corrija e tente novamente."_s;
inline const QString kMsgNovaDataBranco = u"A nova data deverá ser informada. Corrija e tente novamente."_s;
inline const QString kMsgDataInvalida = u"Data inválida. Corrija e tente novamente."_s;
inline const QString kMsgDataForaPeriodo = u"Data fora do período. Corrija e tente novamente."_s;
inline const QString kMsgDataImprodutiva = u"Data improdutiva. Corrija e tente novamente."_s;
inline const QString kMsgInicialBranco =
    u"A data de previsão dos PVs inicial deverá ser informada. Verifique e corrija."_s;
inline const QString kMsgInicialInvalida = u"Data Inválida. Verifique e corrija."_s;
inline const QString kMsgFinalBranco =
    u"A data de previsão dos PVs final deverá ser informada. Verifique e corrija."_s;
inline const QString kMsgFinalInvalida = u"Data final inválida. Verifique e corrija."_s;
inline const QString kMsgFinalMenor =
    u"Data final deverá ser maior ou igual a inicial. Verifique e corrija."_s;
inline const QString kMsgFinalHoje = u"Data deverá ser menor a hoje. Verifique e corrija."_s;
inline const QString kMsgPrevisaoBranco =
    u"A data de previsão deverá ser informada. Corrija e tente novamente."_s;
inline const QString kMsgPrevisaoAntesHoje =
    u"Data deverá ser maior ou igual a hoje. Corrija e tente novamente."_s;

// The function whose statuses count for the opener named in ChaveTela.
QString FuncaoDoAbridor(const QString& chaveTela);

// The open instalments of the item (PEDIDO, DATA_PREV, DATA_CONTR, SALDO, TIPO_CLI, CLIENTE,
// NOMECLIENTE, APLICACAO, LINHA, PARCELA), by planned date and order: ordered above delivered,
// neither closed ("E") nor cancelled ("C"), status allowed for the function, with order header
// and customer. One statement.
QString SqlEntregas(const Contexto& c, const QString& item, const QString& funcao);

// The condition that makes an instalment changeable, over VNDAPEPC, VNDAPEIT, VNDAPECD and
// ENGAITCD in the FROM list: this company and unit, ordered above paid, neither "C" nor "E",
// status allowed for the function, with its line, order header and the line's item.
QString CondicaoParcelaAlteravel(const Contexto& c, const QString& funcao);

// A date "YYYYMMDD" the production calendar marks productive (a row with a production sequence
// other than "000").
bool DiaProdutivo(Contexto& c, const QString& data);

struct ParcelaPV {
    QString pedido, linha, parcela;
};

// The order number as stored: ten digits, zeros on the left.
QString NumeroPedido(const QString& digitado);

// The planned date "YYYYMMDD" of the instalment of the item, when it is changeable.
std::optional<QString> DataPrevistaAlteravel(Contexto& c, const QString& item, const ParcelaPV& p, const QString& funcao);

// The new planned date "YYYYMMDD" of one instalment: after today and productive (empty: accepted).
QString ConfereDataParcela(Contexto& c, const QString& data);
// A range of planned dates "YYYYMMDD": final not before initial and before today.
QString ConfereFaixa(Contexto& c, const QString& inicial, const QString& final_);
// The new planned date of a range: today or later and productive.
QString ConfereDataFaixa(Contexto& c, const QString& data);

// Moves the instalment when it is still changeable (one transaction); the refusal otherwise.
QString AlteraParcela(Contexto& c, const QString& item, const ParcelaPV& p, const QString& funcao, const QString& novaData);

// Moves, in one transaction, the changeable instalments of each order (every line, whatever
// its item) planned from inicial to final and contracted by final: one selection per order
// (an order named twice is read once), one update per instalment. The instalments moved.
QList<ParcelaPV> AlteraFaixa(Contexto& c, const QStringList& pedidos, const QString& funcao, const QString& inicial,
                             const QString& final_, const QString& novaData);

} // namespace qor::ModEntregasPV
