#pragma once
// The main window of a module program: a multiple-document frame.

#include "common/Contexto.h"

#include <QMainWindow>

class QMdiArea;

namespace qor {

class JanelaPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit JanelaPrincipal(Contexto& c, QWidget* pai = nullptr);

    QMdiArea* area() const { return area_; }

private:
    Contexto& c_;
    QMdiArea* area_;
};

} // namespace qor
