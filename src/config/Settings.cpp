// Reading the settings the core needs, and settings given for one run.
#include "Settings.h"

#include "config/ZkIniFile.h"

#include <algorithm>

namespace vq {

QString controlEntryKey(const QString& entry)
{
    // Only the first dot is replaced: "A.B.C" gives "A_B.C", and an entry without a dot comes back
    // unchanged.
    QString key = entry;
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        key[dot] = QLatin1Char('_');
    return key;
}

Settings readSettings(const TZkIniFile& ini)
{
    Settings s;
    s.DefaultPrintForm = ini.ReadString(kSectionGeneral, kKeyDefaultPrintForm);
    s.Language = ini.ReadString(kSectionLanguage, kKeyLanguage);
    // Counts are held to what the setup dialog allows, whatever the file or --set says.
    s.QSOCountOnQSL =
        std::clamp(ini.ReadInteger(kSectionGeneral, kKeyQSOCountOnQSL, kDefaultQSOCountOnQSL),
                   kMinQSOCountOnQSL, kMaxQSOCountOnQSL);
    s.DrawEmptyLines = ini.ReadBool(kSectionGeneral, kKeyDrawEmptyLines, kDefaultDrawEmptyLines);
    // Not clamped: any integer reaches the caller. The same holds for DateFormat, FreqFormat and
    // SortOption, where a SortOption outside 0 to 4 sorts nothing.
    s.PointsBetweenQSO =
        ini.ReadInteger(kSectionGeneral, kKeyPointsBetweenQSO, kDefaultPointsBetweenQSO);
    s.QSOCountOnPaper =
        std::clamp(ini.ReadInteger(kSectionGeneral, kKeyQSOCountOnPaper, kDefaultQSOCountOnPaper),
                   kMinQSOCountOnPaper, kMaxQSOCountOnPaper);
    s.DateFormat = ini.ReadInteger(kSectionFormats, kKeyDateFormat, kDefaultDateFormat);
    s.FreqFormat = ini.ReadInteger(kSectionFormats, kKeyFreqFormat, kDefaultFreqFormat);
    s.SortOption = ini.ReadInteger(kSectionAdif, kKeySortOption, kDefaultSortOption);
    // Shares readSampleQso, so the sample texts get the same defaults here as anywhere else they
    // are read.
    s.SampleQso = readSampleQso(ini);
    s.UseQsoTemplate = ini.ReadBool(kSectionQsoTemplet, kKeyUseQsoTemplate, kDefaultUseQsoTemplate);
    s.ViaDetermine = ini.ReadBool(kSectionQsoTemplet, kKeyViaDetermine, kDefaultViaDetermine);
    return s;
}

SampleQsoSettings readSampleQso(const TZkIniFile& ini)
{
    SampleQsoSettings sample;
    // A default is used only for a missing key; a key present with an empty value gives an empty
    // text.
    sample.Call = ini.ReadString(kSectionQsoTemplet, kKeySampleCall, kDefaultSampleCall);
    sample.Via = ini.ReadString(kSectionQsoTemplet, kKeySampleVia, kDefaultSampleVia);
    sample.Mode = ini.ReadString(kSectionQsoTemplet, kKeySampleMode, kDefaultSampleMode);
    sample.Operator =
        ini.ReadString(kSectionQsoTemplet, kKeySampleOperator, kDefaultSampleOperator);
    sample.Note = ini.ReadString(kSectionQsoTemplet, kKeySampleNote, kDefaultSampleNote);
    return sample;
}

bool applySettingsOverride(TZkIniFile& ini, QStringView assignment)
{
    // Only the first "=" splits, so "General/X=a=b" sets "a=b". An empty value is allowed:
    // "General/QSOCountOnQSL=" makes ReadInteger see empty text and return its default.
    const qsizetype equals = assignment.indexOf(u'=');
    if (equals < 0)
        return false;
    const QStringView name = assignment.first(equals);
    const qsizetype slash = name.indexOf(u'/');
    // A slash first means an empty section, a slash last an empty key. Only the first "/" splits,
    // so "A/B/C=1" gives section "A" and key "B/C", since keys may contain "/".
    if (slash <= 0 || slash == name.size() - 1)
        return false;
    // Goes to the run overrides only: the records, the changed flag and the saved file stay as
    // they were.
    ini.SetRunOverride(name.first(slash).toString(), name.sliced(slash + 1).toString(),
                       assignment.sliced(equals + 1).toString());
    return true;
}

} // namespace vq
