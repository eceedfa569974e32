/*
 * Parses the arguments of the print and print-template commands into PrintArguments. withLog
 * selects print: selection options are taken first, then --jpeg, --pages, --mark-sent and
 * --start-label are allowed, and two positional arguments are needed instead of one. Every
 * remaining option takes the next argument as its value, and exactly one of the output options
 * must be given. After parsing, the PDF target and the --mark-sent file are checked so that
 * neither replaces an input file, and so that they are not the same file.
 */
#include "PrintArguments.h"

#include "CliOptions.h"
#include "SelectionArguments.h"

#include "utils/FileIo.h"
#include "utils/QuotedInput.h"

#include <QFileInfo>

#include <QRegularExpression>

namespace vq::cli {
namespace {

bool parsePages(const QString& text, PrintArguments& parsed)
{
    // "3" gives pages 3 to 3 and "2-5" gives 2 to 5; "5-2", "0" and "-3" are refused.
    static const QRegularExpression form(QStringLiteral("^(\\d+)(?:-(\\d+))?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    bool firstOk = false;
    bool lastOk = true;
    // toInt fails on digits too large for an int, so "99999999999" is refused rather than taken as
    // some other number.
    parsed.firstPage = match.captured(1).toInt(&firstOk);
    parsed.lastPage = match.hasCaptured(2) ? match.captured(2).toInt(&lastOk) : parsed.firstPage;
    return firstOk && lastOk && parsed.firstPage >= 1 && parsed.lastPage >= parsed.firstPage;
}

bool setOutput(PrintArguments& parsed, PrintOutput output, const QString& target, bool& given)
{
    // given is shared across all the output options, so a second one is refused even when it is
    // the same kind as the first.
    if (given) {
        printError(QStringLiteral("give one of --pdf, --jpeg and --printer"));
        return false;
    }
    given = true;
    parsed.output = output;
    parsed.target = target;
    return true;
}

} // namespace

std::optional<PrintArguments> parsePrintArguments(QStringList args, bool withLog)
{
    PrintArguments parsed;
    if (withLog && !takeSelectionOptions(args, parsed.selection))
        return std::nullopt;
    QStringList positional;
    bool outputGiven = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Anything not starting with "--" is positional, including a single-dash word such as
        // "-x".
        if (!arg.startsWith(QLatin1String("--"))) {
            positional << arg;
            continue;
        }
        // Every "--" argument needs a value, even an unknown one: "--foo" given last reports
        // "needs a value", not "unknown option".
        if (i + 1 >= args.size()) {
            printError(arg + QStringLiteral(" needs a value"));
            return std::nullopt;
        }
        const QString value = args[++i];
        bool ok = true;
        if (arg == QLatin1String("--pdf")) {
            ok = setOutput(parsed, PrintOutput::Pdf, value, outputGiven);
        } else if (arg == QLatin1String("--printer")) {
            ok = setOutput(parsed, PrintOutput::Printer, value, outputGiven);
        } else if (arg == QLatin1String("--jpeg") && withLog) {
            ok = setOutput(parsed, PrintOutput::Jpeg, value, outputGiven);
        } else if (arg == QLatin1String("--pages") && withLog) {
            if (!parsePages(value, parsed)) {
                printError(QStringLiteral("--pages takes A-B with 1 <= A <= B, not ") +
                           quotedInput(value));
                return std::nullopt;
            }
        } else if (arg == QLatin1String("--mark-sent") && withLog) {
            parsed.markSent = value;
        } else if (arg == QLatin1String("--start-label") && withLog) {
            parsed.startLabel = value.toInt(&ok);
            if (!ok || parsed.startLabel < 1) {
                printError(QStringLiteral("--start-label takes a label number from 1, not ") +
                           quotedInput(value));
                return std::nullopt;
            }
        } else {
            printError(QStringLiteral("unknown option ") + quotedInput(arg));
            return std::nullopt;
        }
        // setOutput has already printed its message when it returns false.
        if (!ok)
            return std::nullopt;
    }
    const qsizetype wanted = withLog ? 2 : 1;
    if (positional.size() != wanted || !outputGiven) {
        printError(withLog ? QStringLiteral("print takes TEMPLATE ADIF and one of --pdf FILE, "
                                            "--jpeg DIR, --printer NAME")
                           : QStringLiteral("print-template takes TEMPLATE and one of "
                                            "--pdf FILE, --printer NAME"));
        return std::nullopt;
    }
    parsed.templateFile = positional[0];
    if (withLog)
        parsed.adifFile = positional[1];
    // Only a PDF target is a file to check here; a JPEG directory and a printer name are not.
    if (parsed.output == PrintOutput::Pdf &&
        (refuseOverwrite(parsed.target, parsed.templateFile) ||
         (withLog && refuseOverwrite(parsed.target, parsed.adifFile))))
        return std::nullopt;
    if (!parsed.markSent.isEmpty() && refuseOverwrite(parsed.markSent, parsed.adifFile))
        return std::nullopt;
    // The same path spelled two ways is caught by comparing absolute paths, and the same file
    // under any name by IsSameFile.
    if (!parsed.markSent.isEmpty() && parsed.output == PrintOutput::Pdf &&
        (QFileInfo(parsed.markSent).absoluteFilePath() ==
             QFileInfo(parsed.target).absoluteFilePath() ||
         IsSameFile(parsed.markSent, parsed.target))) {
        printError(QStringLiteral("--mark-sent and --pdf name the same file ") +
                   quotedInput(parsed.target));
        return std::nullopt;
    }
    return parsed;
}

} // namespace vq::cli
