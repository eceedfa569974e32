// Committing a QSaveFile only when all of it reached the disk.
#include "utils/SaveFileCommit.h"

#include <QSaveFile>

namespace vq {

bool commitSaveFile(QSaveFile& file, QString* reason)
{
    // QSaveFile::commit() renames even when its own last flush fails, so the final bytes are
    // flushed and checked here first.
    if (file.flush() && file.error() == QFileDevice::NoError && file.commit())
        return true;
    if (reason) {
        *reason = file.errorString();
        if (file.error() == QFileDevice::NoError || reason->isEmpty())
            *reason = QStringLiteral("the file could not be written completely");
    }
    file.cancelWriting();
    return false;
}

} // namespace vq
