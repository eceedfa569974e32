// Replacing a file through a temporary file: opening it, and the one check before it replaces
// the old.
#pragma once

#include <QString>

class QSaveFile;

namespace vq {

class TemporaryFileGuard;

// Opens `file` for its new content, refusing a target that exists (links followed) but is a
// device, a FIFO, a socket or a folder (notRegularFileReason): the rename at the end would
// replace it with a regular file. `guard`
// lists the temporary file for removal should the program be stopped (TemporaryFiles.h). False
// with `reason` set (the system's words when opening failed).
bool openSaveFile(QSaveFile& file, TemporaryFileGuard& guard, QString* reason = nullptr);

// Flushes what `file` still buffers, then renames it over the target when every byte was
// written. A write error anywhere (a full disk, a file size limit) discards the temporary file
// and leaves an existing target as it was. False with `reason` set (the system's words) on any
// failure; the file is closed either way.
bool commitSaveFile(QSaveFile& file, QString* reason = nullptr);

} // namespace vq
