// ConvertAdifFile: reads an ADIF log into the cards of the QSO table.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;

namespace vq {

class CardQsos;
class CountryResolver;
struct QsoSelection;
class TZkTable;
struct Settings;

// What a conversion reads from the settings, and today's date (day number).
struct AdifConversionSettings
{
    int sortOption = 0;
    bool viaDetermine = false;
    int qsoCountOnQsl = 1;
    int dateFormat = 0;
    int freqFormat = 0;
    int today = 0;
    QString regionFile; // oblast.dat of the program folder
    // Logs of at least this many bytes are read by two threads.
    qsizetype parallelFrom = qsizetype(4) << 20;
    // Only the QSOs it selects go onto cards (not owned; must outlive the conversion). None:
    // every QSO.
    const QsoSelection* selection = nullptr;
    // Keep which QSOs of the log each card holds (AdifConversionResult::cardQsos).
    bool keepCardQsos = false;
};

// The conversion settings of `settings`, with today's day number and the region list of
// `programFolder` (which ends with "/").
AdifConversionSettings ConversionSettingsFrom(const Settings& settings, int today,
                                              const QString& programFolder);

struct AdifConversionResult
{
    bool opened = false;    // false: the file could not be read, the table is empty
    bool completed = false; // false: a record could not be converted (reported); cards before stay
    QString errorString;    // why the file could not be read or converted, as reported
    int qsoCount = 0;       // QSOs on cards
    int leftOutCount = 0;   // QSOs the selection left out
    std::shared_ptr<const CardQsos> cardQsos; // with keepCardQsos
    QByteArray programId;                     // the header's PROGRAMID, else the first record's
    QByteArray programVersion;                // likewise PROGRAMVERSION

    // The file was read through but held no QSO: empty, a header only, or not a log at all.
    bool foundNoQsos() const { return opened && completed && qsoCount == 0 && leftOutCount == 0; }
};

// "No QSOs found in FILE", in the interface language.
QString NoQsosFoundText(const QString& fileName);

// Called now and then with the running count of QSOs read, then with the count converted, and
// with `sorting` before the final sort.
using AdifProgress = std::function<void(int qsoCount, bool sorting)>;

// Empties the table (an active QSO table, CreateQsoTable) and fills it with the cards of the log,
// in final order. Conversion failures are shown through MSG.
AdifConversionResult ConvertAdifFile(const QString& fileName, TZkTable& table,
                                     const CountryResolver& resolver,
                                     const AdifConversionSettings& settings,
                                     const AdifProgress& progress = {});
AdifConversionResult convertAdifDevice(QIODevice& device, TZkTable& table,
                                       const CountryResolver& resolver,
                                       const AdifConversionSettings& settings,
                                       const AdifProgress& progress = {});
// The conversion of a log already in memory.
AdifConversionResult convertAdifText(QByteArrayView text, TZkTable& table,
                                     const CountryResolver& resolver,
                                     const AdifConversionSettings& settings,
                                     const AdifProgress& progress = {});

struct SelectionCounts
{
    int selected = 0; // QSOs that go onto cards
    int total = 0;    // QSOs read
    int cards = 0;
};

// What converting `text` with `settings` (and its selection) would give, without a table and
// without messages: the counts of the QSOs read up to the first failure.
SelectionCounts countSelection(QByteArrayView text, const CountryResolver& resolver,
                               const AdifConversionSettings& settings);

// The length of the text's start that is valid UTF-8; `multiByte` (when given) tells whether that
// start holds a multi-byte sequence.
qsizetype validUtf8Length(QByteArrayView text, bool* multiByte = nullptr);
// True when the text is valid UTF-8 and holds at least one multi-byte sequence.
bool isUtf8WithMultiByte(QByteArrayView text);

} // namespace vq
