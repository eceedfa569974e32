// Whole-file reading and writing of bytes, and file sizes.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

class QIODevice;

namespace vq {

// The whole file as bytes. A missing file gives no bytes and no message; anything but a regular
// file (a folder, FIFO, device) is refused before it is opened, and that or a failure while
// opening or reading shows "Error read from file: " + name + CR LF + the system's reason and gives
// no bytes.
QByteArray ReadFileToBytes(const QString& fileName);

// The whole file as bytes, like ReadFileToBytes, but telling a missing file or a failure (shown
// as ReadFileToBytes shows it) from an empty file: both give nullopt. `error` (when given) gets
// the message shown for a failure, and is empty for a missing file.
std::optional<QByteArray> readExistingFile(const QString& fileName, QString* error = nullptr);

// The rest of an open device as bytes; a read failure is reported like ReadFileToBytes under
// `name` and gives no bytes.
QByteArray readDeviceToBytes(QIODevice& device, const QString& name);

// Writes `buffer` (and CR LF after it when `addLineBreak`) to the file: at its end when `append`
// and the file exists, else as its new content. Replacing goes through a temporary file, so a
// failure leaves the old content as it was. Failures are shown as messages; returns success.
bool WriteBufferToFile(const QString& fileName, QByteArrayView buffer, bool addLineBreak = false,
                       bool append = false);

// Writes all of `bytes` to `device`. A write cut short (a full disk, a file size limit) is
// followed by one for the rest, and a file whose buffer could not be written out tries once
// more, so that the device's errorString holds the system's reason (a short write alone leaves
// none there). False when the bytes did not all go.
bool writeFully(QIODevice& device, QByteArrayView bytes);

// The size of the file in bytes; -1 when there is no such file.
qint64 GetFileSize64(const QString& fileName);

// Whether both names reach the same existing file (same device and inode: links, "..", other
// spellings included). False when either does not exist.
bool IsSameFile(const QString& first, const QString& second);

} // namespace vq
