/*
 * Moves the QSO selection options out of a command's argument list into a QsoSelection.
 * takeSelectionOptions walks the arguments once: --no-electronic is a plain flag, each option of
 * its value list takes the next argument and hands it to takeOption, which picks the parser by the
 * option's name and stores the result through store; every other argument is kept in order and
 * written back to args at the end. The first missing or bad value stops the walk with a message,
 * leaving args as it was but the selection possibly filled in part.
 */
#include "SelectionArguments.h"

#include "CliOptions.h"

#include "qso/QsoSelectionText.h"

#include <optional>

namespace vq::cli {
namespace {

// Stores a parsed value, or reports the option with the parser's reason.
template<typename T, typename Target>
bool store(const QString& option, const std::optional<T>& parsed, const QString& error,
           Target& target)
{
    if (!parsed) {
        // The parser fills error through the pointer it was given, so the message names the option
        // and the parser's own reason.
        printError(option + QStringLiteral(": ") + error);
        return false;
    }
    target = *parsed;
    return true;
}

std::optional<QByteArray> parseStationCall(const QString& value, QString* error)
{
    // Surrounding spaces are dropped and letters uppercased, so " ab1cd " and "AB1CD" select the
    // same station; only blank input is refused.
    const QString call = value.trimmed().toUpper();
    if (call.isEmpty()) {
        *error = QStringLiteral("an empty call");
        return std::nullopt;
    }
    return call.toLatin1();
}

// Applies a selection option that takes a value; false after a usage message.
bool takeOption(const QString& option, const QString& value, QsoSelection& selection)
{
    QString error;
    if (option == QLatin1String("--qsl-sent"))
        return store(option, parseQslSentList(value, &error), error, selection.qslSent);
    if (option == QLatin1String("--via"))
        return store(option, parseSentViaList(value, &error), error, selection.sentVia);
    if (option == QLatin1String("--from"))
        return store(option, parseSelectionDate(value, &error), error, selection.fromDate);
    if (option == QLatin1String("--to"))
        return store(option, parseSelectionDate(value, &error), error, selection.toDate);
    if (option == QLatin1String("--band"))
        return store(option, parseBandList(value, &error), error, selection.bands);
    if (option == QLatin1String("--mode"))
        return store(option, parseModeList(value, &error), error, selection.modes);
    // Any option not matched above is taken as --station-call, since only the options of
    // valueOptions reach this function.
    return store(option, parseStationCall(value, &error), error, selection.stationCall);
}

} // namespace

bool takeSelectionOptions(QStringList& args, QsoSelection& selection)
{
    // This list must match the branches of takeOption; an option added here without its branch
    // would be parsed as a station call.
    static const QStringList valueOptions = {
        QStringLiteral("--qsl-sent"),    QStringLiteral("--via"),  QStringLiteral("--from"),
        QStringLiteral("--to"),          QStringLiteral("--band"), QStringLiteral("--mode"),
        QStringLiteral("--station-call")};
    QStringList rest;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--no-electronic")) {
            selection.noElectronic = true;
        } else if (!valueOptions.contains(arg)) {
            rest << arg;
        } else if (i + 1 >= args.size()) {
            printError(arg + QStringLiteral(" needs a value"));
            return false;
        } else if (!takeOption(arg, args[++i], selection)) {
            return false;
        }
    }
    args = rest;
    return true;
}

} // namespace vq::cli
