// Opening and committing a QSaveFile so that only a complete new file replaces the old one.
#include "utils/SaveFileCommit.h"

#include "utils/InputFile.h"
#include "utils/TemporaryFiles.h"

#include <QFile>
#include <QSaveFile>

namespace vq {

bool openSaveFile(QSaveFile& file, TemporaryFileGuard& guard, QString* reason)
{
    // A rename would replace a device, FIFO or folder with a regular file.
    QString refusal = notRegularFileReason(file.fileName());
    if (refusal.isEmpty() && file.open(QIODevice::WriteOnly)) {
        guard.reset(reachableFileName(file));
        return true;
    }
    if (refusal.isEmpty())
        refusal = file.errorString();
    if (reason)
        *reason = refusal;
    return false;
}

bool commitSaveFile(QSaveFile& file, QString* reason)
{
    // QSaveFile::commit() renames even when its own last flush fails, so the final bytes are
    // flushed and checked here first. A flush cut short (a full disk) carries no reason; the
    // second one, writing the rest, fails with the system's.
    const bool flushed = file.flush() || file.flush();
    if (flushed && file.error() == QFileDevice::NoError && file.commit())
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
