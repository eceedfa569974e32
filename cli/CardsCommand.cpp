// velloquart-cli cards ADIF: the cards of a log after conversion, as JSON.
#include "CliCommand.h"
#include "CliSession.h"
#include "JsonWriter.h"

#include "qso/QsoTable.h"
#include "qso/ZkTable.h"

#include <QDateTime>

#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace vq::cli {
namespace {

// Day number with the time of day as fraction, as ISO 8601 to the second.
QString isoDateTime(double value)
{
    const double days = std::floor(value);
    const qint64 seconds = std::llround((value - days) * 86400.0);
    return QDateTime(QDate(1899, 12, 30).addDays(qint64(days)), QTime(0, 0))
        .addSecs(seconds)
        .toString(Qt::ISODate);
}

void writeCard(JsonWriter& json, const TZkTable& table)
{
    json.raw("{");
    bool first = true;
    for (int i = 0; i < qsofield::Count; ++i) {
        const TZkField& field = *table.FieldByNumber(i);
        if (i == qsofield::QSOCount) {
            json.key(qsoFieldName(i), first);
            json.raw(QByteArray::number(int(table.AsNumber(field))).constData());
        } else if (i == qsofield::DATETIMEQSO) {
            json.key(qsoFieldName(i), first);
            json.string(isoDateTime(table.AsNumber(field)));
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
        printUsageError(QStringLiteral("cards takes one ADIF file"));
        return kExitUsage;
    }
    CliSession session;
    if (!session.open(options))
        return kExitInput;
    TZkTable table;
    CreateQsoTable(table);
    const bool terminal = isatty(fileno(stderr));
    const auto progress = [terminal](int count, bool sorting) {
        if (terminal && (sorting || count % 1000 == 0))
            std::fprintf(stderr, sorting ? "\rSorting... %d QSO" : "\rLoad QSO: %d QSO", count);
    };
    const AdifConversionResult result = ConvertAdifFile(args.first(), table, session.resolver(),
                                                        session.conversionSettings(), progress);
    if (terminal)
        std::fputs("\r\033[K", stderr);
    if (!result.opened) {
        std::fprintf(stderr, "velloquart-cli: cannot read %s\n", qUtf8Printable(args.first()));
        return kExitInput;
    }
    std::fprintf(stderr, "%d QSOs convert\n", result.qsoCount);
    JsonWriter json(stdout);
    json.raw("[");
    for (int i = 0; i < table.RecordCount(); ++i) {
        table.GotoRec(i);
        json.raw(i ? ",\n" : "\n");
        writeCard(json, table);
        json.maybeFlush();
    }
    json.raw("\n]\n");
    return result.completed ? kExitOk : kExitInput;
}

} // namespace vq::cli
