// Converting a log on a worker thread while the progress window counts the QSOs.
#pragma once

#include "qso/AdifReader.h"

#include <optional>

namespace vq {

// ConvertAdifFile on a worker thread. The progress window shows the running count and
// "Sorting... " and blocks input to every other window until the conversion ends; messages of
// the conversion are shown on this thread meanwhile. The table and resolver belong to the
// worker until this returns. nullopt, without converting, when a conversion is running already.
std::optional<AdifConversionResult>
ConvertAdifFileWithProgress(const QString& fileName, TZkTable& table,
                            const CountryResolver& resolver,
                            const AdifConversionSettings& settings);

// The same for a log already in memory (it must outlive the call).
std::optional<AdifConversionResult>
ConvertAdifTextWithProgress(QByteArrayView text, TZkTable& table, const CountryResolver& resolver,
                            const AdifConversionSettings& settings);

// Whether a conversion with progress is running (the program must not start another).
bool AdifConversionRunning();

} // namespace vq
