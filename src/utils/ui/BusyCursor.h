// The wait cursor over every window of the program while long work runs on the user-interface
// thread (a large template or picture being loaded), so the window does not look frozen.
#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace vq {

class BusyCursor
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // Runs `work` under the wait cursor and returns what it returns.
    template<typename Work> static auto run(Work work)
    {
        const BusyCursor busy;
        return work();
    }
};

} // namespace vq
