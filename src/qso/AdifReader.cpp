// Reading an ADIF log record by record into the card builder.
#include "qso/AdifReader.h"

#include "config/Settings.h"
#include "config/TranslateText.h"
#include "qso/AdifRecordReader.h"
#include "qso/AdifTokenizer.h"
#include "qso/AdxLogReader.h"
#include "qso/AdxReader.h"
#include "qso/CardBuilder.h"
#include "qso/CardQsos.h"
#include "qso/PreparedQsos.h"
#include "qso/QsoPreparation.h"
#include "qso/RegionList.h"
#include "qso/ZkTable.h"
#include "utils/CodePage.h"
#include "utils/FileSnapshot.h"
#include "utils/Messages.h"
#include "utils/QuotedInput.h"

#include <QIODevice>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <optional>
#include <thread>

namespace vq {
namespace {

// How often progress is reported while the readers run.
constexpr auto kProgressInterval = std::chrono::milliseconds(50);

// The most of a record read for a failure message: the quote's characters after any run of line
// breaks and blanks in front of them.
constexpr qsizetype kRecordHead = 64 * 1024;

// Why the card builder refuses a QSO.
const QString kDateOrTimeUnreadable = QStringLiteral("the QSO date or time cannot be read");

// `count` bytes of the log from `start`, for a failure message once the readers are done.
using LogBytes = std::function<QByteArray(qsizetype start, qsizetype count)>;

// The record that failed: its text in the tagged form, its line and the reason in ADX.
QString failedRecordText(const LogBytes& logBytes, bool adx, qsizetype recordStart,
                         qsizetype recordEnd, const QString& reason)
{
    if (adx)
        return QString::number(recordStart) + QStringLiteral(": ") + quotedInput(reason);
    const qsizetype length = recordEnd - recordStart;
    const QByteArray head = logBytes(recordStart, qMin(length, kRecordHead));
    return head.isEmpty() && length > 0 ? QStringLiteral("(the file changed after it was read)")
                                        : quotedInput(upperLocale(quotedPart(trimControl(head))));
}

void reportFailure(const QString& quote, AdifConversionResult& result)
{
    result.errorString =
        QStringLiteral("Can not convert ADIF file!\r\nError in line: \r\n") + quote;
    MSG(result.errorString, kCaptionError, kMbIconError);
}

// Waits for a reader (when started), reporting its count every progress interval.
void waitReporting(std::future<void>& read, const AdifProgress& progress,
                   const std::function<int()>& count)
{
    while (read.valid() && read.wait_for(kProgressInterval) != std::future_status::ready)
        if (progress)
            progress(count(), false);
    if (read.valid())
        read.get();
}

// An ADX log is read by one reader: its records cannot be found without parsing what is before.
AdifReadLog readAdx(QByteArrayView xml, const CountryResolver& resolver, const RegionList& regions,
                    const AdifConversionSettings& settings, const AdifProgress& progress)
{
    QsoPreparation preparation(resolver, regions, settings);
    std::atomic<int> count = 0;
    AdifReadLog log;
    std::future<void> read =
        std::async(std::launch::async, [&] { log = readAdxLog(xml, preparation, count); });
    waitReporting(read, progress, [&] { return count.load(std::memory_order_relaxed); });
    return log;
}

// The bytes of a UTF-8 byte-order mark the tagged form's reader skips (the XML reader reads the
// mark itself).
qsizetype taggedByteOrderMark(QByteArrayView text)
{
    return !looksLikeAdx(text) && text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
}

// Where the second of two readers starts: just after the first <EOR> past the middle of the
// log, or -1 when the log is read by one.
qsizetype secondHalfStart(QByteArrayView text, qsizetype parallelFrom)
{
    if (text.size() < parallelFrom || std::thread::hardware_concurrency() < 2)
        return -1;
    const qsizetype eor = findEndOfRecord(text, text.size() / 2);
    return eor < 0 ? -1 : eor + 5;
}

// The log read into prepared QSOs, on two threads when it is large: the second reader starts
// after a record end past the middle, and its work is kept only when the first reader, reading
// on, ends a record exactly there (a value could hold "<EOR>").
AdifReadLog readLog(QByteArrayView text, const CountryResolver& resolver, const RegionList& regions,
                    const AdifConversionSettings& settings, const AdifProgress& progress)
{
    const bool utf8 = isUtf8WithMultiByte(text);
    QsoPreparation firstPreparation(resolver, regions, settings);
    QsoPreparation secondPreparation(resolver, regions, settings);
    AdifRecordReader first(text, utf8, firstPreparation);
    AdifRecordReader second(text, utf8, secondPreparation);
    const qsizetype split = secondHalfStart(text, settings.parallelFrom);
    std::atomic<bool> abandoned = false;
    std::atomic<int> firstCount = 0;
    std::atomic<int> secondCount = 0;
    std::future<void> secondRead;
    if (split >= 0)
        secondRead =
            std::async(std::launch::async, [&] { second.read(split, -1, abandoned, secondCount); });
    std::future<void> firstRead =
        std::async(std::launch::async, [&] { first.read(0, split, abandoned, firstCount); });
    for (std::future<void>* read : {&firstRead, &secondRead})
        waitReporting(*read, progress, [&] {
            return firstCount.load(std::memory_order_relaxed) +
                   secondCount.load(std::memory_order_relaxed);
        });
    AdifReadLog log;
    log.qsos = std::move(first.qsos());
    log.failure = first.failure();
    log.programId = first.programId();
    log.programVersion = first.programVersion();
    if (split >= 0 && first.reachedStop() && !first.failure().failed) {
        log.qsos.append(std::move(second.qsos()));
        log.failure = second.failure();
        if (log.programId.isEmpty())
            log.programId = second.programId();
        if (log.programVersion.isEmpty())
            log.programVersion = second.programVersion();
    }
    return log;
}

// The log read in the form its content shows; record offsets of the tagged form count from after
// a byte-order mark.
AdifReadLog readEitherForm(QByteArrayView text, const CountryResolver& resolver,
                           const RegionList& regions, const AdifConversionSettings& settings,
                           const AdifProgress& progress)
{
    if (looksLikeAdx(text))
        return readAdx(text, resolver, regions, settings, progress);
    return readLog(text.sliced(taggedByteOrderMark(text)), resolver, regions, settings, progress);
}

} // namespace

qsizetype validUtf8Length(QByteArrayView text, bool* multiByte)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    bool multi = false;
    while (p < end) {
        if (end - p >= 8) {
            std::uint64_t chunk;
            std::memcpy(&chunk, p, 8);
            if ((chunk & 0x8080808080808080ull) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            break;
        }
        if (end - p <= extra || p[1] < low || p[1] > high)
            break;
        int i = 2;
        while (i <= extra && p[i] >= 0x80 && p[i] <= 0xBF)
            ++i;
        if (i <= extra)
            break;
        p += extra + 1;
        multi = true;
    }
    if (multiByte)
        *multiByte = multi;
    return qsizetype(p - reinterpret_cast<const unsigned char*>(text.data()));
}

bool isUtf8WithMultiByte(QByteArrayView text)
{
    bool multiByte = false;
    return validUtf8Length(text, &multiByte) == text.size() && multiByte;
}

namespace {

// The conversion. `textDone` (when given) is called once the readers are done with the text;
// from then on a failure message reads its record through `readAgain`, which takes offsets
// into the text as given.
AdifConversionResult convert(QByteArrayView text, TZkTable& table, const CountryResolver& resolver,
                             const AdifConversionSettings& settings, const AdifProgress& progress,
                             const std::function<void()>& textDone = {},
                             const LogBytes& readAgain = {})
{
    AdifConversionResult result;
    result.opened = true;
    table.EmptyTable();
    RegionList regions;
    if (!regions.load(settings.regionFile))
        MSG(QStringLiteral("File not found: Oblast.dat!"), kCaptionError, kMbOk);
    const QByteArrayView whole = text;
    const bool adx = looksLikeAdx(text);
    const qsizetype skipped = taggedByteOrderMark(text);
    AdifReadLog log = readEitherForm(text, resolver, regions, settings, progress);
    if (textDone)
        textDone();
    const LogBytes recordBytes = [&](qsizetype start, qsizetype count) {
        return readAgain ? readAgain(skipped + start, count)
                         : whole.sliced(skipped + start, count).toByteArray();
    };
    result.programId = log.programId;
    result.programVersion = log.programVersion;
    QsoCardBuilder builder(table, settings.sortOption, settings.qsoCountOnQsl);
    result.qsoCount = builder.BuildCards(log.qsos);
    result.leftOutCount = log.qsos.leftOutCount();
    if (result.qsoCount < log.qsos.size()) {
        const PreparedQso failed = log.qsos.at(result.qsoCount);
        reportFailure(failedRecordText(recordBytes, adx, failed.recordStart(), failed.recordEnd(),
                                       kDateOrTimeUnreadable),
                      result);
    } else if (log.failure.failed) {
        reportFailure(failedRecordText(recordBytes, adx, log.failure.recordStart,
                                       log.failure.recordEnd, log.failure.reason),
                      result);
    } else {
        result.completed = true;
    }
    std::optional<CardQsosCollector> cardQsos;
    if (settings.keepCardQsos)
        cardQsos.emplace(table, builder, log.qsos, skipped);
    log.qsos = PreparedQsos(); // no longer needed: the sort has the memory
    if (progress)
        progress(result.qsoCount, false);
    if (table.RecordCount() > 1 && progress)
        progress(result.qsoCount, true);
    builder.OrderCards();
    if (cardQsos)
        result.cardQsos = cardQsos->collect(table);
    table.First();
    return result;
}

} // namespace

SelectionCounts countSelection(QByteArrayView text, const CountryResolver& resolver,
                               const AdifConversionSettings& settings)
{
    const RegionList regions; // areas do not change the counts
    const AdifReadLog log = readEitherForm(text, resolver, regions, settings, {});
    TZkTable unused;
    const QsoCardBuilder builder(unused, settings.sortOption, settings.qsoCountOnQsl);
    SelectionCounts counts;
    counts.cards = builder.CountCards(log.qsos, counts.selected);
    counts.total = counts.selected + log.qsos.leftOutCount();
    return counts;
}

QString NoQsosFoundText(const QString& fileName)
{
    return TranslateText(QStringLiteral("No QSOs found in %1")).arg(fileName);
}

AdifConversionResult convertAdifText(QByteArrayView text, TZkTable& table,
                                     const CountryResolver& resolver,
                                     const AdifConversionSettings& settings,
                                     const AdifProgress& progress)
{
    return convert(text, table, resolver, settings, progress);
}

AdifConversionResult convertAdifDevice(QIODevice& device, TZkTable& table,
                                       const CountryResolver& resolver,
                                       const AdifConversionSettings& settings,
                                       const AdifProgress& progress)
{
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly)) {
        table.EmptyTable();
        AdifConversionResult result;
        result.errorString = device.errorString();
        return result;
    }
    const QByteArray text = device.readAll();
    return convertAdifText(text, table, resolver, settings, progress);
}

AdifConversionSettings ConversionSettingsFrom(const Settings& settings, int today,
                                              const QString& programFolder)
{
    AdifConversionSettings s;
    s.sortOption = settings.SortOption;
    s.viaDetermine = settings.ViaDetermine;
    s.qsoCountOnQsl = settings.QSOCountOnQSL;
    s.dateFormat = settings.DateFormat;
    s.freqFormat = settings.FreqFormat;
    s.today = today;
    s.regionFile = programFolder + QStringLiteral("oblast.dat");
    return s;
}

AdifConversionResult ConvertAdifFile(const QString& fileName, TZkTable& table,
                                     const CountryResolver& resolver,
                                     const AdifConversionSettings& settings,
                                     const AdifProgress& progress)
{
    // Read into memory rather than mapped: a log that a logger rewrites or cuts short while it
    // is read must fail the conversion, not kill the program. The memory goes back once the
    // readers are done (the cards need it); a failure message reads its record again.
    FileSnapshot log;
    QString reason;
    if (!log.read(fileName, &reason)) {
        table.EmptyTable();
        AdifConversionResult result;
        result.errorString = reason;
        return result;
    }
    return convert(
        log.bytes(), table, resolver, settings, progress, [&log] { log.bytes() = QByteArray(); },
        [&log](qsizetype start, qsizetype count) { return log.readAgain(start, count); });
}

} // namespace vq
