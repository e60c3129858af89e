#pragma once
// The widths and heights of a window's grids against their texts and rows: a cell or heading
// cut while the grid has the width to show it whole (room right of the last column, or the
// width a column has beyond its own widest text), columns that leave more than 40% of a
// grid that lists rows blank, a grid that scrolls sideways while its window could widen or a
// column is wider than its texts, and a totals grid taller than its rows while the result grid
// above it hides some of its own.

#include <QStringList>

class QWidget;

namespace qor {
class Grade;
}

namespace qor::telas {

// Pixels a data cell needs on one line of its row: its whole text, or in a grid whose cells wrap
// and a row high enough for the lines the column's width breaks it into, the widest of them.
int PixelsNaLinha(const qor::Grade& g, int linha, int coluna);

// One line per fault, for each grid shown in the window (not in its own windows).
QStringList ProblemasDeColunas(QWidget* tela);

} // namespace qor::telas
