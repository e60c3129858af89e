#pragma once
// The open purchase-order instalments of an item (balance in stock units) and the requests to
// move an instalment's contractual date (RegAltOC), each recorded, changed or withdrawn together
// with the e-mails to buyer and planner in one transaction.
//
// A request is open while it has no conclusion date; purchasing concludes it outside the suite.
// A change or a withdrawal touches only an open request (none matching: refused, no e-mail); a
// new request for a date that already has one is refused. Nothing here opens a window.

#include "common/base/Contexto.h"
#include "common/email/FilaEmail.h"

#include <QList>
#include <QString>

#include <optional>

namespace qor::ModEntregasOC {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgOCBranco = u"Ordem de Compra inválida. Não pode estar em branco"_s;
inline const QString kMsgOCNaoCadastrada = u"OC não cadastrada. Verifique e corrija"_s;
inline const QString kMsgSolicitacaoConcluida = u"Solicitação concluída."_s;
inline const QString kMsgDataInvalida = u"Data inválida. Corrija e tente novamente."_s;
inline const QString kMsgConcluidaParaData = u"Informe nova data contratual, solicitação concluída para esta data. Corrija e tente novamente."_s;
inline const QString kMsgDataHoje = u"Data deverá ser maior a hoje. Corrija e tente novamente."_s;
inline const QString kMsgDataIgualContratual =
    u"Data informada igual a data contratual da Ordem de Compra. Corrija e tente novamente."_s;
inline const QString kMsgDataEmissao =
    u"Data deverá ser maior a emissão da Ordem de Compra. Corrija e tente novamente."_s;
inline const QString kMsgDataImprodutiva = u"Data improdutiva. Corrija e tente novamente."_s;
inline const QString kMsgEncerradaExclusao = u"Solicitação encerrada, não permite exclusão."_s;
inline const QString kMsgRegistroConcluido = u"Registro concluído, não permite alteração."_s;
inline const QString kMsgSolicitacaoAberta =
    u"Já existe solicitação em aberto para esta data. Corrija e tente novamente."_s;

// The open instalments of the item with a positive balance in stock units (TIPO_OC, OC,
// DATA_NEC, DATA_PREV, SALDO, TIPO_FORN, FORN, NOMEFORN, APLICACAO, LINHA_OC, PARCELA,
// DATA_CONT), by expected date and order; an order whose supplier is missing is left out.
QString SqlEntregas(const QString& item, const Contexto& c);

// One instalment as the deliveries list hands it over.
struct ParcelaOC {
    QString tipo, oc, linha, parcela;
    QString dataContratual; // "YYYYMMDD"
    QString item;
};

// The order and item data of an instalment.
struct DadosParcela {
    bool ocCadastrada = false;
    QString dataEmissao;     // "YYYYMMDD"
    QString comprador;       // of the order
    QString planejador;      // of the item
    QString textoFornecedor; // "F00001-Aços Paulista"
    QString textoItem;       // "C-Chapa de aço"
};
DadosParcela LeParcela(Contexto& c, const ParcelaOC& p);

struct Solicitacao {
    QString dataContAnt, dataContAtu; // "YYYYMMDD"
    QString planejador, comprador, observacao;
    bool concluida = false;
};
// The newest request made under the instalment's current contractual date.
std::optional<Solicitacao> UltimaSolicitacao(Contexto& c, const ParcelaOC& p);
// The request of the current contractual date for a requested date.
std::optional<Solicitacao> BuscaSolicitacao(Contexto& c, const ParcelaOC& p, const QString& dataContAtu);
// Every request of the instalment, under any contractual date, newest registration first.
QString SqlSolicitacoes(const ParcelaOC& p, const Contexto& c);

// A requested date "YYYYMMDD" against today, the current contractual date, the order's issue
// and the administrative calendar (empty: accepted).
QString ConfereNovaData(Contexto& c, const QString& novaData, const ParcelaOC& p, const QString& dataEmissao);

// Who the e-mails of a request go from and to.
struct Pessoas {
    QString nomeSolicitante, emailSolicitante;
    QString nomeComprador, emailComprador;
    QString nomePlanejador, emailPlanejador;
};
Pessoas LePessoas(Contexto& c, const QString& comprador, const QString& planejador);

enum class Operacao { Inclusao, Alteracao, Exclusao };

// A request as the form records it.
struct Pedido {
    ParcelaOC parcela;
    DadosParcela dados;
    QString novaData;       // "YYYYMMDD"
    QString dataSolicitada; // change: the requested date of the request loaded ("YYYYMMDD")
    QString observacao;
    QString planejador, comprador;
    Pessoas pessoas;
};

// The message of a request (one per recipient: the buyer's first, then the planner's); none
// without the sender's address or when neither recipient has one.
QList<email::MensagemEmail> Mensagens(const Contexto& c, Operacao op, const Pedido& p);
QString CorpoMensagem(const Contexto& c, const Pedido& p);

// Each returns the refusal (empty: written with its e-mails).
QString IncluiSolicitacao(Contexto& c, const Pedido& p);
QString AlteraSolicitacao(Contexto& c, const Pedido& p);
QString ExcluiSolicitacao(Contexto& c, const Pedido& p);

} // namespace qor::ModEntregasOC
