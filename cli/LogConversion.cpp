// The one way the commands convert a log: progress on a terminal, summary and failures after.
#include "LogConversion.h"

#include "CliOptions.h"
#include "CliSession.h"

#include "qso/QsoSelectionText.h"
#include "qso/ZkTable.h"
#include "utils/FileSnapshot.h"

#include <cstdio>
#include <unistd.h>

namespace vq::cli {

QString qsoCountText(int count)
{
    // Singular only for exactly one: 0 gives "0 QSOs".
    return QString::number(count) + (count == 1 ? QStringLiteral(" QSO") : QStringLiteral(" QSOs"));
}

namespace {

AdifConversionResult convert(const QString& fileName, const CliSession& session,
                             const AdifConversionSettings& settings, TZkTable& table,
                             const AdifProgress& progress, QByteArray* logBytes)
{
    // Without logBytes the reader opens the file itself. With logBytes, the file is read once into
    // a snapshot, its bytes are kept for the caller, and the conversion runs on those bytes in
    // memory.
    if (!logBytes)
        return ConvertAdifFile(fileName, table, session.resolver(), settings, progress);
    FileSnapshot log;
    AdifConversionResult result;
    if (!log.read(fileName, &result.errorString)) {
        // On a read failure the table is emptied, so it holds no QSOs, and the result carries the
        // read error.
        table.EmptyTable();
        return result;
    }
    *logBytes = log.bytes();
    return convertAdifText(*logBytes, table, session.resolver(), settings, progress);
}

} // namespace

AdifConversionResult convertLogFile(const QString& fileName, const CliSession& session,
                                    const AdifConversionSettings& settings, TZkTable& table,
                                    QByteArray* logBytes)
{
    // Progress is shown only when standard error is a terminal: every thousandth QSO, and each
    // sorting call, rewrites the same line with "\r".
    const bool terminal = isatty(fileno(stderr));
    const auto progress = [terminal](int count, bool sorting) {
        if (terminal && (sorting || count % 1000 == 0))
            std::fprintf(stderr, sorting ? "\rSorting... %d QSO" : "\rLoad QSO: %d QSO", count);
    };
    const AdifConversionResult result =
        convert(fileName, session, settings, table, progress, logBytes);
    if (terminal)
        std::fputs("\r\033[K", stderr);
    if (!result.opened) {
        printError(QStringLiteral("cannot read %1: %2").arg(fileName, result.errorString));
        return result;
    }
    std::fprintf(stderr, "%s converted\n", qUtf8Printable(qsoCountText(result.qsoCount)));
    // The selected count is set against selected plus left out: 30 converted and 10 left out gives
    // 30 of 40, with the table's record count as the number of cards.
    if (settings.selection)
        std::fprintf(stderr, "%s\n",
                     qUtf8Printable(SelectionCountText(result.qsoCount,
                                                       result.qsoCount + result.leftOutCount,
                                                       table.RecordCount())));
    if (result.foundNoQsos())
        printError(NoQsosFoundText(fileName));
    return result;
}

} // namespace vq::cli
