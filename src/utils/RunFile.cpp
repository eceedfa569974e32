/*
 * Launches a program detached from this process and reports failures through MSG rather than to
 * the caller.
 */
#include "RunFile.h"

#include "utils/Messages.h"

#include <QFileInfo>
#include <QProcess>

namespace vq {

qint64 RunFile(const QString& fileName, const QStringList& parameters, const QString& directory)
{
    // An empty name or a folder fails here, before any start is tried, and returns 0.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) {
        MSG(QStringLiteral("Can not find file to run:\r\n") + fileName, kCaptionError,
            kMbSystemError);
        return 0;
    }
    QProcess process;
    process.setProgram(fileName);
    process.setArguments(parameters);
    process.setWorkingDirectory(directory);
    qint64 pid = 0;
    if (!process.startDetached(&pid)) {
        MSG(process.errorString(), QString(), kMbOk);
        return 0;
    }
    return pid;
}

} // namespace vq
