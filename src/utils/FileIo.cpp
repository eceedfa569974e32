#include "FileIo.h"

#include "Messages.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vq {
namespace {

const QByteArrayView kCrLf("\r\n");

void reportReadError(const QString& name, const QString& reason)
{
    MSG(QStringLiteral("Error read from file: ") + name + QStringLiteral("\r\n") + reason,
        kCaptionError, kMbSystemError);
}

void reportWriteError(const QString& name, const QString& reason)
{
    MSG(QStringLiteral("Error write to file: ") + name + QStringLiteral("\r\n") + reason,
        kCaptionError, kMbSystemError);
}

bool writeAll(QIODevice& device, QByteArrayView buffer, bool addLineBreak)
{
    if (device.write(buffer.data(), buffer.size()) != buffer.size())
        return false;
    return !addLineBreak || device.write(kCrLf.data(), kCrLf.size()) == kCrLf.size();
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
    QSaveFile file(fileName);
    // A writable file in a folder that allows no new files is still written, in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || !writeAll(file, buffer, addLineBreak) ||
        !file.commit()) {
        reportWriteError(fileName, file.errorString());
        return false;
    }
    return true;
}

} // namespace

QByteArray readDeviceToBytes(QIODevice& device, const QString& name)
{
    QByteArray bytes;
    char chunk[64 * 1024];
    for (;;) {
        const qint64 count = device.read(chunk, sizeof chunk);
        if (count < 0) {
            reportReadError(name, device.errorString());
            return {};
        }
        if (count == 0)
            return bytes;
        bytes.append(chunk, count);
    }
}

QByteArray ReadFileToBytes(const QString& fileName)
{
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return {};
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        reportReadError(fileName, file.errorString());
        return {};
    }
    return readDeviceToBytes(file, fileName);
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

qint64 GetFileSize64(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.isFile() ? info.size() : -1;
}

} // namespace vq
