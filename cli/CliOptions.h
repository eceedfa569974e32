// Options every subcommand of the command-line tool understands.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace vq::cli {

struct GlobalOptions
{
    QString settingsFile;   // --settings FILE: another settings file than the GUI's
    QStringList overrides;  // --set Section/Key=Value, in the order given
    QString countryDataDir; // --country-data DIR
};

// Removes the global options from `args` and returns them; nullopt (with a message on standard
// error) when one of them lacks its value or a --set value is not Section/Key=Value.
std::optional<GlobalOptions> takeGlobalOptions(QStringList& args);

// Writes "velloquart-cli: " and the message, as one line, to standard error.
void printError(const QString& message);

// True, after a message, when writing `output` would replace the input file `input` (the same
// file by any name).
bool refuseOverwrite(const QString& output, const QString& input);

} // namespace vq::cli
