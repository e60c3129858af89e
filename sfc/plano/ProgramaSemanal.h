#pragma once
// The weekly production programme of the plan by day ("&Relatório  Semanal"): the daily grid's
// rows printed subcentre by subcentre and week by week in Courier New 10 on 129 columns. Each
// subcentre and each week begins a page under a header with the subcentre, the week's number
// and its first and last calendar days within the month of the row that began the week; a
// full page goes on under the same header. A row gives the day (when it differs from the last
// one printed, and on a week's first row), the suggested hour, the order number
// without its leading zeros, product, description, quantity, hours and the order's
// observation; a day's objective row is followed by a blank line. Subcentre and blank rows
// print nothing, so a plan without rows prints no page.

#include "sfc/plano/PlanoDiario.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace qor {
class Relatorio;
}

namespace qor::sfc {

inline constexpr int kColunasSemanal = 129;
inline constexpr int kPontosSemanal = 10;

struct EntradaSemanal {
    QVector<LinhaDiario> linhas; // the plan by day's rows, in its order (cells in ColunasDiario)
    SemanasCalendario semanas;
    QHash<QString, QString> observacoes; // by order number without trailing blanks
    QString codigoEmpresa;               // the report code of the menu entry and the company name
};

// The rows' days ("YYYYMMDD", the first and the last) and their order numbers, for the reads the
// programme needs.
struct DiasOrdensSemanal {
    QString primeiroDia, ultimoDia;
    QStringList ordens;
};
DiasOrdensSemanal DiasOrdensDaGrade(const EntradaSemanal& e);

// Prints the programme on an opened report, in Courier New 10 on 129 columns.
void ImprimeProgramaSemanal(Relatorio& r, const EntradaSemanal& e);

} // namespace qor::sfc
