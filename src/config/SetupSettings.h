// What the setup dialog shows and what its OK stores: the general settings and the main window's
// copies of them.
#pragma once

#include "config/Settings.h"

#include <QStringList>

namespace vq {

class TZkIniFile;

// The main window's own copies of five settings. Opening a template replaces some of them with
// the template's values while the settings file keeps its own; the setup dialog shows these.
struct MainWindowSettingFields
{
    int QSOCountOnQSL = kDefaultQSOCountOnQSL;
    int PointsBetweenQSO = kDefaultPointsBetweenQSO;
    int QSOCountOnPaper = kDefaultQSOCountOnPaper;
    int DateFormat = kDefaultDateFormat;
    int FreqFormat = kDefaultFreqFormat;
};

// The values the setup dialog shows: the default template, language, DrawEmptyLines, SortOption
// and the sample QSO from the store; the counts, spacing and formats from the main window.
Settings setupDialogValues(const TZkIniFile& ini, const MainWindowSettingFields& fields);

// Stores what the dialog confirmed, in this order: DefaultPrintForm, Language, QSOCountOnQSL,
// DrawEmptyLines, PointsBetweenQSO, QSOCountOnPaper, DateFormat, FreqFormat, SortOption, then the
// five sample texts, Use and ViaDetermine.
void writeSetupSettings(TZkIniFile& ini, const Settings& values);

// Copies the confirmed counts, spacing and formats into the main window's fields.
void copySetupFields(const Settings& values, MainWindowSettingFields& fields);

// The names (with extension) of the files "*.lng" in the program folder's Language/, sorted
// without regard to case; empty when the folder is missing.
QStringList languageFileNames(const QString& programFolder);

} // namespace vq
