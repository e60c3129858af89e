#pragma once
// The daily capacity rows of CPRACCMO, recomputed from the shifts the machines work
// (CPRACTCT), their utilisation percent (CPRACCTR) and the productive hours of each shift on the
// production calendar (CPRACALE); then the subcentre ("SBCT") and work-centre ("CTRB") rows of
// the same days as sums of the rows below them.
//
// Guarantees:
// - One transaction per recalculation (joined to the caller's when one is open): on any failure,
//   a lock included, nothing of it is written and the old rows stay as they were.
// - Only updates or inserts: an existing row keeps its programmed, planned and order hours
//   (ACCMO_TEMPO_PROGR, ACCMO_TEMPO_PLANE, ACCMO_TEMPO_OP); a new row gets 0 in them.
// - Every hour is written with two decimals (SqlDecimal: a negative value becomes 0).
// - A recalculation of a selection that found every row right is not run again while nothing it
//   reads is written (the shift rows, the machines, the calendar, the capacity rows' hours: a
//   number the triggers of those tables raise, step 39 of docs/schema.md): then one read gives
//   the machine-days and nothing is written or locked. Any other run takes CAPACIDADEVERSAO's row
//   for update before it reads (the writers of those tables take it for share before their
//   first row), so it waits for the writers under way and they for it, in one order.
//
// Cost: set-based on the kinds of this platform (a handful of reads, then the rows written in
// batches of many rows per statement); the per-statement mode (a look-up and a write per
// machine-day, two sums, look-ups and writes per subcentre-day) gives the same rows.

#include "common/base/Contexto.h"
#include "common/base/Falha.h"
#include "platform/Erro.h"

#include <QString>
#include <QVector>

#include <array>
#include <optional>

namespace qor::capacidade {

using namespace Qt::Literals::StringLiterals;

inline const QString kMsgBloqueado =
    u"Impossível gravar dados, Registro está bloqueado por outro usuário."_s;
inline const QString kMsgRelacionado =
    u"Registro não pode ser excluído, há registros associados a ele."_s;

// Which machine-days to recalculate: the machines of the company and unit of the context whose
// work centre lies in the range (and, when given, whose subcentre is this one), on the days of
// the period on which they have a shift row.
struct Selecao {
    QString dataIni;   // "YYYYMMDD"
    QString dataFim;   // "YYYYMMDD"
    QString centroIni; // 15
    QString centroFim; // 15
    QString subcentro; // empty: every subcentre
};

enum class Gravacao { Automatica, Conjunto, PorComando };
enum class Desfecho { Ok, Bloqueado, Recusado, Falha };

struct Resultado {
    Desfecho desfecho = Desfecho::Ok;
    int maquinasDia = 0; // machine-days recalculated
    std::optional<plat::Erro> erro;
};

struct Horas {
    double bruto = 0;       // gross: productive calendar hours of the shifts worked
    double improdutivo = 0; // gross minus gross scaled by the utilisation
    double capacidade = 0;  // sum over the shifts of the shift hours scaled, each rounded
};

// Two decimals the way the hours are written and read back.
double Arredonda2(const Contexto& c, double valor);

// Hours of one machine-day. percentual <= 0 counts as 100 %. horasTurno: productive hours of
// shifts 1..9 on the day; nothing when the day is not productive (or not in the calendar).
Horas CalculaMaquinaDia(const Contexto& c, double percentual, const std::array<bool, 9>& turnos,
                        const std::optional<std::array<double, 9>>& horasTurno);

// Recalculates the machine rows of the selection and the subcentre and work-centre rows of
// their days. Never throws; the failure is in the result.
Resultado RecalculaCapacidade(Contexto& c, const Selecao& s, Gravacao modo = Gravacao::Automatica);

// The shifts a subcentre's machines work on some days, as the shift matrix saves them.
struct DiaTurnos {
    QString data;                 // "YYYYMMDD"
    std::array<bool, 9> turnos{}; // shift n worked
    double bruto = 0;             // productive hours of one machine on the day (the shifts worked)
    double capacidadeReserva = 0; // capacity of the reserve machine on the day (see TurnosSubcentro)
};

struct TurnosSubcentro {
    QString centro;    // the work centre whose machines of the subcentre are written
    QString subcentro;
    // Written alone (utilisation 100 %, its capacity as given per day) when no machine of the
    // work centre and subcentre has a shift row from the first to the last day.
    QString maquinaReserva;
    QVector<DiaTurnos> dias; // in date order
};

// Saves the shift flags of the days for every machine of the work centre and subcentre that has
// a shift row from the first to the last day (else for the reserve machine), the machine rows
// from the hours given (gross B, capacity u x B unrounded before it is written, unproductive
// B - R(u x B), u the machine's utilisation, 100 % when not positive), then per day the subcentre
// row as the sum of the machine rows of all its machines in the work centre and the work-centre
// row as the sum of the rows of its subcentres. One transaction: on any failure, a lock included,
// nothing is written. Conjunto: a few reads and batched writes; PorComando: a look-up and a
// write per row. Never throws.
Resultado GravaTurnos(Contexto& c, const TurnosSubcentro& t, Gravacao modo = Gravacao::Automatica);

// The WHERE of an INSERT ... SELECT of capacity rows of `tabela` from a read N of their resource
// R, date D and hours B, I, K at two decimals: only the rows missing or holding other hours, in
// the order of their key. The rows already right are not written, so not locked either (a
// recalculation mostly finds them so, and another one running at the same time waits for none of
// them), and the rows of one table are taken in one order by every writer.
QString SqlSoAsDiferentes(const QString& tabela);
// The end of an INSERT of capacity rows (CPRACCMO) for a row that exists: its gross,
// unproductive and capacity hours take the new values, unless they hold them already. Such a row
// is locked by the statement all the same, and left as it is: PostgreSQL writes a new version of
// a row and its index entries for an update that changes nothing, and a recalculation or a copy
// of shifts mostly writes again what is there.
QString SqlConflitoCapacidade(const Contexto& c);
// The same for the shift rows (CPRACTCT): the nine shift flags.
QString SqlConflitoTurnos(const Contexto& c);
// Capacity rows of `tabela` written as sums of other capacity rows: `origem` is the FROM of a
// grouped read (from its " FROM" to its GROUP BY) whose groups give the resource (`recurso`, at
// its width) and the date (`data`); its rows' three hours (columns prefixed by `linhas`, "K." or
// empty) are summed and each sum brought to two decimals by QOR_DEC outside that read, once.
// soAsDiferentes: only the rows missing or changed are written (SqlSoAsDiferentes); otherwise
// every row is taken, those already right left as they are.
QString SqlGravaSomas(const Contexto& c, const QString& tabela, const QString& recurso, const QString& data,
                      const QString& origem, const QString& linhas = QString(), bool soAsDiferentes = false);

// What the screen shows for a failed recalculation: a lock or a referential refusal as a warning,
// anything else in the standard error box (MostraDesfecho, MostraDesfecho.h). Nothing for Ok.
std::optional<Falha> FalhaDe(const Resultado& r);

} // namespace qor::capacidade
