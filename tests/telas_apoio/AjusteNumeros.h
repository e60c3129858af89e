#pragma once
// The numbers a window shows, as the user reads them: every number in a label, a read-only or
// number box and a chart written as the screens write numbers ("1.234,50"), a chart's pie
// texts apart from one another, each a percentage, and one number format to each grid column.

#include <QStringList>

class QWidget;

namespace qor::telas {

// A number written otherwise than "1.234,50" in a label, a box or a chart of the window, and a
// pie text over another or without its "%". One fault per line.
QStringList ProblemasDeNumeros(QWidget* tela);
// The numbers of a text (a message box's) written otherwise than "1.234,50", each on a line.
QStringList NumerosForaDoFormato(const QString& onde, const QString& texto);
// A grid column whose numbers do not all have the same number of decimals ("7" beside "15,00").
QStringList ColunasDeFormatoMisto(QWidget* tela);

} // namespace qor::telas
