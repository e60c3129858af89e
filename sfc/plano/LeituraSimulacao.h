#pragma once
// What the daily simulation of a subcentre reads: the utilisation percent of its machines, its
// capacity days ('SBCT' rows) in the period with their working windows, its sequenced orders
// of the ticked statuses in the order of their earliest operation there, the sums of their
// operations and the setup pairs of the subcentre. Set-based: one statement per kind of data,
// whatever the number of days, windows or orders; ModoLeitura::PorLinha reads the windows per
// day and the setup and sums per order (the classic way), for comparison. Also the windows of
// one day with their signs, for the check of a start time (CarregaJanelasTurno).

#include "common/base/Contexto.h"
#include "sfc/plano/FiltroPlano.h"
#include "sfc/plano/SimulacaoDiaria.h"
#include "sfc/programacao/Leitura.h"

#include <QString>
#include <QVector>

namespace qor::sfc {

// The calendar holds at most this many days, each with at most this many windows.
inline constexpr int kMaxDiasSimulacao = 1000;
inline constexpr int kMaxJanelasDia = 1000;

struct ParametrosSimulacao {
    QString subcentro;   // as read from the plan
    QString dataInicial; // "YYYYMMDD": the first start of the subcentre's first order
    QString dataFinal;   // "YYYYMMDD": the end of the period; its year picks the shift-table version
    StatusOP status;
};

// A day's windows as read (at most kMaxJanelasDia), each with its shift.
QVector<JanelaDia> Janelas(const QList<JanelaTurno>& js);

// The simulation's input. `fator` is the planning-unit factor (the caller reads it once).
EntradaSimulacao CarregaSimulacao(Contexto& c, const ParametrosSimulacao& p, double fator,
                                  ModoLeitura modo = ModoLeitura::Conjunto);

// CarregaSimulacao (set-based) of many subcentres over one end and one set of statuses (those
// of the first), each from its own start: the orders of all of them in one read (a statement per
// kSubcentrosPorLeitura subcentres), their setup pairs in another, their machines' percents and
// their capacity days in one statement each; the windows per subcentre. One entry per element
// of `ps`, in its order.
inline constexpr int kSubcentrosPorLeitura = 400;
QVector<EntradaSimulacao> CarregaSimulacoes(Contexto& c, const QVector<ParametrosSimulacao>& ps, double fator);

// The windows of a day ("YYYYMMDD") with every sign, by start hour and minute, in the version
// of the shift table of `ano`.
QVector<JanelaDia> JanelasDoDia(Contexto& c, const QString& subcentro, const QString& data, int ano);

// JanelasDoDia of every day from `de` to `ate` ("YYYYMMDD") in one statement: the days on which
// a machine of the subcentre has its shift row (one row per machine and day); a day without
// windows is not in the result.
QHash<QString, QVector<JanelaDia>> JanelasDoPeriodo(Contexto& c, const QString& subcentro, const QString& de,
                                                    const QString& ate, int ano);

} // namespace qor::sfc
