#pragma once
// The production plan by day: a subcentre's simulation rows (its orders placed on its shift
// windows, split into pieces by window and day) laid out day by day: the subcentre row; per
// order and day its row (the day, the hour, the quantity and hours of the day, the order's
// start), a qualification row before an order's first day when it has a setup (the order's row
// then moved by the setup clock to the next working window), the child orders under each order
// row, and after each day an "OBJETIVO" row with the day's whole quantities and a blank row.
// A pure function over the rows; the read (one simulation per subcentre, the child orders of
// all placed orders in one statement, each day's windows once) is ConsultaPlanoDiario.

#include "sfc/plano/FiltroPlano.h"
#include "sfc/plano/SimulacaoDiaria.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

namespace qor::sfc {

inline constexpr int kColunasDiario = 10;

// A child order of an order: the orders of the events under the order's events for its
// product that match a line of its product structure.
struct FilhaDiario {
    QString op, item, descricao;
    double quantidade = 0;
};
using FilhasDiario = QHash<QString, QVector<FilhaDiario>>; // by the parent order's number

struct EntradaDiario {
    QString subcentro, descricaoSubcentro;
    QString dataInicial, dataFinal; // "YYYYMMDD": the period; orders begun before it show their pieces in it
    QVector<LinhaSimulacao> linhas; // the subcentre's simulation
    FilhasDiario filhas;
    // A start "HH:MM" checked against the working windows of a day ("YYYYMMDD"), as
    // CarregaJanelasTurno does with mode "1" (the hour itself) or "2" (the day's first window).
    std::function<JanelaEncontrada(const QString& data, const QString& hora, const QString& modo)> janela;
    std::function<QString(const QString& qualificacao)> descricaoQualificacao;
};

// The grid's columns (field names): the subcentre or the day "ddd DD/MM", the hour, order,
// product, description, quantity, hours, the order's start date and hour, the row's day
// "DD/MM/YYYY" (never shown).
const QStringList& ColunasDiario();

// One grid row (kColunasDiario cells) and its kind: the subcentre's heading (code, description),
// a qualification (setup) row, an order's row of a day, a child order under it, the day's
// objective, the blank row after it.
struct LinhaDiario {
    enum Tipo { Subcentro, Qualificacao, Ordem, Filha, Objetivo, Separador };
    Tipo tipo = Ordem;
    QStringList celulas;
};

// The grid rows of one subcentre. None when the simulation placed no order.
QVector<LinhaDiario> MontaDiario(const EntradaDiario& e);

// "ddd DD/MM" of a "YYYYMMDD" date ("seg 05/01").
QString DiaSemanaTela(const QString& aaaammdd);

// The daily plan of the filters, each subcentre's rows into `saida` in the plan's order.
// Returns whether the plan had rows (a plan whose subcentres place nothing shows no row).
bool ConsultaPlanoDiario(Contexto& c, const FiltroPlano& f, const std::function<void(const LinhaDiario&)>& saida);

// The daily plan's filter in parts of its subcentre range (PartesPorSubcentro), the first to
// the first subcentre holding rows (PrimeiroSubcentro); none when the plan holds no row.
QVector<FiltroPlano> PartesPlanoDiario(Contexto& c, const FiltroPlano& f);

// The daily plan of the filters read in steps, so its first rows come at once: `partes` the
// filter in consecutive subcentre ranges (PartesPlanoDiario) or the filter alone; per part its
// plan in one statement, its subcentres' simulations read together (CarregaSimulacoes), the
// child orders of its placed orders in one read; then subcentre by subcentre its rows. The
// factor and the descriptions of the range's subcentres are read once, each qualification's
// once. The rows are ConsultaPlanoDiario's.
class LeituraPlanoDiario {
public:
    using Saida = std::function<void(const LinhaDiario&)>;
    LeituraPlanoDiario(Contexto& c, const FiltroPlano& f, Saida saida, QVector<FiltroPlano> partes);
    ~LeituraPlanoDiario();
    LeituraPlanoDiario(const LeituraPlanoDiario&) = delete;
    LeituraPlanoDiario& operator=(const LeituraPlanoDiario&) = delete;
    // Lays out subcentres until `basta` holds after one, or the plan ends; true when it ended.
    bool le(const std::function<bool()>& basta);
    // The reading in steps as PlanoEmPassos drives it.
    LeituraPlanoDiario& leitura() { return *this; }
    // Whether the plan read so far had orders (placed or not).
    bool lido() const;

private:
    struct Estado;
    void leParte(const FiltroPlano& p);
    void montaSubcentro(qsizetype i); // the i-th subcentre of the part read
    Contexto& c_;
    FiltroPlano f_;
    Saida saida_;
    std::unique_ptr<Estado> e_;
};

// The child orders of the orders (by parent order), in one statement per 500 orders, each
// parent's in the window's order (by start with `porInicio`, else by need).
FilhasDiario FilhasDasOrdens(Contexto& c, const QStringList& ordens, bool porInicio);

// The observation line "01" of each of the orders, in one statement (an order without one is
// not in the result).
QHash<QString, QString> ObservacoesOP(Contexto& c, const QStringList& ordens);

// The weeks of the weekly programme: a day's week is the production calendar's period of that
// day, so a page's week, its first and last days and the rows under it agree whatever the
// calendar's numbering (the demo plant's weeks are ISO weeks); a day the calendar lacks takes
// the week of the year beginning on Sunday, week 1 holding 1 January.
class SemanasCalendario {
public:
    // The week of a day.
    int semana(const QDate& dia) const;
    // The first and last calendar days ("YYYYMMDD") of a week within a month "YYYYMM", as
    // DataExtremaPeriodo gives them; empty texts when the calendar has no such day.
    QPair<QString, QString> faixa(int semana, const QString& anoMes) const;

    void adiciona(const QString& aaaammdd, int semana);

private:
    QHash<QString, int> semanaDoDia_;
    QHash<QString, QPair<QString, QString>> faixas_; // "YYYYMM" + week in two digits
};

// Week of the year with weeks beginning on Sunday, week 1 the week that holds 1 January.
int SemanaDomingo(const QDate& dia);

// The calendar's weeks of the whole months from `de` to `ate` ("YYYYMMDD"), in one statement.
SemanasCalendario LeSemanasCalendario(Contexto& c, const QString& de, const QString& ate);

} // namespace qor::sfc
