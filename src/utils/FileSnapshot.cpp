/*
 * Reads a file whole through its descriptor and checks, by the size and change time fstat reports
 * before and after, that it did not change meanwhile. read() keeps the file open and records that
 * version; readAgain() compares the current version with it before each positioned reread, so it
 * returns bytes only after a successful read().
 */
#include "FileSnapshot.h"

#include "InputFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {
namespace {

// Fills `bytes` from the file; 0 when that was all it holds, else the system's error number, or
// -1 when the file ended sooner or holds more.
int readExactly(int fd, QByteArray& bytes)
{
    qsizetype done = 0;
    char more;
    for (;;) {
        // Once the buffer holds the expected size, one more byte is asked for: a 10-byte file read
        // into 10 bytes then reads 0 and succeeds, while one grown to 11 reads 1 and fails.
        const bool full = done == bytes.size();
        const ssize_t count =
            full ? ::read(fd, &more, 1)
                 : ::read(fd, bytes.data() + done, std::size_t(bytes.size() - done));
        // A read interrupted by a signal is retried rather than reported.
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return errno;
        // A 0 before the buffer is full means the file ended sooner than its size said.
        if (full || count == 0)
            return full && count == 0 ? 0 : -1;
        done += count;
    }
}

} // namespace

FileSnapshot::Version FileSnapshot::versionOf(int fd)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return {};
    return {info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

bool FileSnapshot::read(const QString& fileName, QString* reason)
{
    mFile.close();
    mFile.setFileName(fileName);
    mBytes.clear();
    if (!openInputFile(mFile, reason))
        return false;
    mVersion = versionOf(mFile.handle());
    // A failed fstat leaves the size at -1, and errno then holds its reason.
    int error = mVersion.size < 0 ? errno : 0;
    if (error == 0) {
        mBytes = QByteArray(qsizetype(mVersion.size), Qt::Uninitialized);
        error = readExactly(mFile.handle(), mBytes);
    }
    // The second check catches writes that keep the size but move the change time.
    if (error == 0 && versionOf(mFile.handle()) != mVersion)
        error = -1;
    if (error == 0)
        return true;
    mBytes.clear();
    mFile.close();
    if (reason)
        *reason = error < 0 ? kFileChangedWhileRead : QString::fromLocal8Bit(std::strerror(error));
    return false;
}

QByteArray FileSnapshot::readAgain(qint64 offset, qsizetype count) const
{
    if (!mFile.isOpen() || versionOf(mFile.handle()) != mVersion || offset < 0 ||
        offset > mVersion.size)
        return {};
    // The count is clipped to what remains, so an offset equal to the size gives empty bytes.
    QByteArray bytes(qMin<qint64>(count, mVersion.size - offset), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(mFile.handle(), bytes.data() + done,
                                    std::size_t(bytes.size() - done), offset + done);
        if (got < 0 && errno == EINTR)
            continue;
        // A zero read means the file got shorter since the check, so the partial bytes are
        // dropped.
        if (got <= 0)
            return {};
        done += got;
    }
    return bytes;
}

} // namespace vq
