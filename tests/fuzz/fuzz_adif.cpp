// Fuzz target: the ADIF reader with the card builder and a small country table.
#include "FuzzConversion.h"

#include "qso/AdifReader.h"

#include <cstddef>
#include <cstdint>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static vq::fuzz::FuzzConversion fuzz;
    vq::CountryResolver& resolver = fuzz.resolver;
    vq::TZkTable& table = fuzz.table;
    if (size < 1)
        return 0;
    // The first byte picks the settings, the rest is the log.
    vq::AdifConversionSettings settings;
    settings.qsoCountOnQsl = 1 + data[0] % 4;
    settings.sortOption = (data[0] >> 2) % 5;
    settings.viaDetermine = data[0] & 0x80;
    settings.dateFormat = (data[0] >> 5) % 3;
    settings.today = 46000;
    // Odd sizes are read by two threads from wherever the middle falls, even ones by one.
    settings.parallelFrom = size % 2 ? 0 : std::numeric_limits<qsizetype>::max();
    vq::convertAdifText(
        QByteArrayView(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1)), table,
        resolver, settings);
    // Read every card back, as printing does.
    for (table.First(); !table.Eof(); table.Next())
        for (int i = 0; i < vq::qsofield::Count; ++i)
            (void)table.AsString(*table.FieldByNumber(i));
    return 0;
}
