// Fuzz target: a hostile log in, a marked copy out. The log is converted, the QSOs of some of its
// cards are marked sent, and the copy must read back with the same number of QSOs.
#include "qso/AdifReader.h"
#include "qso/AdifSentMarking.h"
#include "qso/CardQsos.h"
#include "qso/CountryResolver.h"
#include "qso/QsoTable.h"
#include "qso/ZkTable.h"
#include "utils/Messages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

class SilentSink : public vq::MessageSink
{
public:
    int show(const QString&, const QString&, int) override { return vq::kIdOk; }
};

const char kCountries[] = "Germany: 14: 28: EU: 51.0: -10.0: -1.0: DL:\n    DA,DB,DL;\n";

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
    const vq::AdifConversionResult after =
        vq::convertAdifText(*marked, table, resolver, settings);
    if (before.completed && (!after.completed || after.qsoCount != before.qsoCount))
        std::abort();
    return 0;
}
