#pragma once
// The widths and heights of a window's grids against their texts and rows: a cell or heading
// cut while the grid has the width to show it whole (room right of the last column, or the
// width a column has beyond its own widest text), a label wrapped while its row has the room to
// show it on one line, a number far from the label of its row behind a stretched column that
// holds no long texts, a band at the right of a grid with rows wider than a column while the
// grid has a column of long texts to take it, a grid that scrolls sideways while its window
// could widen or a column is wider than its texts, and a totals grid taller than its rows while
// the result grid above it hides some of its own.

#include <QStringList>

class QWidget;

namespace qor {
class Grade;
}

namespace qor::telas {

// Pixels a data cell needs of its column on one line of its row: its whole text, or in a grid
// whose cells wrap and a row high enough for the lines the column's width breaks it into, the
// widest of them; a label run into its neighbours, what their free width leaves it to need.
int PixelsNaLinha(const qor::Grade& g, int linha, int coluna);

// One line per fault, for each grid shown in the window (not in its own windows).
QStringList ProblemasDeColunas(QWidget* tela);

// A query window of the workspace whose result grid hides rows while the workspace has room
// below the window for more of them; empty when there is none.
QString ProblemaDeAltura(QWidget* tela);

} // namespace qor::telas
