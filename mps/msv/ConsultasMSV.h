#pragma once
// The queries and writers behind the MSV screens, as plain functions:
// - the list of open deliveries (menu 1.3.2.1) and its report lines;
// - the copy of the MSV of one application into new deliveries of another (menu 1.3.2.2);
// - the master-plan versions (menu 1.3.3): saved pictures of the open deliveries.
// Dates typed on the screens come as the eight digits "DDMMYYYY" (empty: that end open);
// stored dates are "YYYYMMDD".

#include "common/base/Contexto.h"
#include "common/base/TextoOps.h"
#include "mps/msv/ModMSV.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace plat {

using namespace Qt::Literals::StringLiterals;
class Registros;
}

namespace qor::ModMSV {

// Date and number texts of the screens (one meaning each, from common/base/TextoOps.h).
using qor::DataBarras;
using qor::DataSql;
using qor::DataTela;
using qor::NumeroSimples;
using qor::NumeroTela;

inline const QString kSemMovimento = u"Sem movimento"_s;
inline const QString kProdutoFinal = u"ZZZZZZZZZZZZZZZZ"_s;

// ---- Open deliveries ------------------------------------------------------------------------

struct FiltroEntregas {
    QString entregaInicial; // "DDMMYYYY" or empty
    QString entregaFinal;
    QString produtoInicial; // padded to 16 by the caller
    QString produtoFinal;
};

QString SqlEntregasAbertas(Contexto& c, const FiltroEntregas& f);

// What the list of open deliveries hands to the entry form for a listed delivery.
struct EntregaListada {
    QString aplicacao;
    QString produto;
    QString revisao;
    QString entregaPrevista; // "YYYYMMDD"
    double quantidade = 0;   // ordered minus delivered
    QString contratual;      // "YYYYMMDD"
    QString prioridade;
};
// Pick list of the products that have open deliveries.
QString SqlProdutosComEntregas(Contexto& c);

// Columns of the list's grid.
enum ColunaEntrega {
    ceAplicacao, ceProduto, ceDescricao, ceEntrega, ceQuantidade, ceRevisao, ceTipoEmpresa, ceCodigoEmpresa,
    ceContratual, cePrioridade, ceEntregaOrdem, ceQuantidadeOrdem, ceTotalColunas
};
struct LinhaEntregaAberta {
    QStringList celulas; // ceTotalColunas texts
    double aberto = 0;   // ordered minus delivered; not above zero shows red
};
// Runs the query and hands each row to the consumer (streamed).
void LeEntregasAbertas(Contexto& c, const FiltroEntregas& f, const std::function<void(const LinhaEntregaAberta&)>& linha);

// The report: one line per row (application at 1, product 17, description 34, date 92,
// quantity right-aligned ending at 120), the filter line and the column titles.
QString LinhaRelatorioEntregas(const QString& aplicacao, const QString& produto, const QString& descricao,
                               const QString& entrega, const QString& quantidade);
QString LinhaFiltroRelatorio(const QString& entregaInicial, const QString& entregaFinal,
                             const QString& produtoInicial, const QString& produtoFinal);
inline const QString kTitulosRelatorioEntregas = u"APLICAÇÃO       PRODUTO                                                                     ENTREGA           QUANTIDADE"_s;

// ---- Copy of the MSV ------------------------------------------------------------------------

struct FiltroCopia {
    QString aplicacao; // padded to 15
    QString produtoInicial, produtoFinal;
    QString revisaoInicial, revisaoFinal;
    QString entregaInicial, entregaFinal; // "DDMMYYYY" or empty
};

QString SqlOrigemCopia(Contexto& c, const FiltroCopia& f);
QString SqlAplicacoesComMSV(Contexto& c);
// The description of an application open for new MSV deliveries of the company and unit
// (not closed, MSV permitted); no row for any other.
QString SqlAplicacaoPermiteMSV(Contexto& c, const QString& aplicacao);
// The look-ups of the copy's applications: the description of a registered application
// (none when it is not registered), of one open for new MSV deliveries (as above), and
// whether an application holds an MSV in the company and unit.
std::optional<QString> DescricaoAplicacao(Contexto& c, const QString& aplicacao);
std::optional<QString> DescricaoAplicacaoPermiteMSV(Contexto& c, const QString& aplicacao);
bool AplicacaoTemMSV(Contexto& c, const QString& aplicacao);

// ---- The delivery form's look-ups --------------------------------------------------------------

// The unit's planning application (GRLAPPLN) as set there, registered or not; none when the
// company and unit have no planning row.
std::optional<QString> AplicacaoPlanejamento(Contexto& c);
// The same with its description; none when the unit has no planning row or the application is
// not registered.
struct AplicacaoDescrita {
    QString codigo;
    QString descricao;
};
std::optional<AplicacaoDescrita> AplicacaoPlanejamentoDescrita(Contexto& c);
// An item of the company and unit; none when the unit has no data of it.
struct ItemDaUnidade {
    QString descricao;
    QString revisaoLiberada;
    QString unidadeMedida;
    QString procedencia;
};
std::optional<ItemDaUnidade> BuscaItemDaUnidade(Contexto& c, const QString& produto);
QString SqlProdutosComMSV(Contexto& c, const QString& aplicacao);
QString SqlRevisoesComMSV(Contexto& c, const QString& aplicacao, const QString& produtoInicial,
                          const QString& produtoFinal);

struct LinhaCopia {
    QString produto;
    QString revisao;
    QString descricao;
    double quantidade = 0;
    QString nota; // after a copy: why the target refused the row (empty: copied or not tried)
};
// The products and revisions to copy with their summed ordered quantity (rows with a null sum
// are left out).
QList<LinhaCopia> LeOrigemCopia(Contexto& c, const FiltroCopia& f);

enum class ResultadoCopia {
    Copiado,
    JaPossuiMSV,      // the target application already has a header of the product revision
    JaExisteEntrega,  // a delivery of the target at the date exists
    Bloqueado,        // the database reported a lock: nothing written for the row
    Recusado,         // the database refused an insert: nothing written for the row
    FalhaBiblioteca   // the routing demand could not be written (failure in c.falhas): nothing written
};
inline const QString kMsgJaPossuiMSV = u"Aplicação já possui MSV para o Produto/Revisão"_s;
inline const QString kMsgJaExisteEntrega = u"Já existe entrega para as informações de copia."_s;
inline const QString kMsgCopiaRecusada =
    u"Não foi possível copiar a entrega do Produto/Revisão, verifique e tente novamente."_s;
inline const QString kMsgCopiasNaoConfirmadas =
    u"Impossível confirmar a gravação: os últimos produtos copiados podem não ter sido gravados. Verifique a cópia."_s;

// Copies one product revision: a new header (customer, responsible, AFM and project of the
// source header) and one delivery at the date with the quantity, priority "0", the MRP options
// given and the currency of a delivery of the source. Header, delivery and routing demand in
// one transaction. Database errors other than lock and refusal are thrown.
ResultadoCopia CopiaProdutoMSV(Contexto& c, const QString& aplicacaoOrigem, const QString& aplicacaoDestino,
                               const QString& produto, const QString& revisao, double quantidade,
                               const QString& dataContratual, const PadroesEntrega& opcoesMRP);
// Copies each product revision of `linhas` (CopiaProdutoMSV with the MRP options of the
// company); a row the target refuses gets its note (kMsgJaPossuiMSV, kMsgJaExisteEntrega).
// Returns the message of the first row stopped by a lock or refused by the database
// (kMsgRegistroBloqueado, kMsgCopiaRecusada), empty when none. A list of more than a few rows
// goes in units of a few hundred rows, each one transaction whose deliveries and routing demand
// are written as one batch (the same rows as row by row); a unit that fails is undone and its
// rows copied again one at a time, each with its own outcome. When the units committed could not
// be made sure of on disk at the end (the server lost after the last one), that failure is
// thrown with the context kMsgCopiasNaoConfirmadas.
QString CopiaProdutosMSV(Contexto& c, const QString& aplicacaoOrigem, const QString& aplicacaoDestino,
                         const QString& dataContratual, QList<LinhaCopia>& linhas);

// ---- Master-plan versions ---------------------------------------------------------------------

struct FiltroVersao {
    QString entregaInicial, entregaFinal; // "DDMMYYYY" or empty
    QString produtoInicial, produtoFinal;
    QString codigoVersao; // padded to 10
};

struct Versao {
    bool existe = false;
    QString data; // "YYYYMMDD"
    QString hora; // "HHMM"
};
Versao BuscaVersao(Contexto& c, const QString& codigo);

QString SqlEntregasVersao(Contexto& c, const FiltroVersao& f, bool versaoGravada);
QString SqlVersoes(Contexto& c);

struct LinhaVersao {
    QString empresa, unidade, aplicacao, produto, revisao, descricao, contratual, prioridade, entregaPrevista;
    double qtdOriginal = 0, qtdEncomendada = 0, qtdEntregue = 0;
    double aberto() const { return qtdEncomendada - qtdEntregue; }
};
QList<LinhaVersao> LeEntregasVersao(Contexto& c, const FiltroVersao& f, bool versaoGravada);
// One row of SqlEntregasVersao.
LinhaVersao LinhaVersaoDe(Contexto& c, const plat::Registros& rs);
// Pick list of every product with MSV deliveries of the company and unit, closed ones too.
QString SqlProdutosDasEntregas(Contexto& c);

// Saves the rows under the code, stamped with the date, time and the user: all of them or,
// on a failure, none (the error is thrown). False, without writing, when the code exists.
bool GravaVersao(Contexto& c, const QString& codigo, const QList<LinhaVersao>& linhas, const QString& data,
                 const QString& hora);
// The same stamped with the server's date and time; nothing is written without rows.
void IncluiVersao(Contexto& c, const QString& codigo, const QList<LinhaVersao>& linhas);
QString SqlInsereVersao(Contexto& c, const QString& codigo, const LinhaVersao& l, const QString& data,
                        const QString& hora);
// Deletes every row of the version in one statement.
void ExcluiVersao(Contexto& c, const QString& codigo);

// Line 2 of the report header.
QString LinhaVersaoRelatorio(const QString& codigo, const Versao& v, const QDateTime& agoraServidor);

} // namespace qor::ModMSV
