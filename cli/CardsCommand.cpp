// velloquart-cli cards ADIF: the cards of a log after conversion, as JSON.
#include "CliCommand.h"
#include "CliSession.h"
#include "JsonWriter.h"
#include "LogConversion.h"

#include "qso/QsoTable.h"
#include "qso/ZkTable.h"
#include "utils/DayNumber.h"

#include <cmath>
#include <cstdio>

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

void writeCard(JsonWriter& json, const TZkTable& table, const std::vector<const TZkField*>& fields)
{
    json.raw("{");
    bool first = true;
    for (int i = 0; i < qsofield::Count; ++i) {
        const TZkField& field = *fields[std::size_t(i)];
        if (i == qsofield::QSOCount) {
            json.key(qsoFieldName(i), first);
            json.integer((long long)(table.AsNumber(field)));
        } else if (i == qsofield::DATETIMEQSO) {
            json.key(qsoFieldName(i), first);
            writeIsoDateTime(json, table.AsNumber(field));
        } else {
            const QByteArrayView text = table.TextView(field);
            if (text.isEmpty())
                continue;
            json.key(qsoFieldName(i), first);
            json.codePageString(text);
        }
        first = false;
    }
    json.raw("}");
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
    std::vector<const TZkField*> fields;
    for (int i = 0; i < qsofield::Count; ++i)
        fields.push_back(table.FieldByNumber(i));
    JsonWriter json(stdout);
    json.raw("[");
    for (int i = 0; i < table.RecordCount(); ++i) {
        table.GotoRec(i);
        json.raw(i ? ",\n" : "\n");
        writeCard(json, table, fields);
        json.maybeFlush();
    }
    json.raw("\n]\n");
    return result.completed ? kExitOk : kExitInput;
}

} // namespace vq::cli
