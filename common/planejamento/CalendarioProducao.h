#pragma once
// The production calendar read by stretches for a run that looks up many dates (order generation), the
// items' manufacturing cycles read together, and the rescheduling of many orders on such a
// calendar.

#include "common/planejamento/LimitesOP.h"
#include "common/planejamento/ModEspMPS.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace qor::ModEspMPS {

// The production calendar of a run that looks up many dates, read by stretches and kept for the
// run: the first look-up reads a month either side of its date (one statement, one row a day), and a
// walk that leaves what was read reads on in its direction, each stretch as long as all read so
// far, the rest of the calendar at once past three years. A run's dates lie within weeks of each
// other, so it reads about two months of the calendar, not the whole of it. Its answers are those of
// ProximoDiaUtil(c, "P", data), and of DataInicioPorCiclo and DataFimPorPrazo(c, "P", ...) with
// the item's cycle read beforehand (CiclosFabricacao). A date that is not eight digits of a valid
// day is looked up as those routines do.
class CalendarioProducao {
public:
    explicit CalendarioProducao(Contexto& c) : c_(c) {}

    QString proximoDiaUtil(const QString& data) const;
    // ciclo: as CiclosFabricacao gives it.
    QString inicioPorCiclo(long long ciclo, const QString& data) const;
    QString fimPorCiclo(long long ciclo, const QString& data) const;
    // A date on a day without production moved to the first production day after it
    // (paraFrente) or to the last one before it; a day the calendar does not hold, a production
    // day, and a move that finds no production day keep the date. data: eight characters.
    QString foraDeDiaSemProducao(const QString& data, bool paraFrente) const;
    // The production day n steps after the first production day at or after the date (n below
    // zero: that first day); none when the calendar runs out. data: eight characters.
    std::optional<QString> diaDeProducaoDepois(const QString& data, long long n) const;

    struct Dia {
        bool producao;    // as the look-up of one date reads it (its sequence, trimmed, is not "000")
        bool producaoSql; // as the statements that look for production days compare it
    };

private:
    // The days read reach the date (or the calendar's end before it).
    void cobre(const QString& data) const;
    // Reads the stretch after what was read (paraFrente) or before it.
    void estende(bool paraFrente) const;
    void le(const QString& condicao, const QVector<QVariant>& valores) const;
    // The days from the date on (paraFrente) or back, the date included, as far as limite or
    // the calendar's end, until para(date, day) is true: that day's date.
    template <typename F>
    std::optional<QString> anda(const QString& data, bool paraFrente, const QString& limite, F para) const;

    Contexto& c_;
    mutable std::map<QString, Dia> dias_; // by date: every day of the calendar from de_ to ate_
    mutable QString de_, ate_;            // empty: nothing read yet
    mutable bool semAntes_ = false, semDepois_ = false; // nothing in the calendar before de_ / after ate_
};

// The items' manufacturing cycles in the unit as DataInicioPorCiclo takes them (whole days, one
// less when positive; 0 without a row or a value); CicloDe gives an item's. One statement per
// hundred items; on PostgreSQL one for all of them.
QHash<QString, long long> CiclosFabricacao(Contexto& c, const QString& unidade, const QStringList& itens);
// One item's cycle as CiclosFabricacao gives it, from its column's value (null: 0).
long long CicloDoValor(Contexto& c, const QVariant& valor);
long long CicloDe(const QHash<QString, long long>& ciclos, const QString& item);

// What a run that moves many orders reads once and hands to every order it moves: the production
// calendar and the planning-unit factor (FatorPlanejamento).
struct Corrida {
    const CalendarioProducao& calendario;
    double fator;
};

// ReprogramaOperacoes (the order's own transaction) on the run's calendar and factor.
[[nodiscard]] Reprogramacao ReprogramaOperacoes(Contexto& c, const Corrida& corrida, const QString& op,
                                                const QString& primeiraOperacao, const QString& dataIni,
                                                const QString& horaIni, const QString& proximaData,
                                                const QString& proximaHora);

// ReprogramaOPsDerivadas and ReprogramaOPsRede on the run's calendar and factor: neither reads the
// calendar, the factor or the items' cycles again.
[[nodiscard]] Reprogramacao ReprogramaOPsDerivadas(Contexto& c, const Corrida& corrida, const QString& op,
                                                   const QString& produto, int dias, const QString& novaData,
                                                   const QString& novaHora, const QString& cascata);
[[nodiscard]] Reprogramacao ReprogramaOPsRede(Contexto& c, const Corrida& corrida, const QString& op, const QString& item,
                                              int dias, const QString& novaData, const QString& novaHora,
                                              const QString& cascata);
// ReprogramaOPsDependentes on the run's calendar and factor.
[[nodiscard]] Reprogramacao ReprogramaOPsDependentes(Contexto& c, const Corrida& corrida, const QString& op,
                                                     const QString& item, int dias, const QString& cascata);

// An order a run moves with what depends on it (MoveComDependentes): the order gets the new start
// (its hour kept) and the need date its item's cycle gives from there; its operations are laid
// from the new start at the given hour (ReprogramaOperacoes; no hour: they stay); and, with
// comDependentes, the open orders below its events for its item in the event network and then
// those generated in its run for the components of its item shift by `dias` with their
// operations, one reached both ways once (ReprogramaOPsDependentes, cascade "S").
struct OrdemMovida {
    QString op, item;       // the item as the order holds it
    long long ciclo = 0;    // the item's manufacturing cycle, as CiclosFabricacao gives it
    QString novaData;       // "YYYYMMDD"
    QString horaOperacoes;  // "HHMMxxxxxx": its operations laid from the new start at this hour
    bool comDependentes = true;
    int dias = 0;
};

// Moves the orders in their order inside the caller's transaction, with the rows that moving them
// one after another leaves: an order released or ended since it was read is not moved, nor are its
// dependants (the orders' rows are read first, on PostgreSQL locked as the move would lock them).
// The dependants of all the orders are read at once and the operations of the orders laid read
// together (on PostgreSQL, for a unit of one order, in the same statement as the dependants); an
// order moved again (a dependant of two of the orders, or one of them itself) has its layings
// laid out in memory one after another, each over what the one before left. Every
// order's dates are then written once, and each operation's start and limit once, where they
// differ from what was read (on PostgreSQL every row laid, so that another user's lock on one of
// them refuses the unit). Any failure is thrown to the caller, who undoes the unit. Returns the
// number of orders moved. Given inicios, each order whose start it wrote (an order moved and
// every dependant shifted) gets there its new start, by its number without trailing blanks: a
// caller that moves more orders after the unit commits knows where this one left them.
// Given reve, an order of `ordens` that an order before it in the same call shifted is judged
// again when its turn comes, from the start it has by then: reve may change what the move does
// (its days) and returns whether it still moves; passed over, it stays where it was shifted. A
// caller that judges each order from where the orders before it left it (the range walk) moves a
// unit in one call instead of an order a call.
int MoveComDependentes(Contexto& c, const Corrida& corrida, const std::vector<OrdemMovida>& ordens,
                       QHash<QString, QString>* inicios = nullptr,
                       const std::function<bool(OrdemMovida&, const QString&)>& reve = {});

// ReprogramaOrdens on the run's calendar (read once by a caller that reschedules unit after
// unit) instead of reading it on every call.
[[nodiscard]] Reprogramacao ReprogramaOrdens(Contexto& c, const std::vector<OrdemReprogramada>& ordens,
                                             const CalendarioProducao& calendario);

// The limit rows of the orders completed (IncluiLimitesOP), their first limits zeroed
// (ZeraPrimeiroLimite) and the orders with a start rescheduled from it (ReprogramaOrdens on the
// run's calendar and factor), with the rows those three calls would leave, in one pass: the orders'
// operations are read with their limit rows (on SQLite one statement per hundred orders, on
// PostgreSQL one for all of them) and the rows are written from memory, the missing limit rows inserted with the values they end with; of the rows
// the three calls update, those whose values change are updated. On PostgreSQL the others are
// locked first, in one statement (the updated ones are locked by their update), so that a lock
// another user holds on any of them refuses the unit as the update would, after the same wait. The first limit zeroed
// is the smallest operation and priority among the order's operations. reprogramadas: orders of ops,
// each once, from their start (no first operation or second start given). Joins the caller's
// transaction and throws any failure (the caller undoes its unit of work).
void CompletaLimitesEReprograma(Contexto& c, const QStringList& ops, const std::vector<OrdemReprogramada>& reprogramadas,
                                OrigemLimite origem, const Corrida& corrida);

// An operation of a new order: as the order's routing gives it (key, whether it is a production
// lot, its hours for the order's quantity as SqlHorasOperacao computes them) and, once laid out,
// its start and its limit (dates "YYYYMMDD", hours "HHmm000000").
struct OperacaoNova {
    QString operacao, prioridade;
    bool lote = false; // lot size not zero: laid end to end
    double horas = 0;
    QString data, hora, dataLimite, horaLimite;
};

// The operations of a new order starting on `inicio`, laid out in memory with the values its
// rows would end with had they been written starting there at "0001000000", given limit rows
// from those starts (IncluiLimitesOP from the operation), the first limit zeroed
// (ZeraPrimeiroLimite) and the order rescheduled from its start on the run's calendar and
// factor (CompletaLimitesEReprograma): a writer that inserts the rows with these values needs no
// read back and no update. operacoes: the order's operations by operation and priority.
// ciclo: the item's manufacturing cycle as its column holds it (null without a row). Returns the
// order's new need date, or empty when it stays. Throws as the rescheduling does (a start that
// is no date).
QString LancaOrdemNova(Contexto& c, const Corrida& corrida, const QString& item, const QString& inicio, const QVariant& ciclo,
                       std::vector<OperacaoNova>& operacoes);

} // namespace qor::ModEspMPS
