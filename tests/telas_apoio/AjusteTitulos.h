#pragma once
// What a user reads wrong in a window once its query has run, one line per fault: a shown
// column of a result grid without a heading, a totals grid whose heading row is shown empty or
// whose numbers stand under a blank heading, a number or count of a totals grid not
// right-aligned, a current cell that is empty or not on the first row, a group of options with
// none chosen, a coloured cell or label whose text reads at less than 4.5:1 on its background.
// Blank headings and option groups without a choice that a screen declares as such are passed.

#include <QColor>
#include <QStringList>

class QWidget;

namespace qor::telas {

QStringList ProblemasDeTitulos(QWidget* tela);

// The contrast of two colours as the accessibility guidelines measure it (1 to 21).
double Contraste(const QColor& a, const QColor& b);

} // namespace qor::telas
