#pragma once
// F2 in a box as the user presses it: which window opens, what a pick list offers, and the
// first row chosen where the test asks for it.

#include "common/formas/frmGridAll.h"
#include "common/quadro/Grade.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QTest>

namespace qor::teste {

// The class of the window F2 opens ("" for none); a pick list adds its title and its rows
// ("CODIGO NOME", one per line). With `escolhe` the list's first row is chosen (it goes into the
// box and the box's Enter check runs); every other window is closed as it opened.
inline QString TeclaF2(QWidget* caixa, bool escolhe = false)
{
    caixa->setFocus();
    QString aberta;
    QTimer::singleShot(0, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m)
            return;
        aberta = QString::fromLatin1(m->metaObject()->className());
        if (auto* lista = qobject_cast<frmGridAll*>(m)) {
            aberta += QLatin1Char(' ') + lista->windowTitle();
            const Grade& g = *lista->grdconsulta();
            for (int l = 1; l < g.linhas(); ++l)
                aberta += QLatin1Char('\n') + g.texto(l, 0).trimmed() + QLatin1Char(' ') + g.texto(l, 1).trimmed();
            if (escolhe) {
                lista->escolhe(1);
                return;
            }
        }
        m->close();
    });
    QTest::keyClick(caixa, Qt::Key_F2);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    return aberta;
}

} // namespace qor::teste
