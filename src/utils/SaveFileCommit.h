// Finishing a file written through a temporary file: the one check before it replaces the old.
#pragma once

#include <QString>

class QSaveFile;

namespace vq {

// Flushes what `file` still buffers, then renames it over the target when every byte was
// written. A write error anywhere (a full disk, a file size limit) discards the temporary file
// and leaves an existing target as it was. False with `reason` set (the system's words) on any
// failure; the file is closed either way.
bool commitSaveFile(QSaveFile& file, QString* reason = nullptr);

} // namespace vq
