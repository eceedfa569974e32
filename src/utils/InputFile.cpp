/*
 * Opens externally named files for reading, but only when they are regular files. Both entry
 * points classify the name with stat through kindReason. openInputFile then opens without
 * blocking, checks the descriptor it got with fstat, restores blocking mode and hands the
 * descriptor to QFile, which closes it when done.
 */
#include "InputFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {
namespace {

// Empty means a regular file, so callers test isEmpty to know the kind is acceptable.
QString kindReason(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return QStringLiteral("is a folder, not a file");
    if (S_ISFIFO(mode))
        return QStringLiteral("is a named pipe (FIFO), not a file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("is a device, not a file");
    if (S_ISSOCK(mode))
        return QStringLiteral("is a socket, not a file");
    return QStringLiteral("is not a regular file");
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString notRegularFileReason(const QString& fileName)
{
    struct stat info;
    // A failed stat, for a missing file or a denied path, also gives an empty text, the same as a
    // regular file.
    if (fileName.isEmpty() || ::stat(QFile::encodeName(fileName).constData(), &info) != 0)
        return {};
    return kindReason(info.st_mode);
}

bool openInputFile(QFile& file, QString* reason)
{
    const auto fail = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    const QByteArray path = QFile::encodeName(file.fileName());
    struct stat info;
    if (path.isEmpty() || ::stat(path.constData(), &info) != 0)
        return fail(systemReason(path.isEmpty() ? ENOENT : errno));
    // Refused by its kind before any open: opening some devices has effects of its own.
    if (const QString why = kindReason(info.st_mode); !why.isEmpty())
        return fail(why);
    // The name may have been replaced since: the open does not wait, and what it opened is
    // checked again.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(systemReason(errno));
    // fstat checks the object that was actually opened, not the name. If fstat itself fails,
    // `info` still holds the earlier regular-file mode, so the system error is the one reported.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const QString why = S_ISREG(info.st_mode) ? systemReason(errno) : kindReason(info.st_mode);
        ::close(fd);
        return fail(why);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        // `file` stays closed and the reason is QFile's own error text.
        return fail(file.errorString());
    }
    return true;
}

} // namespace vq
