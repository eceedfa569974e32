// Fuzz target: the ADIF reader with the card builder and a small country table.
#include "qso/AdifReader.h"
#include "qso/CountryResolver.h"
#include "qso/QsoTable.h"
#include "qso/ZkTable.h"
#include "utils/Messages.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

class SilentSink : public vq::MessageSink
{
public:
    int show(const QString&, const QString&, int) override { return vq::kIdOk; }
};

const char kCountries[] = "Germany: 14: 28: EU: 51.0: -10.0: -1.0: DL:\n"
                          "    DA,DB,DL,Y2,=DL0XX(5)[6];\n"
                          "European Russia: 16: 29: EU: 55.0: -37.0: -3.0: UA:\n"
                          "    R,U,UA,KG4;\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SilentSink sink;
    static vq::CountryResolver resolver;
    static vq::TZkTable table;
    static const bool ready = [] {
        vq::setMessageSink(&sink);
        resolver.loadCountryText(kCountries, QStringLiteral("fuzz/cty.dat"), 0);
        vq::CreateQsoTable(table);
        return true;
    }();
    (void)ready;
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
