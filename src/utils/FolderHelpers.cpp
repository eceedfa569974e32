/*
 * Creates folders and copies the files matching a wildcard into them. CopyFilesShell first makes
 * sure the target exists through CheckCreateDir, then lists the matching files of the source
 * folder and hands each pair to copyFile. copyFile streams through copyAll into a QSaveFile, so
 * the target is replaced only when the commit succeeds.
 */
#include "FolderHelpers.h"

#include "FileIo.h"
#include "SaveFileCommit.h"
#include "TemporaryFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vq {
namespace {

// Copies in 64 KiB chunks until read returns 0 (end, success) or a negative value (read error,
// failure).
bool copyAll(QIODevice& in, QIODevice& out)
{
    char chunk[64 * 1024];
    for (;;) {
        const qint64 count = in.read(chunk, sizeof chunk);
        if (count <= 0)
            return count == 0;
        if (!writeFully(out, QByteArrayView(chunk, count)))
            return false;
    }
}

// Copies through a temporary file, so a failed copy leaves a file already at `to` intact.
bool copyFile(const QString& from, const QString& to)
{
    QFile in(from);
    QSaveFile out(to);
    TemporaryFileGuard temporary;
    if (in.open(QIODevice::ReadOnly) && openSaveFile(out, temporary) && copyAll(in, out) &&
        commitSaveFile(out))
        return true;
    // Drops the temporary so that a half-written copy never takes the place of `to`.
    out.cancelWriting();
    return false;
}

} // namespace

int CheckCreateDir(const QString& folder)
{
    if (folder.isEmpty() || QFileInfo(folder).isDir())
        return kDirExists;
    return QDir().mkpath(folder) ? kDirCreated : kDirFailed;
}

bool CopyFilesShell(const QString& source, const QString& target)
{
    const QFileInfo pattern(source);
    if (CheckCreateDir(target) == kDirFailed)
        return false;
    const QDir from(pattern.path());
    const QDir to(target);
    bool copiedAll = true;
    const QStringList names = from.entryList({pattern.fileName()}, QDir::Files | QDir::Hidden);
    for (const QString& name : names)
        copiedAll = copyFile(from.filePath(name), to.filePath(name)) && copiedAll;
    return copiedAll;
}

} // namespace vq
