// Fuzz target: the ADX reader with the card builder and a small country table.
#include "FuzzConversion.h"

#include "qso/AdxReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static vq::fuzz::FuzzConversion fuzz;
    if (size < 1)
        return 0;
    // The first byte picks the settings, the rest is the log; a text that would not be taken
    // for ADX gets an XML declaration, so that every input reaches the XML reader.
    const QByteArrayView rest(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const QByteArray log = vq::looksLikeAdx(rest) ? rest.toByteArray()
                                                  : "<?xml version=\"1.0\"?>" + rest.toByteArray();
    fuzz.convert(data[0], log);
    return 0;
}
