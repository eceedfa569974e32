// The pattern language's one-shot entry point: match a text against a mask and read typed pieces.
#pragma once

#include "utils/CompiledMask.h"

namespace vq {

// Compiles `mask` and matches `scanString` against it once; see CompiledMask for the result,
// the flags (kScanPrefix, kScanPartial, kScanStarCaptures) and how captures reach `values`.
// Callers that match one mask many times keep a CompiledMask instead.
int ScanStringZk(const QString& scanString, const QString& mask,
                 std::span<const ScanValue> values = {}, QChar decimalSeparator = u'.',
                 int flags = 0);

} // namespace vq
