/*
 * Parses and reports the command-line options that every subcommand shares. takeGlobalOptions
 * walks the arguments once, taking each --settings, --set and --country-data together with the
 * argument after it, and keeping the rest in their order for the subcommand. printError and
 * refuseOverwrite give every command one way to report a problem on standard error.
 */
#include "CliOptions.h"

#include "utils/FileIo.h"
#include "utils/QuotedInput.h"
#include "utils/StderrMessageSink.h"

#include <QRegularExpression>

namespace vq::cli {

void printError(const QString& message)
{
    printMessageLine(message);
}

bool refuseOverwrite(const QString& output, const QString& input)
{
    if (!IsSameFile(output, input))
        return false;
    printError(QStringLiteral("%1 is the input file %2: it is not overwritten").arg(output, input));
    return true;
}

std::optional<GlobalOptions> takeGlobalOptions(QStringList& args)
{
    // A --set value needs a nonempty section without "/" or "=", then "/", a nonempty key without
    // "=", then "=" and a value that may be empty: "Print/Copies=2" matches, "Copies=2" does not.
    static const QRegularExpression overrideForm(QStringLiteral("^[^/=]+/[^=]+=.*$"));
    GlobalOptions options;
    QStringList rest;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool takesValue = arg == QLatin1String("--settings") ||
                                arg == QLatin1String("--set") ||
                                arg == QLatin1String("--country-data");
        if (!takesValue) {
            rest << arg;
            continue;
        }
        if (i + 1 >= args.size()) {
            printError(arg + QStringLiteral(" needs a value"));
            return std::nullopt;
        }
        const QString value = args[++i];
        if (arg == QLatin1String("--settings")) {
            options.settingsFile = value;
        } else if (arg == QLatin1String("--country-data")) {
            options.countryDataDir = value;
        } else if (!overrideForm.match(value).hasMatch()) {
            printError(QStringLiteral("--set takes Section/Key=Value, not ") + quotedInput(value));
            return std::nullopt;
        } else {
            options.overrides << value;
        }
    }
    // Only a full pass replaces args; every failure returns before this, leaving args as given.
    args = rest;
    return options;
}

} // namespace vq::cli
