// Fuzz target: the ADIF reader with the card builder and a small country table.
#include "FuzzConversion.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static vq::fuzz::FuzzConversion fuzz;
    if (size < 1)
        return 0;
    // The first byte picks the settings, the rest is the log.
    fuzz.convert(data[0],
                 QByteArrayView(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1)));
    return 0;
}
