// The pattern language's one-shot entry point.
#include "utils/MaskScanner.h"

namespace vq {

int ScanStringZk(const QString& scanString, const QString& mask, std::span<const ScanValue> values,
                 QChar decimalSeparator, int flags)
{
    if (scanString.isEmpty())
        return 0;
    return CompiledMask(mask).match(scanString, values, flags, decimalSeparator);
}

} // namespace vq
