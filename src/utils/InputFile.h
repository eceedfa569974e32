// Opening files named from outside for reading: regular files only, never a blocking open.
#pragma once

#include <QString>

class QFile;

namespace vq {

// Why `fileName` names something that cannot be read as a file ("is a folder", "is a named pipe
// (FIFO)", "is a device", "is a socket"); empty for a regular file and for a name that reaches
// nothing (callers tell a missing file apart themselves).
QString notRegularFileReason(const QString& fileName);

// Opens `file` (its name set) read-only when the name reaches a regular file. A folder, FIFO,
// device or socket is refused before it is opened for reading, so a FIFO without a writer cannot
// block the open and a device cannot feed an endless read. On failure `reason` (when given) gets
// the reason (the system's for a failed open) and `file` stays closed.
bool openInputFile(QFile& file, QString* reason = nullptr);

} // namespace vq
