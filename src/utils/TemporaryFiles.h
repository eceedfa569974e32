// The temporary files a process is writing, so that a program stopped by a signal can remove
// them before it goes.
#pragma once

#include <QString>

class QFileDevice;

namespace vq {

// Keeps one file name in the process's list of temporary files while it lives. Thread-safe.
class TemporaryFileGuard
{
public:
    TemporaryFileGuard() = default;
    // An empty name lists nothing.
    explicit TemporaryFileGuard(const QString& fileName);
    ~TemporaryFileGuard();
    TemporaryFileGuard(const TemporaryFileGuard&) = delete;
    TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;

    // Lists `fileName` instead of the name listed before (nothing for an empty name).
    void reset(const QString& fileName = {});

private:
    quint64 mId = 0;
};

// The name by which the open file of `file` can be reached, empty when it has none: a file
// opened without a name (O_TMPFILE) goes with the process by itself.
QString reachableFileName(const QFileDevice& file);

// Removes every listed file and keeps any other from being listed until the process ends. For
// the last moments of a program stopped by a signal.
void removeTemporaryFilesForExit();

} // namespace vq
