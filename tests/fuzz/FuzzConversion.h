// What the fuzz targets of log conversion share: a silent message sink, a small country table
// and the QSO table, made once per process.
#pragma once

#include "qso/AdifReader.h"
#include "qso/CountryResolver.h"
#include "qso/QsoTable.h"
#include "qso/ZkTable.h"
#include "utils/Messages.h"

#include <cstdint>
#include <limits>

namespace vq::fuzz {

class SilentSink : public MessageSink
{
public:
    int show(const QString&, const QString&, int) override { return kIdOk; }
};

struct FuzzConversion
{
    SilentSink sink;
    CountryResolver resolver;
    TZkTable table;

    // Germany and European Russia, with an exception and a prefix that looks like another's.
    FuzzConversion()
    {
        setMessageSink(&sink);
        resolver.loadCountryText("Germany: 14: 28: EU: 51.0: -10.0: -1.0: DL:\n"
                                 "    DA,DB,DL,Y2,=DL0XX(5)[6];\n"
                                 "European Russia: 16: 29: EU: 55.0: -37.0: -3.0: UA:\n"
                                 "    R,U,UA,KG4;\n",
                                 QStringLiteral("fuzz/cty.dat"), 0);
        CreateQsoTable(table);
    }

    // Converts `log` with the settings `choice` picks, then reads every card back as printing
    // does.
    void convert(std::uint8_t choice, QByteArrayView log)
    {
        AdifConversionSettings settings;
        settings.qsoCountOnQsl = 1 + choice % 4;
        settings.sortOption = (choice >> 2) % 5;
        settings.viaDetermine = choice & 0x80;
        settings.dateFormat = (choice >> 5) % 3;
        settings.today = 46000;
        // Odd sizes are read by two threads from wherever the middle falls, even ones by one.
        settings.parallelFrom = log.size() % 2 ? 0 : std::numeric_limits<qsizetype>::max();
        convertAdifText(log, table, resolver, settings);
        for (table.First(); !table.Eof(); table.Next())
            for (int i = 0; i < qsofield::Count; ++i)
                (void)table.AsString(*table.FieldByNumber(i));
    }
};

} // namespace vq::fuzz
