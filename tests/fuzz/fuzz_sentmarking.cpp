// Fuzz target: a hostile log in, a marked copy out. The log is converted, the QSOs of some of its
// cards are marked sent, and the copy must read back with the same number of QSOs.
#include "FuzzConversion.h"

#include "qso/AdifReader.h"
#include "qso/AdifSentMarking.h"
#include "qso/CardQsos.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static vq::fuzz::FuzzConversion fuzz;
    vq::CountryResolver& resolver = fuzz.resolver;
    vq::TZkTable& table = fuzz.table;
    if (size < 1)
        return 0;
    // The first byte picks the settings and which cards are printed, the rest is the log.
    vq::AdifConversionSettings settings;
    settings.qsoCountOnQsl = 1 + data[0] % 4;
    settings.sortOption = (data[0] >> 2) % 5;
    settings.keepCardQsos = true;
    settings.parallelFrom = std::numeric_limits<qsizetype>::max();
    const QByteArrayView log(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const vq::AdifConversionResult before = vq::convertAdifText(log, table, resolver, settings);
    const int cards = before.cardQsos->cardCount();
    const int first = cards > 0 ? (data[0] >> 5) % cards : 0;
    QString reason;
    const std::optional<QByteArray> marked = vq::markSentRecords(
        log, before.cardQsos->spansOfCards(first, cards - 1), {QDate(2026, 12, 13), "B"}, &reason);
    // The spans come from reading these very bytes: they must all be sound records.
    if (!marked)
        std::abort();
    const vq::AdifConversionResult after = vq::convertAdifText(*marked, table, resolver, settings);
    if (before.completed && (!after.completed || after.qsoCount != before.qsoCount))
        std::abort();
    return 0;
}
