// Starting another program (the template converter) without waiting for it.
#pragma once

#include <QString>
#include <QStringList>

namespace vq {

// Starts `fileName` with `parameters` in `directory` (the current folder when empty) and returns
// the new process's identifier. A missing file shows "Can not find file to run:" + CR LF + the
// name, and a start failure the system's reason, both through MSG; the result is then 0.
qint64 RunFile(const QString& fileName, const QStringList& parameters = {},
               const QString& directory = {});

} // namespace vq
