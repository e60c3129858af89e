#pragma once
// The hourglass of every screen: the wait cursor while the object lives, restored on every
// way out (exceptions included). Pending paint events run first so the cursor shows.

#include <QApplication>

namespace qor {

class Ampulheta {
public:
    Ampulheta()
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

} // namespace qor
