/*
 * Filters events at the application object, ahead of the widgets themselves, and turns a plain
 * Enter on a focused push button into a click.
 */
#include "common/quadro/Teclado.h"

#include "common/quadro/FormBase.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace qor {

namespace {

class TecladoDaAplicacao : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // The keypad's Enter carries KeypadModifier, so that one is masked out; Ctrl+Enter passes
        // through, and a held key clicks once.
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || k->isAutoRepeat() ||
            (k->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto* b = qobject_cast<QPushButton*>(o);
        if (!b || !b->hasFocus() || !b->isEnabled() || !b->isVisible())
            return false;
        // The button may sit in nested containers, so the whole parent chain is searched.
        for (QWidget* p = b->parentWidget(); p; p = p->parentWidget())
            if (auto* f = qobject_cast<FormBase*>(p); f && f->ehCampo(b))
                return false;
        // True consumes the key, so the button or its dialog doesn't act on it again.
        b->click();
        return true;
    }
};

} // namespace

void InstalaTecladoDaAplicacao()
{
    static TecladoDaAplicacao* teclado = nullptr;
    // Without an application nothing is stored, so a later call can still install.
    if (teclado || !qApp)
        return;
    teclado = new TecladoDaAplicacao(qApp);
    qApp->installEventFilter(teclado);
}

} // namespace qor
