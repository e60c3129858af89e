#pragma once
// The hourglass of every screen: the wait cursor while the object lives, restored on every
// way out (exceptions included). No events are processed here: a queued call or a timer
// must not run in the middle of the caller's work.

#include <QApplication>

namespace qor {

class Ampulheta {
public:
    Ampulheta()
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

} // namespace qor
