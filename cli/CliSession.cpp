// Settings store and country data of a command-line run.
#include "CliSession.h"

#include "CliOptions.h"

#include "config/Settings.h"
#include "qso/CountryDataFiles.h"
#include "utils/Clock.h"
#include "utils/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace vq::cli {

// Settings are opened first, and a failure there stops the run before any country data is loaded.
// Without --country-data, "CountryData" is appended to mProgramFolder with no separator added.
bool CliSession::open(const GlobalOptions& options, bool resolvesCalls)
{
    if (!openSettings(options))
        return false;
    const QString folder = options.countryDataDir.isEmpty()
                               ? mProgramFolder + QStringLiteral("CountryData")
                               : options.countryDataDir;
    return loadCountryData(folder, resolvesCalls);
}

bool CliSession::openSettings(const GlobalOptions& options)
{
    // mProgramFolder is set only here, so programFolder() and conversionSettings() need
    // openSettings to have run (open calls it); conversionSettings also dereferences mSettings,
    // which exists only after this.
    mProgramFolder = programFolderFor(QCoreApplication::applicationDirPath());
    QString settingsFile = options.settingsFile;
    if (settingsFile.isEmpty())
        settingsFile = ProgramFolders(systemFolderInputs()).dataFolder() + kSettingsFileName;
    mSettings = std::make_unique<TZkIniFile>(settingsFile);
    // The store is never written back, so the --set overrides below last for this run only.
    mSettings->SaveWhenExit = false;
    // Settings that exist but cannot be read (the read error has been shown) would let the run
    // go on with the defaults instead: other cards than the user set up.
    if (!mSettings->errorString().isEmpty())
        return false;
    // Overrides are applied after a successful read, in the order they were given on the command
    // line.
    for (const QString& assignment : options.overrides)
        applySettingsOverride(*mSettings, assignment);
    return true;
}

bool CliSession::loadCountryData(const QString& folder, bool resolvesCalls)
{
    QString reason;
    if (!LoadCountryDataFiles(mResolver, folder, &reason)) {
        printError(QStringLiteral("Error not load country data file!\n") + reason);
        return false;
    }
    const int damaged = mResolver.damagedLineCount();
    // Damaged lines stop only the commands that resolve call signs; the others go on with the data
    // that did load.
    if (!resolvesCalls || damaged == 0)
        return true;
    printError(QStringLiteral("Error not load country data file!\n%1 in %2 (shown above): call "
                              "signs cannot be resolved as the data means them")
                   .arg(damaged == 1 ? QStringLiteral("1 damaged line")
                                     : QStringLiteral("%1 damaged lines").arg(damaged),
                        QDir::toNativeSeparators(folder)));
    return false;
}

int CliSession::today()
{
    return SystemClock().todayDayNumber();
}

AdifConversionSettings CliSession::conversionSettings() const
{
    return ConversionSettingsFrom(readSettings(*mSettings), today(), mProgramFolder);
}

} // namespace vq::cli
