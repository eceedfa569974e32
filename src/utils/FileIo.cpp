#include "FileIo.h"

#include "InputFile.h"
#include "Messages.h"
#include "SaveFileCommit.h"
#include "TemporaryFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace vq {
namespace {

const QByteArrayView kCrLf("\r\n");

// Shows the failure; `error` (when given) gets the message shown.
void reportReadError(const QString& name, const QString& reason, QString* error)
{
    const QString message =
        QStringLiteral("Error read from file: ") + name + QStringLiteral("\r\n") + reason;
    MSG(message, kCaptionError, kMbSystemError);
    if (error)
        *error = message;
}

void reportWriteError(const QString& name, const QString& reason)
{
    MSG(QStringLiteral("Error write to file: ") + name + QStringLiteral("\r\n") + reason,
        kCaptionError, kMbSystemError);
}

// Writes and flushes: the last bytes may sit in the device's buffer, and a failure to write them
// (a full disk) shows only in flush(); closing would swallow it.
bool writeAll(QFileDevice& device, QByteArrayView buffer, bool addLineBreak)
{
    if (!writeFully(device, buffer) || (addLineBreak && !writeFully(device, kCrLf)))
        return false;
    return device.flush() || device.flush(); // the second gives a flush cut short its reason
}

bool appendToFile(const QString& fileName, QByteArrayView buffer, bool addLineBreak)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) ||
        !writeAll(file, buffer, addLineBreak)) {
        reportWriteError(fileName, file.errorString());
        return false;
    }
    return true;
}

bool replaceFile(const QString& fileName, QByteArrayView buffer, bool addLineBreak)
{
    // Always through a temporary file (no in-place fallback for folders that refuse new files):
    // a write that fails halfway must never leave the user with half a file.
    QSaveFile file(fileName);
    TemporaryFileGuard temporary;
    QString reason;
    if (!openSaveFile(file, temporary, &reason)) {
        reportWriteError(fileName, reason);
        return false;
    }
    if (writeAll(file, buffer, addLineBreak) && commitSaveFile(file, &reason))
        return true;
    if (reason.isEmpty())
        reason = file.errorString();
    // The old file stays as it was; the temporary one is removed.
    file.cancelWriting();
    reportWriteError(fileName, reason);
    return false;
}

// The rest of the device; a read failure is reported and gives nullopt.
std::optional<QByteArray> readWholeDevice(QIODevice& device, const QString& name, QString* error)
{
    QByteArray bytes;
    char chunk[64 * 1024];
    for (;;) {
        const qint64 count = device.read(chunk, sizeof chunk);
        if (count < 0) {
            reportReadError(name, device.errorString(), error);
            return std::nullopt;
        }
        if (count == 0)
            return bytes;
        bytes.append(chunk, count);
    }
}

} // namespace

bool writeFully(QIODevice& device, QByteArrayView bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = device.write(bytes.data() + done, bytes.size() - done);
        if (written <= 0) {
            // A file whose buffer could not be written out gives no reason for it; the next
            // attempt to write the buffer fails with the system's.
            if (auto* file = qobject_cast<QFileDevice*>(&device))
                file->flush();
            return false;
        }
        done += written;
    }
    return true;
}

QByteArray readDeviceToBytes(QIODevice& device, const QString& name)
{
    return readWholeDevice(device, name, nullptr).value_or(QByteArray());
}

QByteArray ReadFileToBytes(const QString& fileName)
{
    return readExistingFile(fileName).value_or(QByteArray());
}

std::optional<QByteArray> readExistingFile(const QString& fileName, QString* error)
{
    if (error)
        error->clear();
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return std::nullopt;
    QFile file(fileName);
    QString reason;
    if (!openInputFile(file, &reason)) {
        reportReadError(fileName, reason, error);
        return std::nullopt;
    }
    return readWholeDevice(file, fileName, error);
}

bool WriteBufferToFile(const QString& fileName, QByteArrayView buffer, bool addLineBreak,
                       bool append)
{
    if (fileName.isEmpty()) {
        MSG(QStringLiteral("WriteToFile: File name is empty!"), kCaptionError, kMbSystemError);
        return false;
    }
    if (append && QFileInfo::exists(fileName))
        return appendToFile(fileName, buffer, addLineBreak);
    return replaceFile(fileName, buffer, addLineBreak);
}

bool IsSameFile(const QString& first, const QString& second)
{
    struct stat a;
    struct stat b;
    return ::stat(QFile::encodeName(first).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

qint64 GetFileSize64(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.isFile() ? info.size() : -1;
}

} // namespace vq
