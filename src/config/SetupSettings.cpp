/*
 * Builds the values the setup dialog shows, stores what it confirms and hands the confirmed counts
 * and formats back to the main window. setupDialogValues starts from the stored settings and
 * overlays the five fields the main window keeps, since an opened template may have changed those.
 * After OK, writeSetupSettings stores the whole Settings and copySetupFields copies the same five
 * fields back, so the window and the store agree again. languageFileNames lists the language files
 * found in the program folder.
 */
#include "config/SetupSettings.h"

#include "config/LanguageFile.h"
#include "config/ZkIniFile.h"

#include <QDir>

#include <algorithm>

namespace vq {

Settings setupDialogValues(const TZkIniFile& ini, const MainWindowSettingFields& fields)
{
    // Everything the main window does not keep comes from the store through ReadString, so a run
    // override from --set is shown too.
    Settings s = readSettings(ini);
    s.QSOCountOnQSL = fields.QSOCountOnQSL;
    s.PointsBetweenQSO = fields.PointsBetweenQSO;
    s.QSOCountOnPaper = fields.QSOCountOnPaper;
    s.DateFormat = fields.DateFormat;
    s.FreqFormat = fields.FreqFormat;
    return s;
}

// Each write goes through WriteString, which marks the store changed only when a value differs;
// nothing is saved here. DoDrawTechnicalInfo is never written. A key under a run override is
// stored but still reads as the override.
void writeSetupSettings(TZkIniFile& ini, const Settings& values)
{
    ini.WriteString(kSectionGeneral, kKeyDefaultPrintForm, values.DefaultPrintForm);
    ini.WriteString(kSectionLanguage, kKeyLanguage, values.Language);
    ini.WriteInteger(kSectionGeneral, kKeyQSOCountOnQSL, values.QSOCountOnQSL);
    ini.WriteBool(kSectionGeneral, kKeyDrawEmptyLines, values.DrawEmptyLines);
    ini.WriteInteger(kSectionGeneral, kKeyPointsBetweenQSO, values.PointsBetweenQSO);
    ini.WriteInteger(kSectionGeneral, kKeyQSOCountOnPaper, values.QSOCountOnPaper);
    ini.WriteInteger(kSectionFormats, kKeyDateFormat, values.DateFormat);
    ini.WriteInteger(kSectionFormats, kKeyFreqFormat, values.FreqFormat);
    ini.WriteInteger(kSectionAdif, kKeySortOption, values.SortOption);
    ini.WriteString(kSectionQsoTemplet, kKeySampleCall, values.SampleQso.Call);
    ini.WriteString(kSectionQsoTemplet, kKeySampleVia, values.SampleQso.Via);
    ini.WriteString(kSectionQsoTemplet, kKeySampleMode, values.SampleQso.Mode);
    ini.WriteString(kSectionQsoTemplet, kKeySampleOperator, values.SampleQso.Operator);
    ini.WriteString(kSectionQsoTemplet, kKeySampleNote, values.SampleQso.Note);
    ini.WriteBool(kSectionQsoTemplet, kKeyUseQsoTemplate, values.UseQsoTemplate);
    ini.WriteBool(kSectionQsoTemplet, kKeyViaDetermine, values.ViaDetermine);
}

void copySetupFields(const Settings& values, MainWindowSettingFields& fields)
{
    // The same five fields setupDialogValues took from the window, so a round trip leaves the
    // other settings to the store alone.
    fields.QSOCountOnQSL = values.QSOCountOnQSL;
    fields.PointsBetweenQSO = values.PointsBetweenQSO;
    fields.QSOCountOnPaper = values.QSOCountOnPaper;
    fields.DateFormat = values.DateFormat;
    fields.FreqFormat = values.FreqFormat;
}

QStringList languageFileNames(const QString& programFolder)
{
    const QDir folder(programFolder + kLanguageFolder);
    // Hidden and System widen the filter so no matching file is left out; QDir::NoSort because the
    // list is sorted next.
    QStringList names = folder.entryList({QStringLiteral("*.") + kLanguageFileExtension},
                                         QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    // A case-insensitive compare puts "english.lng" before "German.lng", where an ordinal compare
    // would put every capital first.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

} // namespace vq
