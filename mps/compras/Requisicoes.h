#pragma once
// Purchase requisitions of one item: a header in SUPARCCD (item, application, buyer,
// requisitioner, accounting data) with numbered instalments in SUPARCPC (need date, quantity
// requested and attended). A requisition can be used, and an instalment changed, only while the
// instalment has an open quantity and no purchase-order line and no price quotation has taken
// the requisition.
//
// The checks return the refusal text (empty: accepted); the writes run in one transaction each:
// - a new requisition is numbered under the "RCS" counter lock (program QORPMPSRC), and its
//   header, the counter, the instalment, the instalment count and the statistics are written
//   together, so a failure uses up no number and leaves no header without instalments;
// - an instalment added to an existing requisition reads the count inside the transaction and
//   refuses a number that exists already (one another user has just added, or one with nothing
//   open);
// - a change refuses an instalment no longer open, and withdraws the approval of an approved
//   requisition, giving back the approver's totals.
// Nothing here opens a window.

#include "common/base/Contexto.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qor::ModRequisicao {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgItemBranco = u"Código de Item inválido. Não pode estar em branco"_s;
inline const QString kMsgRCNaoCadastrada =
    u"Requisição de Compras não cadastrada para este código de item. Corrija e tente novamente."_s;
inline const QString kMsgSemInfoFiscal =
    u"Código de item sem informações fiscais/contábeis. Corrija e tente novamente."_s;
inline const QString kMsgStatusInativo = u"Status do item inativo. Corrija e tente novamente."_s;
inline const QString kMsgDestinoInvalido = u"Destino do item inválido. Corrija e tente novamente."_s;
inline const QString kMsgCompradorInvalido = u"Código de Comprador inválido. Corrija e tente novamente."_s;
inline const QString kMsgContaInvalida = u"Conta Contábil do item inválida. Corrija e tente novamente."_s;
inline const QString kMsgClassFiscalInvalida =
    u"Classificação fiscal do item inválida. Corrija e tente novamente."_s;
inline const QString kMsgRequisitanteInvalido =
    u"Código de Requisitante inválido. Corrija e tente novamente."_s;
inline const QString kMsgAplicacaoNaoCadastrada = u"Aplicação não cadastrada. Corrija e tente novamente."_s;
inline const QString kMsgAplicacaoSemRC =
    u"Atributo da Aplicação não permite cadastramento de RC. Corrija e tente novamente."_s;
inline const QString kMsgParcelaInvalida = u"Parcela inválida. Corrija e tente novamente."_s;
inline const QString kMsgDataBranco = u"A nova data deverá ser informada. Corrija e tente novamente."_s;
inline const QString kMsgDataInvalida = u"Data inválida. Corrija e tente novamente."_s;
inline const QString kMsgDataForaPeriodo = u"Data fora do período. Corrija e tente novamente."_s;
inline const QString kMsgDataImprodutiva = u"Data improdutiva. Corrija e tente novamente."_s;
inline const QString kMsgAplicacaoEncerradaSemData =
    u"Aplicação encerrada sem data. Corrija e tente novamente."_s;
inline const QString kMsgQuantidadeInvalida = u"Quantidade inválida. Verifique e corrija"_s;
inline const QString kMsgMenorLoteEconomico =
    u"Quantidade requisitada menor que Lote Econômico. Verifique e corrija"_s;
inline const QString kMsgNaoMultipla = u"Quantidade requisitada não é multipla do item. Verifique e corrija"_s;
inline const QString kMsgAplicacaoBranco = u"Aplicação inválida. Não pode estar em branco"_s;
inline const QString kMsgAplicacaoRecusada =
    u"Aplicação não cadastrada, sem permissão ou encerrada. Verifique e corrija"_s;
inline const QString kTituloListaRC = u"Selecione uma Requisição de Compras"_s;

// "Aplicação encerrada para esta data. Data de encerramento: DD/MM/YYYY. Corrija e tente novamente."
QString MensagemAplicacaoEncerrada(const QString& encerramento);

// The planning data of the item (ADMAPEST with ENGAITCD); nothing when it has none.
struct ItemRequisicao {
    double loteEconomico = 0, loteMaximo = 0, multiplo = 0;
    int prazo = 0; // purchase lead time, days
    QString um;
};
std::optional<ItemRequisicao> LeItem(Contexto& c, const QString& item);

// The open instalments free for change (RC, PARCELA, DATA_NEC, QNT_REQ, QNT_ATENDIDA, UM,
// DATA_EFET, APLICACAO), by need date, number and instalment.
QString SqlParcelasAbertas(const QString& item, const Contexto& c);
// The pick list of the item's requisitions free for change (CODIGO, NOME).
QString SqlListaRequisicoes(const QString& item, const Contexto& c);

// A typed number as stored: the last 10 characters of "0000000000" and the trimmed text
// (apostrophes turned into blanks); an instalment the same in 2.
QString NumeroRC(const QString& digitado);
QString NumeroParcela(const QString& digitado);

// An existing requisition of the item still free for change.
struct RequisicaoAberta {
    QString rc, dataEfetivacao, aplicacao;
};
std::optional<RequisicaoAberta> BuscaRequisicao(Contexto& c, const QString& item, const QString& rc);

// What the number check of a new requisition gathers, and the refusal of the first check that
// fails (empty: accepted).
struct NovaRequisicao {
    QString recusa;
    QString revDesc, statusDoc, comprador, destino, conta, classFiscal, um;
    QString aplicacao; // padded to 15
    QString descricaoAplicacao;
    QString requisitante;
    bool aplicacaoEncerrada = false;
    QString encerramento; // "YYYYMMDD" of a closed application
};
// aplicacaoDigitada: the application box (blank: the unit's stock application).
NovaRequisicao ConfereNovaRequisicao(Contexto& c, const QString& item, const QString& aplicacaoDigitada);

// The need date proposed for a new requisition of the item, "DDMMYYYY": the end of the item's
// purchase lead time from the server's date on the administrative calendar (empty when that
// gives no date).
QString NecessidadeProposta(Contexto& c, const QString& item);

// An open instalment of the item's requisition, free for change.
struct ParcelaAberta {
    QString rc, parcela, dataNecessidade, dataEfetivacao;
    double qtdRequerida = 0, qtdAtendida = 0;
    bool efetivada() const { return !dataEfetivacao.trimmed().isEmpty() && dataEfetivacao != QLatin1String("00000000"); }
};
std::optional<ParcelaAberta> BuscaParcela(Contexto& c, const QString& item, const QString& rc, const QString& parcela);

// The need date "DDMMYYYY" (six digits widened first): blank, no date, not after the server's
// date, not an administrative working day, and for a new requisition of a closed application
// not after its closing date.
QString ConfereDataNecessidade(Contexto& c, const QString& digitos, bool aplicacaoEncerrada = false,
                               const QString& encerramento = QString());

// The quantity against the attended quantity (refusal) and the item's lots (warnings).
struct QuantidadeConferida {
    QString recusa;
    QStringList avisos;
};
QuantidadeConferida ConfereQuantidade(std::optional<double> quantidade, double atendida, const ItemRequisicao& item);

// The description of an open application that allows requisitions; nothing when none.
std::optional<QString> DescricaoAplicacaoRC(Contexto& c, const QString& aplicacao);

// An instalment as written.
struct Parcela {
    QString item;
    QString rc; // blank: a new requisition
    QString parcela;
    QString dataNecessidade; // "YYYYMMDD"
    double quantidade = 0;
    QString aplicacao;
};

struct Gravacao {
    bool gravada = false;
    QString recusa; // the refusal shown (empty with a failure recorded in c.falhas)
    QString rc, parcela;
};
// Adds the instalment (a new requisition: nova holds its header data).
Gravacao IncluiParcela(Contexto& c, const Parcela& p, const NovaRequisicao& nova = {});
// Changes need date and quantity (and the application when comAplicacao).
Gravacao AlteraParcela(Contexto& c, const Parcela& p, bool comAplicacao = true);

} // namespace qor::ModRequisicao
