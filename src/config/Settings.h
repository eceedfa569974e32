// The settings file: its sections, keys and defaults, and the values the core reads from it.
#pragma once

#include <QString>
#include <QStringView>

#include <array>

namespace vq {

class TZkIniFile;

// The settings file, relative to the data folder.
inline const QString kSettingsFileName = QStringLiteral("INI/Velloquart.ini");

// Sections.
inline const QString kSectionGeneral = QStringLiteral("General");
inline const QString kSectionLanguage = QStringLiteral("Language");
inline const QString kSectionFormats = QStringLiteral("Formats");
inline const QString kSectionAdif = QStringLiteral("ADIF");
inline const QString kSectionQsoTemplet = QStringLiteral("QSOTemplet");
// Window sections are named after their window.
inline const QString kSectionMainWindow = QStringLiteral("QSLDesignerForm");
inline const QString kSectionObjectInspector = QStringLiteral("ObjectInspectorForm");

// Section General.
inline const QString kKeyDefaultPrintForm = QStringLiteral("DefaultPrintForm"); // template path
inline const QString kKeyQSOCountOnQSL = QStringLiteral("QSOCountOnQSL");
inline const QString kKeyDrawEmptyLines = QStringLiteral("DrawEmptyLines");
inline const QString kKeyPointsBetweenQSO = QStringLiteral("PointsBetweenQSO");
inline const QString kKeyQSOCountOnPaper = QStringLiteral("QSOCountOnPaper");
// Section Language: a file name in the program folder's Language/; empty means no translation.
inline const QString kKeyLanguage = QStringLiteral("Language");
// Section Formats.
inline const QString kKeyDateFormat = QStringLiteral("DateFormat");
inline const QString kKeyFreqFormat = QStringLiteral("FreqFormat");
// Section ADIF.
inline const QString kKeySortOption = QStringLiteral("SortOption");
// Section QSOTemplet: the designer's sample QSO, and ViaDetermine, which acts on loaded QSOs.
inline const QString kKeySampleCall = QStringLiteral("Call");
inline const QString kKeySampleVia = QStringLiteral("Via");
inline const QString kKeySampleMode = QStringLiteral("Mode");
inline const QString kKeySampleOperator = QStringLiteral("Operator");
inline const QString kKeySampleNote = QStringLiteral("Note");
inline const QString kKeyUseQsoTemplate = QStringLiteral("Use");
inline const QString kKeyViaDetermine = QStringLiteral("ViaDetermine");
// Window sections (integers).
inline const QString kKeyLeft = QStringLiteral("Left");
inline const QString kKeyTop = QStringLiteral("Top");
inline const QString kKeyState = QStringLiteral("State");
inline const QString kKeyWidth = QStringLiteral("Width");
inline const QString kKeyHeight = QStringLiteral("Height");
inline const QString kKeyFormStyle = QStringLiteral("FormStyle");

// Defaults and the ranges the setup dialog allows.
inline constexpr int kDefaultQSOCountOnQSL = 1;
inline constexpr int kMinQSOCountOnQSL = 1;
inline constexpr int kMaxQSOCountOnQSL = 15;
inline constexpr bool kDefaultDrawEmptyLines = false;
inline constexpr int kDefaultPointsBetweenQSO = 0; // any integer, negative ones too
inline constexpr int kDefaultQSOCountOnPaper = 30;
inline constexpr int kMinQSOCountOnPaper = 1;
inline constexpr int kMaxQSOCountOnPaper = 100;
inline constexpr int kDefaultDateFormat = 0;
inline constexpr int kDefaultFreqFormat = 0;
inline constexpr int kDefaultSortOption = 0;
inline const QString kDefaultSampleCall = QStringLiteral("Q0ABC");
inline const QString kDefaultSampleVia = QStringLiteral("Home call");
inline const QString kDefaultSampleMode = QStringLiteral("CW");
inline const QString kDefaultSampleOperator = QStringLiteral("Q0ABC");
inline const QString kDefaultSampleNote = QStringLiteral("Tnx for nice QSO!");
inline constexpr bool kDefaultUseQsoTemplate = false;
inline constexpr bool kDefaultViaDetermine = false;

// Values of DateFormat and FreqFormat, shown as the sample date and frequency they produce
// (index = the stored value).
inline const std::array<QString, 3> kDateFormatSamples = {
    QStringLiteral("09 Nov 2011"), QStringLiteral("09-11-2011"), QStringLiteral("09-11-11")};
inline const std::array<QString, 3> kFreqFormatSamples = {
    QStringLiteral("14.125"), QStringLiteral("14.1"), QStringLiteral("14")};

// Values of SortOption ("Sort QSO by"); any other value sorts nothing, like kSortNone.
inline constexpr int kSortCountryAreaViaTime = 0;
inline constexpr int kSortCountryAreaCallTime = 1;
inline constexpr int kSortTime = 2;
inline constexpr int kSortCallTime = 3;
inline constexpr int kSortNone = 4;
inline const std::array<QString, 5> kSortOptionTexts = {
    QStringLiteral("Country, State/Oblast, Call or Via, Time QSO"),
    QStringLiteral("Country, State/Oblast, Call, Time QSO"), QStringLiteral("Time QSO"),
    QStringLiteral("Call, Time QSO"), QStringLiteral("Not sort")};

// A control value the main window keeps in its section: the entry names the control and its
// property ("GridStepEdit.Value"); `defaultValue` is the control's designed value as stored.
struct SavedControlEntry
{
    QString entry;
    QString defaultValue;
};

// The main window's saved control values, in the order they are saved and restored.
inline const std::array<SavedControlEntry, 7> kMainWindowControlEntries = {{
    {QStringLiteral("ShowGridMenu.Checked"), QStringLiteral("True")},
    {QStringLiteral("UseGridMenu.Checked"), QStringLiteral("True")},
    {QStringLiteral("LineWidthEdit.Value"), QStringLiteral("1")},
    {QStringLiteral("LineStyleComboBox.ItemIndex"), QStringLiteral("0")},
    {QStringLiteral("GridStepEdit.Value"), QStringLiteral("3")},
    {QStringLiteral("GridStepFormatComboBox.Text"), QStringLiteral("Mm")},
    {QStringLiteral("ShowObjectInspectorMenu.Checked"), QStringLiteral("False")},
}};

// The key a control entry is stored under: its first "." becomes "_" (GridStepEdit_Value).
QString controlEntryKey(const QString& entry);

// The designer's sample QSO texts (section QSOTemplet).
struct SampleQsoSettings
{
    QString Call = kDefaultSampleCall;
    QString Via = kDefaultSampleVia;
    QString Mode = kDefaultSampleMode;
    QString Operator = kDefaultSampleOperator;
    QString Note = kDefaultSampleNote;
};

// The settings the core reads, as plain values; a default-constructed one holds every default.
struct Settings
{
    QString DefaultPrintForm;
    QString Language;
    int QSOCountOnQSL = kDefaultQSOCountOnQSL;
    bool DrawEmptyLines = kDefaultDrawEmptyLines;
    int PointsBetweenQSO = kDefaultPointsBetweenQSO;
    int QSOCountOnPaper = kDefaultQSOCountOnPaper;
    int DateFormat = kDefaultDateFormat;
    int FreqFormat = kDefaultFreqFormat;
    int SortOption = kDefaultSortOption;
    SampleQsoSettings SampleQso;
    bool UseQsoTemplate = kDefaultUseQsoTemplate; // QSOTemplet/Use: draw the sample QSO
    bool ViaDetermine = kDefaultViaDetermine;
    // Not stored: set only while the designer draws its own page (its overlay comes first).
    bool DoDrawTechnicalInfo = false;
};

// Reads every setting of the struct from the store; missing and empty values give the defaults,
// and a bad integer is reported (the store's "Error!" box) and replaced by its default. Values
// are taken as stored: ranges are the setup dialog's business.
Settings readSettings(const TZkIniFile& ini);

// The designer's sample QSO texts from the store, each missing one with its default.
SampleQsoSettings readSampleQso(const TZkIniFile& ini);

// Takes "Section/Key=Value" (the key ends at the first "=") and makes the store read that value
// for the rest of this run without saving it (TZkIniFile::SetRunOverride). Returns false and
// changes nothing when the text has no "=", or no non-empty section and key before it.
bool applySettingsOverride(TZkIniFile& ini, QStringView assignment);

} // namespace vq
