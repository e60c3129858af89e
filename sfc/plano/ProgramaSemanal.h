#pragma once
// The weekly production programme of the plan by day ("&Relatório  Semanal"): the daily grid's
// rows printed subcentre by subcentre and week by week in Courier New 10 on 129 columns. Each
// subcentre and each week begins a page under a header with the subcentre, the week's number
// and its first and last calendar days within the month of the row that began the week; a
// full page goes on under the same header. A row gives the day (when it differs from the last
// one printed, and on a week's first row), the suggested hour, the order number
// without its leading zeros, product, description, quantity, hours and the order's
// observation; a day's "OBJETIVO" row is followed by a blank line. Rows with neither hour nor
// quantity (subcentre and blank rows) print nothing, so a grid of "Sem movimento" prints no
// page.

#include "sfc/plano/PlanoDiario.h"

#include <QHash>
#include <QString>
#include <functional>

namespace qor {
class Relatorio;
}

namespace qor::sfc {

inline constexpr int kColunasSemanal = 129;
inline constexpr int kPontosSemanal = 10;

struct EntradaSemanal {
    int linhas = 0; // the grid's rows, the heading row 0 included
    // A cell of the daily grid by column name ("SubCentro", "Hora", "OP", "CodigoItem",
    // "Descricao", "Quantidade", "Tempo", "Dia" the row's day "DD/MM/YYYY").
    std::function<QString(int linha, const QString& coluna)> celula;
    SemanasCalendario semanas;
    QHash<QString, QString> observacoes; // by order number without trailing blanks
    QString codigoEmpresa;               // the report code of the menu entry and the company name
};

// The grid's days ("YYYYMMDD", the first and the last) and its order numbers, for the reads the
// programme needs.
struct DiasOrdensSemanal {
    QString primeiroDia, ultimoDia;
    QStringList ordens;
};
DiasOrdensSemanal DiasOrdensDaGrade(const EntradaSemanal& e);

// Prints the programme on an opened report, in Courier New 10 on 129 columns.
void ImprimeProgramaSemanal(Relatorio& r, const EntradaSemanal& e);

} // namespace qor::sfc
