#pragma once
// The boxes and the room of a window, one line per fault: a read-only box or framed value
// lower than the window's editable boxes, a box whose widest value reaches its border, a
// window larger than the child window that holds it, filter rows spread apart, a group box or
// check box far right of the filters, an empty band over the hint line of a small form, a
// caption standing alone with nothing it names.

#include <QStringList>

class QWidget;

namespace qor::telas {

QStringList ProblemasDeCaixas(QWidget* tela);

} // namespace qor::telas
