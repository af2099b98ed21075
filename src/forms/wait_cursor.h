#pragma once

// The wait cursor for the duration of a scope, also when an exception passes; Uit ends it early. Without a
// widget application (a test of the core) it does nothing.

#include <QApplication>

namespace halvorin {

class TWachtCursor {
public:
    TWachtCursor()
    {
        if (aan_)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TWachtCursor() { Uit(); }
    TWachtCursor(const TWachtCursor&) = delete;
    TWachtCursor& operator=(const TWachtCursor&) = delete;

    void Uit()
    {
        if (aan_)
            QApplication::restoreOverrideCursor();
        aan_ = false;
    }

private:
    bool aan_ = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
};

} // namespace halvorin
