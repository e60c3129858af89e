#pragma once
// The record operations of the master schedule of sales: headers VNDAMSVN and deliveries
// VNDAMSET. Every screen that creates, changes or deletes an MSV delivery goes through here.
//
// What the module guarantees:
// - A delivery is written together with its header (created with the first delivery of its
//   application, product and revision, removed with the last one), its routing demand
//   (DEMANDAMSV) and, for a change of quantity, the spread of the quantity through its MRP
//   events, all in ONE transaction: a failure leaves nothing half-written, never a header
//   without deliveries.
// - The status rule: a change of planned date or ordered quantity turns "R" into "A" on both
//   status columns and writes a blank status blank again; any other status stays as stored.
// - A delivery with MRP events is never deleted; a closed delivery ("F", "E") is neither
//   changed nor deleted.
// Database errors are thrown as plat::Erro after the transaction was rolled back; refusals and
// failures of the planning library come back as a Resultado, the library's failure recorded in
// c.falhas for the screen to show (MostraFalhas) once the transaction has been rolled back.
//
// Codes are padded to their column widths (application 15, product 16, revision 2) and every
// text reaches SQL through SqlTexto; quantities through SqlDecimal.

#include "common/base/Contexto.h"
#include "common/base/Dialeto.h"

#include <QString>
#include <QVector>
#include <memory>
#include <optional>

namespace qor::ModMSV {

using namespace Qt::Literals::StringLiterals;

inline constexpr int kLargAplicacao = 15;
inline constexpr int kLargProduto = 16;
inline constexpr int kLargRevisao = 2;
inline const QString kSemEvento = u"0000000000"_s;

// A typed code as the tables keep it: apostrophes become blanks, padded to the column width.
QString Limpo(const QString& valor, int largura);

inline const QString kMsgEntregaEncerrada =
    u"Entrega encerrada, não permite operações. Verifique e corrija."_s;
inline const QString kMsgEntregaComEvento =
    u"Entrega associada a evento do MRP, não permite exclusão"_s;
inline const QString kMsgPrioridadeCadastrada =
    u"Prioridade já cadastrada para data contratual informada. Corrija e tente novamente."_s;

// The key of a delivery: application, product, revision, contractual date "YYYYMMDD", priority.
struct ChaveEntrega {
    QString aplicacao;
    QString produto;
    QString revisao;
    QString entregaContratual;
    QString prioridade;

    // The same key with codes cleaned of apostrophes and padded to their widths.
    ChaveEntrega normalizada() const;
};

// The five planning options for the MRP run, in column order, and the currency.
struct PadroesEntrega {
    QString overLapyng = u"N"_s;
    QString ajustaData = u"N"_s;
    QString antecipaIni = u"N"_s;
    QString replanejaDt = u"N"_s;
    QString usaPrevCon = u"N"_s;
    QString moeda = u"R$   "_s;
};

// One delivery row as stored.
struct Entrega {
    ChaveEntrega chave;
    double qtdOriginal = 0;
    double qtdEncomendada = 0;
    double qtdEntregue = 0;
    QString entregaPrevista; // "YYYYMMDD"
    QString inicioProjetado; // "YYYYMMDD"
    double valorEncomendado = 0;
    QString status = u" "_s;
    QString primeiroEvento = kSemEvento;
    PadroesEntrega padroes;
    QString statusCM = u" "_s;

    bool encerrada() const;
    bool temEventos() const;
};

// The values of a new header besides its key.
struct Cabecalho {
    QString tipoEmpresa;
    QString cliente;
    QString responsavel = u"01"_s;
    QString afm = QString(15, QLatin1Char(' '));
    QString codigoProjeto = QString(50, QLatin1Char(' '));
};

// A new delivery as the entry form writes it: both quantities the quantity typed, nothing
// delivered, projected start = planned date, value 0, blank statuses, no first event.
Entrega NovaEntrega(const ChaveEntrega& chave, double quantidade, const QString& entregaPrevista,
                    const PadroesEntrega& padroes);

// The status written by a change of date or quantity, by the stored status: blank stays
// blank, "R" becomes "A"; no value (nothing written) for any other status.
std::optional<QString> StatusAposAlteracao(const QString& statusGravado);

// ---- Reads ----------------------------------------------------------------------------------

std::optional<Entrega> BuscaEntrega(Contexto& c, const ChaveEntrega& chave);
bool ExisteCabecalho(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao);
// The latest delivery of a product revision in an application (greatest contractual date,
// then greatest priority; any status).
std::optional<Entrega> UltimaEntrega(Contexto& c, const QString& aplicacao, const QString& produto,
                                     const QString& revisao);
// Options and currency of a new delivery: those of the latest delivery of the same product
// revision, else GRLAPMRP ("N" without a row) and the "MOEDA" row ("R$   " without it).
PadroesEntrega PadroesNovaEntrega(Contexto& c, const QString& aplicacao, const QString& produto,
                                  const QString& revisao);
// The MRP options of the company and unit alone (GRLAPMRP; "N" without a row); currency untouched.
PadroesEntrega OpcoesMRP(Contexto& c);
// The MRP options of the company and unit (GRLAPMRP, "N" without a row) with the "MOEDA"
// currency ("R$   " without it): the values of the deliveries the forecast firming creates
// (never the latest delivery's).
PadroesEntrega PadroesProprios(Contexto& c);
// The own company as customer of a new header (system parameter row), responsible "01".
Cabecalho CabecalhoProprio(Contexto& c);

// ---- Statements -----------------------------------------------------------------------------

QString SqlBuscaEntrega(Contexto& c, const ChaveEntrega& chave);
QString SqlBuscaCabecalho(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao);
QString SqlUltimaEntrega(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao);
QString SqlInsereCabecalho(Contexto& c, const ChaveEntrega& chave, const Cabecalho& cab, const QString& dataCadastro);
QString SqlInsereEntrega(Contexto& c, const Entrega& e);
// statusNovo/statusCMNovo: written only when given.
QString SqlAlteraEntrega(Contexto& c, const ChaveEntrega& chave, double quantidade, const QString& entregaPrevista,
                         const std::optional<QString>& statusNovo, const std::optional<QString>& statusCMNovo);
QString SqlExcluiEntrega(Contexto& c, const ChaveEntrega& chave);
QString SqlEntregasDoCabecalho(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao);
QString SqlExcluiCabecalho(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao);

// ---- Writes ---------------------------------------------------------------------------------

enum class Resultado {
    Gravado,
    Encerrada,      // the delivery is finalised or closed: nothing written
    ComEventos,     // the delivery has MRP events: not deleted
    NaoEncontrada,  // the delivery is gone (removed meanwhile): nothing written
    Existente,      // inclusion of a key that is taken: nothing written
    FalhaBiblioteca // the planning library refused (its failure is in c.falhas): everything undone
};

// Inserts a delivery; creates its header first (with cabecalhoNovo) when the product revision
// has none in the application; fills its routing demand.
Resultado IncluiEntrega(Contexto& c, const Entrega& e, const Cabecalho& cabecalhoNovo);

// Changes ordered quantity and planned date of an open delivery. dataAlterada/quantidadeAlterada
// say what differs from the values the planner loaded; either applies the status rule to the
// stored statuses; a quantity change also spreads the new quantity through the events.
Resultado AlteraEntrega(Contexto& c, const ChaveEntrega& chave, double quantidade, const QString& entregaPrevista,
                        bool dataAlterada, bool quantidadeAlterada);

// The overwrite of the monthly forecast firming: both quantities and both dates (planned,
// projected start) of the delivery, "R" turned into "A" on both statuses (any other status
// stays), only while nothing of it is delivered; no spread through its events. The routing
// demand of its date is filled afterwards, also when a delivered quantity kept the row as it
// was. Joins the caller's transaction (one of its own otherwise).
Resultado SobrescreveEntrega(Contexto& c, const ChaveEntrega& chave, double quantidade, const QString& data);
QString SqlSobrescreveEntrega(Contexto& c, const ChaveEntrega& chave, double quantidade, const QString& data,
                              const std::optional<QString>& statusNovo, const std::optional<QString>& statusCMNovo);

// Many deliveries written in the caller's transaction (the forecast firming), with the same rows
// as IncluiEntrega and SobrescreveEntrega one by one: the headers of the product revisions not
// met yet looked for in one read per application before each send, the server date read once,
// new headers and deliveries kept until an overwrite or conclui() and then sent 100 rows to a
// statement, 1000 on PostgreSQL (the summary's share of all their groups taken out at once), the routing demand of every delivery written filled at once and the demand
// summary brought up to date once for the groups of deliveries written (ModEspMPS::ResumoEmLote)
// by conclui(). Throws plat::Erro on a failure; the caller rolls back.
class LoteEntregas {
public:
    LoteEntregas(Contexto& c, const Cabecalho& cabecalhoNovo);
    ~LoteEntregas();
    // semEntregasNoGrupo: the caller read, in its transaction and before the batch's first write,
    // that no delivery of any priority shares the delivery's application, product, revision and
    // contractual date (the demand summary then has nothing of that group to take out).
    // cabecalho: the header written when the product revision has none (the batch's otherwise).
    void inclui(const Entrega& e, bool semEntregasNoGrupo = false, const Cabecalho* cabecalho = nullptr);
    // As SobrescreveEntrega; false when the delivery is gone.
    bool sobrescreve(const ChaveEntrega& chave, double quantidade, const QString& data);
    void conclui();

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

// Deletes an open delivery without MRP events (as stored now), and its header with the last
// delivery of the product revision.
Resultado ExcluiEntrega(Contexto& c, const ChaveEntrega& chave);

// ---- Closing deliveries ---------------------------------------------------------------------

// Finalises a delivery: status "F", and the gross and to-allocate quantities of its MRP events
// (same application, product, revision, contractual date and priority) zeroed, in one
// transaction. Ordered and delivered quantities, planned date, the events' need quantities and
// dates and the routing demand stay as they are. Database errors (a lock) are thrown after
// the rollback, leaving status and events as they were.
void FinalizaEntrega(Contexto& c, const ChaveEntrega& chave);
// The deliveries finalised in the order given, kEntregasPorUnidade to a transaction, with the
// outcome of one transaction each: a unit that fails is undone and its deliveries run again one at a time, so a
// delivery locked by another user stays as it was (the lock recorded in c.falhas) and the next
// one follows, and after any other error the deliveries before it stay finalised. A unit is two
// statements: the statuses of its deliveries, then their events. Its size weighs what a unit
// costs whatever its rows (on PostgreSQL the round trip and the commit's wait for the log) against
// how long a unit holds the summary (SQLite: the file's write lock; PostgreSQL: the summary's lock
// the statuses' trigger takes, to the commit) and how much one kill undoes. Scale-100 plant, 500
// listed deliveries, medians of 5 to 13 runs on a shared machine: PostgreSQL 0.30 s in units of
// 100, 0.28 s of 250, 0.23 s of 500; SQLite 0.16, 0.14 and 0.14 s. A unit of 250 holds the
// PostgreSQL summary about 0.1 s (the trigger, the events' update and the commit), one of 500
// about 0.2 s.
// When the units committed could not be made sure of on disk at the end (the server lost after
// the last one), that failure is thrown with the context kMsgEntregasNaoConfirmadas.
constexpr int kEntregasPorUnidade = 250;
void FinalizaEntregas(Contexto& c, const QVector<ChaveEntrega>& chaves);
inline const QString kMsgEntregasNaoConfirmadas =
    u"Impossível confirmar a gravação: as últimas entregas finalizadas podem não ter sido gravadas. Verifique-as."_s;
// The two statements of a unit over the deliveries chaves[ini, fim), their keys bound as one
// list: the statuses, then the events (on PostgreSQL sent as one statement). In the caller's
// transaction; errors are thrown.
void FinalizaPorChaves(Contexto& c, const QVector<ChaveEntrega>& chaves, qsizetype ini, qsizetype fim);
QString SqlFinalizaEntrega(Contexto& c, const ChaveEntrega& chave);
QString SqlZeraEventosEntrega(Contexto& c, const ChaveEntrega& chave);

// What the shipments of a group of open deliveries (one product, and application, and planned
// date) do to it.
enum class ResultadoExpedicao {
    Encerrada,  // "E": shipped in full, delivered = ordered
    Atualizada, // "A": shipped in part, delivered = the shipped total
    Ignorada    // more than one delivery in the group, or nothing shipped: nothing written
};
// The decision alone.
ResultadoExpedicao DecisaoExpedicao(int entregas, double encomendado, double expedido);
// Records the shipments of a group: its open deliveries of the product and planned date (of
// the application when one is given; under every application otherwise). Each statement is a
// transaction of its own; errors are thrown after the rollback.
ResultadoExpedicao RegistraExpedicao(Contexto& c, const QString& aplicacao, const QString& produto,
                                     const QString& prevista, int entregas, double encomendado, double expedido);
// A group's shipments as RegistraExpedicao takes them.
struct GrupoEnviado {
    QString aplicacao, produto, prevista;
    int entregas = 0;
    double encomendado = 0, expedido = 0;
};
// Many groups, none of them meeting another's deliveries (no two of the same application,
// product and planned date) and either all with an application or all without, in the caller's
// transaction (one of its own otherwise), with the rows and outcomes RegistraExpedicao gives
// each: one statement, the groups that write joined to their deliveries as a list of values
// (status and shipped total of each). Errors are thrown; the caller rolls back.
QVector<ResultadoExpedicao> RegistraExpedicoesJuntas(Contexto& c, const QVector<GrupoEnviado>& grupos);
// A change of priority, planned date and quantity of an open delivery (the MSV deliveries of an
// item in the MPS analysis): as AlteraEntrega, and the delivery moves to novaPrioridade with the
// priority of its MRP events. Existente, nothing written, when a delivery of any status holds
// the contractual date with the new priority. All in one transaction.
Resultado AlteraEntregaPrioridade(Contexto& c, const ChaveEntrega& chave, const QString& novaPrioridade,
                                  double quantidade, const QString& entregaPrevista, bool dataAlterada,
                                  bool quantidadeAlterada);

// The deliveries of a product revision in an application on one contractual date, any status,
// by priority.
QVector<Entrega> EntregasDaData(Contexto& c, const QString& aplicacao, const QString& produto, const QString& revisao,
                                const QString& contratual);
// The open deliveries of a product revision in an application planned between two dates
// ("YYYYMMDD"), by planned date (then contractual date and priority).
QVector<Entrega> EntregasAbertasDoPeriodo(Contexto& c, const QString& aplicacao, const QString& produto,
                                          const QString& revisao, const QString& dataIni, const QString& dataFim);

// Closes an open delivery: "E" without MRP events or with nothing delivered, "F" with events
// and something delivered (as stored now). One statement.
Resultado EncerraEntrega(Contexto& c, const ChaveEntrega& chave);

// The planned date a levelling suggests for a delivery.
struct NovaDataPrevista {
    ChaveEntrega chave;
    QString entregaPrevista; // "YYYYMMDD"
};

// The levelling write-back: each delivery still open gets its new planned date, its statuses
// by the status rule (on both columns); a delivery finalised, closed or removed meanwhile, or
// whose planned date is already the new one, is left alone. No routing demand, no events.
// The dates go as lists (UPDATE ... FROM, LinhasPorLista deliveries a statement; a delivery
// given twice gets its dates in the order given), all in one transaction; returns the rows
// written (one per date that changed one).
int GravaDatasPrevistas(Contexto& c, const QVector<NovaDataPrevista>& datas);

// The open deliveries of the products sequenced on a subcentre with routing demand on it,
// planned between two dates ("YYYYMMDD"), ordered by their key.
QVector<ChaveEntrega> EntregasDaFaixa(Contexto& c, const QString& subcentro, const QString& dataIni,
                                      const QString& dataFim);
QString SqlEntregasDaFaixa(Contexto& c, const QString& subcentro, const QString& dataIni, const QString& dataFim);

// Moves those deliveries to one planned date, statuses as stored, and completes their routing
// demand (AtualizaDemandaMSVLote); one transaction. Returns the deliveries changed (0: none
// found, nothing written). Throws plat::Erro with everything undone.
int AlteraDatasFaixa(Contexto& c, const QString& subcentro, const QString& dataIni, const QString& dataFim,
                     const QString& novaData);

// ---- Deliveries from sales-order instalments ------------------------------------------------

// An open sales-order instalment as the sales-planning program turns it into a delivery.
struct ParcelaPedido {
    QString pedido, linha, parcela;
    QString dataContratual; // "YYYYMMDD": the delivery's contractual date
    QString dataPrevista;   // "YYYYMMDD"
    QString prioridade;
    QString tipoCliente, cliente; // the order's customer
    QString moeda;
    QString produto, revisao, aplicacao;
    QString afm;
    double saldo = 0;     // open quantity
    double valorPrev = 0; // open quantity x unit value
};

enum class ResultadoParcela {
    Gravada,              // header (when missing) and delivery written
    OutroCliente,         // the product revision has a header of another customer
    EntregaFinalizada,    // a finalised or closed delivery holds the key
    EntregaExistente,     // a delivery with the same currency and planned date holds the key
    EntregaDiferente      // a delivery with another currency or planned date holds the key
};

// What an instalment would meet: Gravada when header and key are free (or the header is the
// customer's own).
ResultadoParcela ConfereParcela(Contexto& c, const ParcelaPedido& p);

// Writes the delivery of an instalment (and its header with the order's customer when the
// product revision has none): open quantity and value, blank status, no first event, the MRP
// options given; no routing demand and no events. Joins the caller's transaction (one of its
// own otherwise). Anything but Gravada writes nothing.
ResultadoParcela IncluiEntregaDeParcela(Contexto& c, const ParcelaPedido& p, const PadroesEntrega& opcoes);

// The deliveries of many instalments in the caller's transaction (one of its own otherwise), with
// the outcome and the rows IncluiEntregaDeParcela gives them one after the other, in the order
// given: the headers and the deliveries at their keys read in one statement each, the new headers
// and the new deliveries written in one statement each. Throws plat::Erro (a key another user
// took meanwhile included); the caller rolls back. With juntos the two writes are added to it
// instead (the caller runs them with its own writes of the unit, in its transaction).
QVector<ResultadoParcela> IncluiEntregasDeParcelas(Contexto& c, const QVector<ParcelaPedido>& parcelas,
                                                   const PadroesEntrega& opcoes, ComandosJuntos* juntos = nullptr);

// The message line of a refusal (ends with line feed and carriage return).
QString MensagemParcela(ResultadoParcela r, const ParcelaPedido& p);

} // namespace qor::ModMSV
