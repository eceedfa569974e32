// velloquart-cli cards ADIF: the cards of a log after conversion, as JSON.
#include "CliCommand.h"
#include "CliSession.h"
#include "JsonWriter.h"
#include "LogConversion.h"
#include "SelectionArguments.h"

#include "qso/QsoTable.h"
#include "qso/ZkTable.h"
#include "utils/DayNumber.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>

namespace vq::cli {
namespace {

// Day number with the time of day as fraction, as ISO 8601 to the second. ADIF times are UTC:
// computed on the calendar alone, so the machine's time zone and its daylight saving changes
// never shift them.
void writeIsoDateTime(JsonWriter& json, double value)
{
    const double days = std::floor(value);
    const long long seconds = std::llround((value - days) * 86400.0);
    const CivilDate date = civilFromDayNumber(std::int64_t(days) + seconds / 86400);
    const int time = int(seconds % 86400);
    char text[40];
    if (date.year < 0 || date.year > 9999) {
        std::snprintf(text, sizeof text, "\"%04d-%02d-%02dT%02d:%02d:%02d\"", date.year, date.month,
                      date.day, time / 3600, time / 60 % 60, time % 60);
        json.raw(text);
        return;
    }
    // A million cards: digits written directly rather than through a format string.
    std::memcpy(text, "\"0000-00-00T00:00:00\"", 21);
    const int parts[] = {date.year, date.month, date.day, time / 3600, time / 60 % 60, time % 60};
    const int ends[] = {5, 8, 11, 14, 17, 20};
    for (int p = 0; p < 6; ++p)
        for (int at = ends[p] - 1, value = parts[p]; value > 0; --at, value /= 10)
            text[at] = char('0' + value % 10);
    json.raw(std::string_view(text, 21));
}

bool isLineFeeds(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '\n'; });
}

// How many cards each of the two threads formats at a time.
constexpr int kCardsPerBlock = 4096;

// The longest run of line feeds a field's entry is kept ready for: what a field none of a card's
// QSOs has holds is one line feed per further QSO.
constexpr qsizetype kReadyLineFeeds = 16;

bool isShortLineFeedRun(QByteArrayView text)
{
    return text.size() <= kReadyLineFeeds && isLineFeeds(text);
}

// The QSO table's fields with their JSON keys (with the comma that separates them from the one
// before, but for the first), and their whole entries for short runs of line feeds.
struct CardFields
{
    std::vector<const TZkField*> fields;
    std::vector<std::string> keys;
    std::vector<std::array<std::string, kReadyLineFeeds + 1>> lineFeedEntries;
    // Fields holding line feeds only (none of the card's QSOs has them) are left out.
    bool compact = false;

    CardFields(const TZkTable& table, bool leaveOutEmptyLines)
        : lineFeedEntries(qsofield::Count)
        , compact(leaveOutEmptyLines)
    {
        for (int i = 0; i < qsofield::Count; ++i) {
            fields.push_back(table.FieldByNumber(i));
            keys.push_back((i ? ",\"" : "\"") + std::string(qsoFieldName(i)) + "\":");
            for (qsizetype run = 0; run <= kReadyLineFeeds; ++run) {
                std::string escaped;
                for (qsizetype n = 0; n < run; ++n)
                    escaped += "\\n";
                lineFeedEntries[std::size_t(i)][std::size_t(run)] =
                    keys.back() + "\"" + escaped + "\"";
            }
        }
    }
};

// One card as a JSON object: its QSO count first, then its fields in the table's order.
void writeCard(JsonWriter& json, const TZkTable& table, int record, const CardFields& card)
{
    static_assert(qsofield::QSOCount == 0);
    std::array<QByteArrayView, qsofield::Count> texts;
    table.TextViewsAt(record, texts.data());
    json.raw("{");
    json.raw(card.keys[qsofield::QSOCount]);
    json.integer((long long)(table.NumberAt(record, *card.fields[qsofield::QSOCount])));
    for (int i = qsofield::QSOCount + 1; i < qsofield::Count; ++i) {
        if (i == qsofield::DATETIMEQSO) {
            json.raw(card.keys[std::size_t(i)]);
            writeIsoDateTime(json, table.NumberAt(record, *card.fields[std::size_t(i)]));
            continue;
        }
        const QByteArrayView text = texts[std::size_t(i)];
        if (text.isEmpty() || (card.compact && isLineFeeds(text)))
            continue;
        if (isShortLineFeedRun(text)) {
            json.raw(card.lineFeedEntries[std::size_t(i)][std::size_t(text.size())]);
        } else {
            json.raw(card.keys[std::size_t(i)]);
            json.codePageString(text);
        }
    }
    json.raw("}");
}

void writeCards(JsonWriter& json, const TZkTable& table, int from, int to, const CardFields& card)
{
    for (int record = from; record < to; ++record) {
        table.ReadAhead(record);
        json.raw(record ? ",\n" : "\n");
        writeCard(json, table, record, card);
    }
}

// The cards as a JSON array, formatted by two threads a block each at a time, written in order.
void writeAllCards(const TZkTable& table, bool compact)
{
    const CardFields fields(table, compact);
    JsonWriter blocks[2] = {JsonWriter(stdout), JsonWriter(stdout)};
    const int count = table.RecordCount();
    blocks[0].raw("[");
    for (int start = 0; start < count; start += 2 * kCardsPerBlock) {
        const int middle = std::min(count, start + kCardsPerBlock);
        const int end = std::min(count, middle + kCardsPerBlock);
        std::future<void> second = std::async(
            std::launch::async, [&] { writeCards(blocks[1], table, middle, end, fields); });
        writeCards(blocks[0], table, start, middle, fields);
        second.get();
        for (JsonWriter& block : blocks)
            block.flush();
    }
    blocks[0].raw("\n]\n");
    blocks[0].flush();
}

} // namespace

int runCards(const QStringList& arguments, const GlobalOptions& options)
{
    QStringList args = arguments;
    const bool compact = args.removeAll(QStringLiteral("--compact")) > 0;
    QsoSelection selection;
    if (!takeSelectionOptions(args, selection))
        return kExitUsage;
    if (args.size() != 1) {
        printError(QStringLiteral("cards takes one ADIF file"));
        return kExitUsage;
    }
    CliSession session;
    if (!session.open(options))
        return kExitInput;
    TZkTable table;
    CreateQsoTable(table);
    AdifConversionSettings settings = session.conversionSettings();
    if (!selection.selectsEverything())
        settings.selection = &selection;
    const AdifConversionResult result = convertLogFile(args.first(), session, settings, table);
    if (!result.opened)
        return kExitInput;
    // What was converted is written in any case, so the output stays a JSON array ("[]" for a
    // file without QSOs); the status tells whether the whole log was usable.
    writeAllCards(table, compact);
    return result.completed && !result.foundNoQsos() ? kExitOk : kExitInput;
}

} // namespace vq::cli
