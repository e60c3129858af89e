#pragma once
// The one module that changes the start of a production order's operation: the checks of the
// new date and hour against the calendar and the operation's limit rows (INFOOPFO), the change
// itself with the rescheduling of the order's later operations, the move of the order's start
// when the operation now starts before it, and the change of the start of the orders of a
// subcentre by range. The programming's detail form (frmMovSFCOpfo), its range form
// (frmMovSFCAnf) and the maintenance's form of menu 3.2.6 (frmMovSFCOpfA) call it, each with
// its own limit test and messages.
//
// Each order is one transaction (the range change: one unit of many orders, run again an order a
// transaction when it fails): the order's row, its operations, their limits and the orders
// that depend on it (derived and event-network orders, the library's writers joining it), so a
// failure anywhere leaves the order and its dependants as they were. A row locked by another
// user (or a write refused by related rows) records its message in c.falhas and rolls back
// that order (Desfecho::Recusada); a failure the library recorded for the standard error box
// gives Desfecho::Falha (the program ends); any other database error is thrown.

#include "common/base/Contexto.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace qor::InicioOP {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgNovaDataVazia = u"A nova data deverá ser informada. Corrija e tente novamente."_s;
inline const QString kMsgDataInvalida = u"Data inválida. Corrija e tente novamente."_s;
inline const QString kMsgForaPeriodo = u"Data fora do período. Corrija e tente novamente."_s;
inline const QString kMsgDataPassado =
    u"Data no passado, informe data maior ou igual a hoje. Corrija e tente novamente."_s;
inline const QString kMsgImprodutiva = u"Data improdutiva. Corrija e tente novamente."_s;
inline const QString kMsgSemLimite = u"Operação da OP não possui data limite. Corrija e tente novamente."_s;
inline const QString kMsgLimiteMaior =
    u"Operação anterior possui data limite maior a informada. Corrija e tente novamente."_s;
inline const QString kMsgHoraInvalida = u"Hora inválida. Corrija e tente novamente."_s;

inline const QString kMsgOPEfetivada = u"Ordem de Produção efetivada, não permite alteração."_s;
inline const QString kMsgOPNaoCadastrada =
    u"Ordem de Produção não cadastrada ou o status não permite alteração. Verifique e corrija"_s;

// The operation the programming's detail form opens on: what its load refuses (in the order the
// form shows it) and the product's description.
struct CargaOperacao {
    QStringList avisos;
    QString descricao;
    bool invalida() const { return !avisos.isEmpty(); }
};
// The order must be open and not effectivated (`efetivadaAqui`: the form has just effectivated
// it, which its refusal says), the operation on the subcentre, the product known.
CargaOperacao CarregaOperacao(Contexto& c, const QString& op, const QString& operacao, const QString& subcentro,
                              const QString& produto, bool efetivadaAqui);

// The earliest new date a form accepts.
enum class Prazo {
    AmanhaEmDiante, // the programming's detail form: today has begun, so tomorrow
    HojeEmDiante    // the maintenance and the range change: today itself
};

// The check of a new date ("YYYYMMDD"; `hoje` the server's date): empty when it passes the
// deadline and is a production day, else the message.
QString ChecaNovaData(Contexto& c, const QString& data, const QString& hoje, Prazo prazo);

// An hour as typed (digits of "HH:MM", fewer than four padded on the left with zeros: "830" is
// "0830"): the four digits, or empty when it is no hour of the day (2400 and more, or minutes
// of 60 and more, which the rescheduling cannot read).
QString HoraDigitada(const QString& texto);

// The start key a change writes: "YYYYMMDD" + "HHMM" + "000000" (18 characters).
QString ChaveInicio(const QString& data, const QString& hhmm);

// The limit tests (new start as ChaveInicio); empty when it passes, else the message:
// - of the operation itself: its limit row (the earliest one) must exist and not lie after it;
QString ChecaLimiteOperacao(Contexto& c, const QString& op, const QString& operacao, const QString& inicio);
// - of the programming: the operation must have a limit row and the earliest limit among the
//   order's other operations must not lie after it.
QString ChecaLimitesProgramacao(Contexto& c, const QString& op, const QString& operacao, const QString& inicio);

enum class Desfecho {
    Alterada,
    NadaEscrito, // nothing to change (no such order, or its start is no date)
    Recusada,    // a lock or related rows: the message is in c.falhas, the order as it was
    Falha        // the library recorded its error for the standard error box; the program ends
};

// The change of the programming's detail form: the operation of an open order starts at the new
// date and hour ("HHMM"); the library reschedules the order's operations from it on. A start
// before the order's own start also moves the order's start, hour and need date, and shifts its
// derived and event-network orders by the days between the two start dates. An order whose
// start is no date gets nothing written.
Desfecho AlteraInicioOperacao(Contexto& c, const QString& op, const QString& operacao, const QString& produto,
                              const QString& data, const QString& hhmm);

// The change of menu 3.2.6: the operation row (order, operation, priority) gets the new start;
// when the order keeps its programming, the library reschedules the later operations from it.
Desfecho AlteraInicioFO(Contexto& c, const QString& op, const QString& operacao, const QString& prioridade,
                        const QString& data, const QString& hhmm, bool reprograma);

// Takes the order out of the programming: deletes its limit rows, in its own transaction. False
// when a lock refused it (message recorded).
bool ExcluiProgramacao(Contexto& c, const QString& op);

// Whether the order has limit rows.
bool TemProgramacao(Contexto& c, const QString& op);

// ---- The operations of an order's operation sheet (menu 3.2.6) --------------------------------

// An order not ended or closed, with quantity left and operations (effectivated ones too).
struct OrdemFO {
    QString item, revisao, dataIni, dataEfet;
};
std::optional<OrdemFO> LeOrdemFO(Contexto& c, const QString& op);
// The order's start "YYYYMMDD" + "HHMMxxxxxx" as stored, whatever its state; empty when there is
// no such order.
std::optional<std::pair<QString, QString>> InicioOrdem(Contexto& c, const QString& op);

// The first row of the operation in the order: its priority and start.
struct OperacaoFO {
    QString prioridade, data, hora;
};
std::optional<OperacaoFO> LeOperacaoFO(Contexto& c, const QString& op, const QString& operacao);

// The grid of the order's operations (Operacao, Prioridade, Subcentro, Descricao, DataIni, Hora,
// TempoPreparo, TempoExecucao, LoteProducao, MOD) by start, and one operation's allocations
// (CodigoItem, RevItem, Descricao, Sequencia).
QString SqlOperacoesFO(Contexto& c, const QString& op);
QString SqlAlocacoesOperacao(const Contexto& c, const QString& op, const QString& operacao);
// The pick lists (CODIGO, NOME): open orders with operations; an order's operations.
QString SqlListaOrdensFO(const Contexto& c);
QString SqlListaOperacoesFO(const Contexto& c, const QString& op);

// ---- Start dates of a subcentre's orders by range ----------------------------------------------

struct FaixaSubcentro {
    QString subcentro;        // padded to 15
    QString dataIni, dataFim; // current start dates, "YYYYMMDD", both inclusive
    QString novaData;         // "YYYYMMDD"
};

// The open orders of products sequenced on the subcentre with an operation on it and a start in
// the range, by number: OP, CodigoItem, DataIni, HoraIni.
QString SqlOrdensDaFaixa(const Contexto& c, const FaixaSubcentro& f);

struct ResultadoFaixa {
    int encontradas = 0;
    int movidas = 0;
    bool falha = false; // stopped by a failure for the standard error box
};

// Each order of the range gets the new start date (its hour kept) and need date, its operations
// are rescheduled from the new date at that hour, its dependants shifted by the days from its
// start to the new date. An order whose start is no date is rescheduled from midnight and shifts
// nothing. The orders are written ManutencaoOP::OrdensPorUnidadeDaFaixa to a transaction, on the
// calendar, planning factor and items' cycles read once, their dependants read together and all
// their operations laid together (ModEspMPS::MoveComDependentes). A failure undoes its unit, whose
// orders then run again one transaction each (MoveOrdemDaFaixa), so the outcome is the one of a
// transaction per order: a refused order is left as it was with everything it moves and the run
// goes on; a failure for the standard error box stops the run (the orders before it moved).
// porUnidade: orders a transaction when above zero.
ResultadoFaixa AlteraFaixaSubcentro(Contexto& c, const FaixaSubcentro& f, int porUnidade = 0);

// One order of the range (number, item, start date and hour as SqlOrdensDaFaixa reads them)
// moved with its dependants in a transaction of its own, each step reading what it looks up.
Desfecho MoveOrdemDaFaixa(Contexto& c, const FaixaSubcentro& f, const QString& op, const QString& item, const QString& data,
                          const QString& hora);

} // namespace qor::InicioOP
