// Converting a log for a command of the command-line tool, with progress and a summary.
#pragma once

#include "qso/AdifReader.h"

namespace vq {
class TZkTable;
}

namespace vq::cli {

class CliSession;

// Converts `fileName` into `table` with `settings`: a progress line while it runs (only on a
// terminal), then "N QSOs converted" on standard error. A file that cannot be read is reported
// ("cannot read FILE: reason"), and so is a file without QSOs ("No QSOs found in FILE"); a record
// that cannot be converted was reported by the reader. The result tells which happened.
// With a selection, "N of M QSOs selected, on K cards" follows. With `logBytes`, the log is kept
// there as it was read.
AdifConversionResult convertLogFile(const QString& fileName, const CliSession& session,
                                    const AdifConversionSettings& settings, TZkTable& table,
                                    QByteArray* logBytes = nullptr);

// "1 QSO", "40 QSOs".
QString qsoCountText(int count);

} // namespace vq::cli
