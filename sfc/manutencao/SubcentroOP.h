#pragma once
// The change of the subcentre of one operation of an open production order (3.2.3): the order,
// its operation on a subcentre, the routing rows of the order's item for that operation, and the
// change itself with the MSV routing demand of the open deliveries the order serves.

#include "common/base/Contexto.h"

#include <QString>
#include <optional>

namespace qor::ManutencaoOP {

using namespace Qt::Literals::StringLiterals;

inline constexpr int kLargOperacao = 4;

inline const QString kMsgOPInvalida = u"OP inválida. Corrija e tente novamente."_s;
inline const QString kMsgOPSemFO =
    u"Ordem de Produção sem FO, em processo ou finalizada. Corrija e tente novamente."_s;
inline const QString kMsgSubcentroInvalido = u"Subcentro inválido. Corrija e tente novamente."_s;
inline const QString kMsgSemFONoSubcentro = u"Não existe FO para este Subcentro na OP. Corrija e tente novamente."_s;
inline const QString kMsgOperacaoInvalida = u"Operação inválida. Corrija e tente novamente."_s;
inline const QString kMsgOperacaoSemSubcentro =
    u"Não existe esta operação relacionada ao Subcentro/OP informados. Corrija e tente novamente."_s;
inline const QString kMsgSubcentroSemRoteiro = u"Subcentro/Operação não cadastrado. Corrija e tente novamente."_s;
inline const QString kMsgNovoSubcentroIgual =
    u"O novo subcentro deverá ser diferente ao selecionado. Corrija e tente novamente."_s;

// A typed code of digits zero-padded to its width ("123" -> "0000000123"); none when it is blank
// or not all digits.
std::optional<QString> CodigoNumerico(const QString& digitado, int largura);

// An open order (not released, ended or closed, with quantity left) that has operations.
struct OrdemComFO {
    QString op, produto, revisao, inicio;
};
std::optional<OrdemComFO> LeOrdemComFO(Contexto& c, const QString& op);

// An operation of the order on a subcentre (the first by operation and priority; `operacao`
// empty: any operation), with the subcentre's description.
struct OperacaoFO {
    QString operacao, prioridade, descricaoSubcentro;
};
std::optional<OperacaoFO> LeOperacaoFO(Contexto& c, const QString& op, const QString& subcentro, const QString& operacao);

// The routing row of the item, revision and operation on a subcentre (any routing revision, the
// first by routing revision and priority), with the values the change writes.
struct RoteiroSubcentro {
    QString descricao;
    double preparacao = 0, execucao = 0, lote = 0;
    int operadores = 0; // the whole part of the routing's text; 0 when it is not a number
};
std::optional<RoteiroSubcentro> LeRoteiroSubcentro(Contexto& c, const QString& produto, const QString& revisao,
                                                   const QString& operacao, const QString& subcentro);

// The grids: the open order's operations (by operation, priority, subcentre) and the routing rows
// of the item for an operation (the current subcentre included), both as Subcentro, Descricao,
// Operacao, Prioridade, TempoPreparo, TempoExecucao, LoteProducao, MOD.
QString SqlOperacoesDaOrdem(const Contexto& c, const QString& op);
QString SqlRoteiroDaOperacao(const Contexto& c, const QString& produto, const QString& revisao, const QString& operacao);

// The pick lists (CODIGO, NOME): open orders with operations; the subcentres the order's
// operations use; the subcentres of the item's routing for the operation.
QString SqlOrdensComFO(const Contexto& c);
QString SqlSubcentrosDaOrdem(const Contexto& c, const QString& op);
QString SqlSubcentrosDoRoteiro(const Contexto& c, const QString& produto, const QString& revisao, const QString& operacao);

// The operation moved to the new subcentre with its routing values (the operators written with
// three digits), and the demand rows of that operation on the old subcentre of the open
// deliveries of the order's item and revision whose first MRP event is linked to the order
// moved with them (a row two deliveries share moves once). One transaction: a failure or a lock
// leaves everything as it was. Returns the demand rows moved; -1 when the order is no longer
// open or the operation is no longer on the old subcentre (nothing written).
struct MudancaSubcentro {
    QString op, produto, revisao;
    QString subcentro, operacao, prioridade; // the operation as it is now
    QString novo;
    RoteiroSubcentro roteiro;
};
int AlteraSubcentroOP(Contexto& c, const MudancaSubcentro& m);

} // namespace qor::ManutencaoOP
