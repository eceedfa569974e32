// velloquart-cli cards ADIF: the cards of a log after conversion, as JSON.
#include "CliCommand.h"
#include "CliSession.h"
#include "JsonWriter.h"
#include "LogConversion.h"

#include "qso/QsoTable.h"
#include "qso/ZkTable.h"
#include "utils/DayNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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
    std::snprintf(text, sizeof text, "\"%04d-%02d-%02dT%02d:%02d:%02d\"", date.year, date.month,
                  date.day, time / 3600, time / 60 % 60, time % 60);
    json.raw(text);
}

// How many cards each of the two threads formats at a time.
constexpr int kCardsPerBlock = 4096;

void writeCard(JsonWriter& json, const TZkTable& table, int record,
               const std::vector<const TZkField*>& fields)
{
    json.raw("{");
    bool first = true;
    for (int i = 0; i < qsofield::Count; ++i) {
        const TZkField& field = *fields[std::size_t(i)];
        if (i == qsofield::QSOCount) {
            json.key(qsoFieldName(i), first);
            json.integer((long long)(table.NumberAt(record, field)));
        } else if (i == qsofield::DATETIMEQSO) {
            json.key(qsoFieldName(i), first);
            writeIsoDateTime(json, table.NumberAt(record, field));
        } else {
            const QByteArrayView text = table.TextViewAt(record, field);
            if (text.isEmpty())
                continue;
            json.key(qsoFieldName(i), first);
            json.codePageString(text);
        }
        first = false;
    }
    json.raw("}");
}

void writeCards(JsonWriter& json, const TZkTable& table, int from, int to,
                const std::vector<const TZkField*>& fields)
{
    for (int record = from; record < to; ++record) {
        json.raw(record ? ",\n" : "\n");
        writeCard(json, table, record, fields);
    }
}

// The cards as a JSON array, formatted by two threads a block each at a time, written in order.
void writeAllCards(const TZkTable& table)
{
    std::vector<const TZkField*> fields;
    for (int i = 0; i < qsofield::Count; ++i)
        fields.push_back(table.FieldByNumber(i));
    JsonWriter json(stdout);
    JsonWriter blocks[2] = {JsonWriter(nullptr), JsonWriter(nullptr)};
    const int count = table.RecordCount();
    json.raw("[");
    for (int start = 0; start < count; start += 2 * kCardsPerBlock) {
        const int middle = std::min(count, start + kCardsPerBlock);
        const int end = std::min(count, middle + kCardsPerBlock);
        std::future<void> second = std::async(
            std::launch::async, [&] { writeCards(blocks[1], table, middle, end, fields); });
        writeCards(blocks[0], table, start, middle, fields);
        second.get();
        for (JsonWriter& block : blocks) {
            json.raw(block.text());
            block.clear();
        }
        json.maybeFlush();
    }
    json.raw("\n]\n");
}

} // namespace

int runCards(const QStringList& args, const GlobalOptions& options)
{
    if (args.size() != 1) {
        printError(QStringLiteral("cards takes one ADIF file"));
        return kExitUsage;
    }
    CliSession session;
    if (!session.open(options))
        return kExitInput;
    TZkTable table;
    CreateQsoTable(table);
    const AdifConversionResult result =
        convertLogFile(args.first(), session, session.conversionSettings(), table);
    if (!result.opened)
        return kExitInput;
    writeAllCards(table);
    return result.completed ? kExitOk : kExitInput;
}

} // namespace vq::cli
