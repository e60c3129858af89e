#pragma once
// The production plan by shift: each order of the exploded plan projected over its subcentre's
// shift windows from its first start there. From the start window the order first takes its
// setup, then produces in the hours each shift offers; a row per shift (the windows of one
// shift give one row) with the quantity made and the hours used. Each order on its own: one
// walk never takes hours from the next. The walk is a pure function over the subcentre's
// capacity days with their windows and its utilisation percent.

#include "sfc/plano/PlanoExplodido.h"
#include "sfc/plano/SimulacaoDiaria.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <memory>

namespace qor::sfc {

// A subcentre's capacity days with their working windows (by start, each with its shift) and
// the utilisation percent of its machine with the lowest code (above 0 it scales the windows;
// 0 or less leaves them whole).
struct CapacidadeTurnos {
    double percentual = 0;
    QVector<DiaSimulacao> dias; // in date order
    QString lidoAte;            // the last day read ("YYYYMMDD"); empty: up to the subcentre's last day
};

// What the walk of an order takes from its plan row (routing time unit).
struct OrdemTurnos {
    double quantidade = 0;
    QString dataInicio; // "YYYYMMDD"
    QString horaInicio; // "HHMM"
    double preparo = 0, execucao = 0, lotes = 0;
    int operacoes = 0;
};

// One row of the walk: "Qtd. Prod/Turno", "Tempo Oper." and "Tempo Setup" (the setup on the
// order's first row of a walk; 0 on the others and on a row without walk).
struct TurnoOrdem {
    double quantidade = 0;
    double horas = 0;
    double preparo = 0;
};

// The walk of one order, `fator` the planning unit's factor (0 counts 1). At least one row: an
// order without a capacity day (or without a window it reaches), or whose start window begins
// after its start, gets a single row of zeros. The walk ends when the quantity is made or the
// days run out; a shift reduces the quantity by what its row shows (a fraction below 1 too),
// an order without run time or lot ends in its first shift after the setup, and a window that
// ends at or before its start ends on the next day. `semDias`, when given, tells whether the
// walk stopped because the days ran out (no day reached, or quantity left after the last).
QVector<TurnoOrdem> PercorreTurnos(const OrdemTurnos& o, const CapacidadeTurnos& c, double fator, bool* semDias = nullptr);

// A subcentre's capacity for the walks: its capacity days from `dataInicial` to `dataFinal`
// ("YYYYMMDD"; empty: to its last day), each with its working windows in the version of the
// shift table in force on that day, of the shifts a machine of the subcentre works that day,
// by start (a day without windows is left out); and its machine's utilisation percent.
CapacidadeTurnos CarregaCapacidadeTurnos(Contexto& c, const QString& subcentro, const QString& dataInicial,
                                         const QString& dataFinal = QString());
// CarregaCapacidadeTurnos of several subcentres, each over its own days (`periodos`: by
// subcentre as the plan gives it, its first and last day), in two statements per
// kSubcentrosPorCapacidade subcentres: their percents, then the windows of all their days.
// By subcentre as given.
inline constexpr int kSubcentrosPorCapacidade = 100;
QHash<QString, CapacidadeTurnos> CarregaCapacidadesTurnos(Contexto& c, const QHash<QString, QPair<QString, QString>>& periodos);
// The days after the last day read, up to the subcentre's last (one statement). False when
// everything was read already.
bool LeRestoCapacidadeTurnos(Contexto& c, const QString& subcentro, CapacidadeTurnos& capacidade);
// LeRestoCapacidadeTurnos of the subcentres `subcentros` of `capacidades` (by subcentre) together:
// one statement per kSubcentrosPorCapacidade of those not read to their last day; each gets the
// days it would get alone.
void LeRestoCapacidadesTurnos(Contexto& c, const QStringList& subcentros, QHash<QString, CapacidadeTurnos>& capacidades);

inline constexpr int kColunasTurnos = 12;

// Totals of one status group of the plan by shift.
struct TotalTurnos {
    int ordens = 0;
    double quantidade = 0, horas = 0, preparo = 0;
};

// The grid rows of the plan by shift, from the plan's records in the statement's order: per
// order its first row (the order's data and its first shift), a row per further shift, the
// related orders one level below and a blank row; per subcentre its status totals (count,
// quantity, production and setup hours) and a blank row before the next subcentre. Related
// rows are never counted.
class MontaTurnos {
public:
    using Saida = std::function<void(const LinhaPlano&)>;
    MontaTurnos(double fator, RelacionadasExplosao relacionadas, Saida saida);
    // The related orders of further plan orders (a plan read in parts reads those of each
    // part's orders not read before); those known already stay.
    void acrescentaRelacionadas(const RelacionadasExplosao& r);
    // `capacidade` is the record's subcentre's. A walk that runs out of days asks `maisDias`
    // for the rest of them (true when it read more) and walks again.
    void registro(const RegistroPlano& r, const CapacidadeTurnos& capacidade, const std::function<bool()>& maisDias = {});
    // The record with its walk made already (PercorreTurnos over every day it needs).
    void registro(const RegistroPlano& r, const QVector<TurnoOrdem>& turnos);
    // After the last record: the last subcentre's totals, without a blank row after them.
    void fim();
    // The totals grid rows: one per ticked status (zeros included) and "Total Geral", of the
    // subcentres closed so far.
    QVector<QStringList> linhasTotais(const StatusOP& s) const;
    // The planning unit's factor the walks take (1 for 0).
    double fator() const { return fator_; }

private:
    void fechaSubcentro(bool separador);
    double fator_;
    RelacionadasExplosao relacionadas_;
    Saida saida_;
    std::array<TotalTurnos, 4> sub_{}, geral_{};
    QString atual_;
    bool algum_ = false;
};

// The plan by shift of the filters into `m` (made with the related orders of the exploded
// plan): the plan in one statement, every subcentre's capacity read once, from its orders'
// earliest start to `diasAlem` days past the later of the period's end and its latest start;
// every walk is made before the rows, and the subcentres one of whose walks needs days past
// that have the rest of their days read (one statement more for all of them) and those walks
// made again, so the rows are those of an unbounded read.
void ConsultaPlanoTurnos(Contexto& c, const FiltroPlano& f, MontaTurnos& m, int diasAlem = 31);

// The plan by shift of the filters read in steps, so its first rows come at once: the parts of
// PartesComRelacionadas (the subcentre range in parts, each with the related orders of its new
// orders), then subcentre by subcentre its capacity and its orders' walks, as
// ConsultaPlanoTurnos makes them. The rows and totals are those of ConsultaPlanoTurnos with the
// related orders of the whole plan.
class LeituraPlanoTurnos {
public:
    LeituraPlanoTurnos(Contexto& c, const FiltroPlano& f, MontaTurnos::Saida saida, int diasAlem = 31);
    ~LeituraPlanoTurnos();
    LeituraPlanoTurnos(const LeituraPlanoTurnos&) = delete;
    LeituraPlanoTurnos& operator=(const LeituraPlanoTurnos&) = delete;
    // Walks subcentres until `basta` holds after one, or the plan ends (its last totals made);
    // true when it ended.
    bool le(const std::function<bool()>& basta);
    // The reading in steps as PlanoEmPassos drives it.
    LeituraPlanoTurnos& leitura() { return *this; }
    const MontaTurnos& plano() const { return m_; }

private:
    struct Estado;
    Contexto& c_;
    FiltroPlano f_;
    MontaTurnos m_;
    int diasAlem_;
    std::unique_ptr<Estado> e_;
};

} // namespace qor::sfc
