// What every command of the command-line tool that reads logs needs: settings and country data.
#pragma once

#include "CliOptions.h"

#include "config/ZkIniFile.h"
#include "qso/AdifReader.h"
#include "qso/CountryResolver.h"

#include <memory>

namespace vq::cli {

// Opens the settings store (--settings, else the data folder's INI/Velloquart.ini) with the
// --set overrides for this run, and loads the country data (--country-data, else the program
// folder's CountryData/). The store is never saved by the tool.
class CliSession
{
public:
    // False, with the reason on standard error, when the settings file exists but cannot be
    // read or the country data cannot be loaded. A command that resolves call signs
    // (`resolvesCalls`) also stops when the country data has damaged lines: any call's country
    // may then differ from what the data means, and a result that may be wrong must not pass
    // for a good one.
    bool open(const GlobalOptions& options, bool resolvesCalls = true);
    // The settings alone, for commands that read no log: false as `open`.
    bool openSettings(const GlobalOptions& options);

    TZkIniFile& settings() { return *mSettings; }
    const CountryResolver& resolver() const { return mResolver; }
    const QString& programFolder() const { return mProgramFolder; }
    // The conversion settings from the store, with today's date.
    AdifConversionSettings conversionSettings() const;
    // Today as a day number (days since 30 December 1899).
    static int today();

private:
    bool loadCountryData(const QString& folder, bool resolvesCalls);

    std::unique_ptr<TZkIniFile> mSettings;
    CountryResolver mResolver;
    QString mProgramFolder;
};

} // namespace vq::cli
