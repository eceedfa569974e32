// Reading an ADIF log record by record into the card builder.
#include "qso/AdifReader.h"

#include "config/Settings.h"
#include "qso/AdifFormats.h"
#include "qso/AdifTokenizer.h"
#include "qso/CardBuilder.h"
#include "qso/CountryResolver.h"
#include "qso/RegionList.h"
#include "qso/ZkTable.h"
#include "utils/CodePage.h"
#include "utils/Messages.h"

#include <QFile>

#include <bitset>
#include <cstring>

namespace vq {
namespace {

const int kProgramIdField = qsoFieldForAdifName("PROGRAMID");
const int kProgramVersionField = qsoFieldForAdifName("PROGRAMVERSION");

void upperAscii(QByteArrayView text, QByteArray& out)
{
    out.resize(0);
    out.append(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
}

bool isAscii(QByteArrayView text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Upper case by the locale's rules for 8-bit text in the code page.
QByteArray upperLocale(QByteArrayView text)
{
    if (isAscii(text)) {
        QByteArray out;
        upperAscii(text, out);
        return out;
    }
    return toCodePage(fromCodePage(text).toUpper());
}

QByteArrayView trimControl(QByteArrayView text)
{
    while (!text.isEmpty() && static_cast<unsigned char>(text.front()) <= 32)
        text = text.sliced(1);
    while (!text.isEmpty() && static_cast<unsigned char>(text.back()) <= 32)
        text.chop(1);
    return text;
}

// A tag that declares a length, "<NAME:12>": the start of a field. Markers such as <EOR> or
// <APP_X> written in a comment are text.
bool startsWithFieldTag(QByteArrayView text)
{
    if (!startsWithTag(text))
        return false;
    const qsizetype colon = text.indexOf(':');
    const qsizetype close = text.indexOf('>');
    return colon >= 0 && (close < 0 || colon < close);
}

// A damaged length makes a value run past the end of the text, or over an <EOR> and on into the
// fields of the next record, so that the records it swallows would vanish without a word. Returns
// where the damaged record ends (its first <EOR>, else the end of the text), -1 for a sound value.
// Record ends and markers written in a value, as a comment may hold them, are no sign of damage.
qsizetype damagedValueEnd(QByteArrayView text, const AdifToken& token)
{
    const qsizetype valueStart = token.end - token.value.size();
    const qsizetype eor = findEndOfRecord(token.value, 0);
    if (eor >= 0) {
        const QByteArrayView rest = token.value.sliced(eor + 5);
        for (qsizetype lt = rest.indexOf('<'); lt >= 0; lt = rest.indexOf('<', lt + 1))
            if (startsWithFieldTag(rest.sliced(lt)))
                return valueStart + eor;
    }
    if (!token.pastEnd)
        return -1;
    return eor >= 0 ? valueStart + eor : text.size();
}

// One conversion: the record being read and the QSO built from it.
class AdifConversion
{
public:
    AdifConversion(QByteArrayView text, QsoCardBuilder& builder, const CountryResolver& resolver,
                   const AdifConversionSettings& settings, AdifConversionResult& result,
                   const AdifProgress& progress)
        : mText(text)
        , mBuilder(builder)
        , mResolver(resolver)
        , mSettings(settings)
        , mResult(result)
        , mProgress(progress)
        , mUtf8(isUtf8WithMultiByte(text))
    {}

    void run();

private:
    void takeField(const AdifToken& token);
    void takeProgramValues();
    void processRecord();
    void buildQso();
    void normaliseVia();
    void startRecord(qsizetype at);
    void reportFailure(qsizetype end);

    QByteArrayView mText;
    QsoCardBuilder& mBuilder;
    const CountryResolver& mResolver;
    const AdifConversionSettings& mSettings;
    AdifConversionResult& mResult;
    const AdifProgress& mProgress;
    bool mUtf8;
    bool mRecordSeen = false;
    qsizetype mRecordStart = 0;
    std::bitset<qsofield::Count> mSeen;
    std::array<QByteArrayView, qsofield::Count> mValues;
    std::array<QByteArray, qsofield::Count> mConverted; // values decoded from UTF-8
    AdifQso mQso;
};

void AdifConversion::startRecord(qsizetype at)
{
    mRecordStart = at;
    mSeen.reset();
    mValues.fill(QByteArrayView());
}

void AdifConversion::takeField(const AdifToken& token)
{
    const int fieldNo = qsoFieldForAdifName(token.name);
    // The first tag of a name in the record wins.
    if (fieldNo < 0 || mSeen.test(std::size_t(fieldNo)))
        return;
    mSeen.set(std::size_t(fieldNo));
    QByteArrayView value = token.value;
    if (mUtf8 && !isAscii(value)) {
        QByteArray& converted = mConverted[std::size_t(fieldNo)];
        converted = toCodePage(QString::fromUtf8(value));
        value = converted;
    }
    mValues[std::size_t(fieldNo)] = value;
}

void AdifConversion::takeProgramValues()
{
    if (mResult.programId.isEmpty())
        mResult.programId = mValues[std::size_t(kProgramIdField)].toByteArray();
    if (mResult.programVersion.isEmpty())
        mResult.programVersion = mValues[std::size_t(kProgramVersionField)].toByteArray();
}

void AdifConversion::normaliseVia()
{
    QByteArray& via = mQso.via;
    upperAscii(mValues[qsofield::QSL_VIA], via);
    if (via.contains("QSL VIA")) {
        const QByteArray rest =
            trimControl(QByteArrayView(via).sliced(qMin(via.size(), 8))).toByteArray();
        via = rest;
    }
    if (mSettings.viaDetermine && !via.isEmpty() && !mResolver.isValidCall(via, mSettings.today))
        via.resize(0);
}

void AdifConversion::buildQso()
{
    using namespace qsofield;
    AdifQso& q = mQso;
    upperAscii(mValues[CALL], q.call);
    q.rawDate.resize(0);
    q.rawDate.append(mValues[QSO_DATE]);
    formatAdifDateInto(mValues[QSO_DATE], mSettings.dateFormat, q.date);
    formatAdifTimeInto(mValues[TIME_ON], q.timeOn);
    formatAdifTimeInto(mValues[TIME_OFF], q.timeOff);
    if (q.timeOff.isEmpty())
        q.timeOff.append(q.timeOn);
    formatAdifFreqInto(mValues[FREQ], mSettings.freqFormat, q.freq);
    const QByteArrayView mode = mValues[MODE];
    q.mode.resize(0);
    q.mode.append(mode == "USB" || mode == "LSB" ? QByteArrayView("SSB") : mode);
    const QByteArrayView defaultRst = q.mode == "CW" ? "599" : (q.mode == "SSB" ? "59" : "");
    q.rstRcvd.resize(0);
    q.rstRcvd.append(mValues[RST_RCVD].isEmpty() ? defaultRst : mValues[RST_RCVD]);
    q.rstSent.resize(0);
    q.rstSent.append(mValues[RST_SENT].isEmpty() ? defaultRst : mValues[RST_SENT]);
    normaliseVia();
    q.iota = upperLocale(mValues[IOTA]);
    q.fields = mValues;
}

void AdifConversion::processRecord()
{
    takeProgramValues();
    buildQso();
    mBuilder.PlaceQso(mQso);
    ++mResult.qsoCount;
    if (mProgress)
        mProgress(mResult.qsoCount, false);
}

void AdifConversion::reportFailure(qsizetype end)
{
    const QByteArrayView record = trimControl(mText.sliced(mRecordStart, end - mRecordStart));
    mResult.errorString = QStringLiteral("Can not convert ADIF file!\r\nError in line: \r\n") +
                          fromCodePage(upperLocale(record));
    MSG(mResult.errorString, kCaptionError, kMbIconError);
}

void AdifConversion::run()
{
    AdifTokenizer tokenizer(mText);
    AdifToken token;
    startRecord(0);
    while (tokenizer.next(token)) {
        switch (token.kind) {
        case AdifToken::Field:
            if (const qsizetype end = damagedValueEnd(mText, token); end >= 0) {
                reportFailure(end);
                return;
            }
            takeField(token);
            break;
        case AdifToken::EndOfHeader:
            // The header's fields describe the log, not a QSO.
            if (!mRecordSeen) {
                takeProgramValues();
                startRecord(token.end);
            }
            break;
        case AdifToken::EndOfRecord:
            mRecordSeen = true;
            try {
                processRecord();
            } catch (const std::exception&) {
                reportFailure(token.begin);
                return;
            }
            startRecord(token.end);
            break;
        case AdifToken::BadLength: {
            // Text after the last <EOR> is never converted, so only a record that ends fails.
            const qsizetype end = findEndOfRecord(mText, token.begin);
            if (end >= 0)
                reportFailure(end);
            if (end >= 0)
                return;
            break;
        }
        }
    }
    mResult.completed = true;
}

} // namespace

bool isUtf8WithMultiByte(QByteArrayView text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    bool multiByte = false;
    while (p < end) {
        if (end - p >= 8) {
            std::uint64_t chunk;
            std::memcpy(&chunk, p, 8);
            if ((chunk & 0x8080808080808080ull) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (end - p <= extra)
            return false;
        if (p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i <= extra; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF)
                return false;
        p += extra + 1;
        multiByte = true;
    }
    return multiByte;
}

AdifConversionResult convertAdifText(QByteArrayView text, TZkTable& table,
                                     const CountryResolver& resolver,
                                     const AdifConversionSettings& settings,
                                     const AdifProgress& progress)
{
    AdifConversionResult result;
    result.opened = true;
    table.EmptyTable();
    RegionList regions;
    if (!regions.load(settings.regionFile))
        MSG(QStringLiteral("File not found: Oblast.dat!"), kCaptionError, kMbOk);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    QsoCardBuilder builder(table, resolver, regions, settings.sortOption, settings.qsoCountOnQsl,
                           settings.today);
    builder.InitialCardOrder();
    AdifConversion(text, builder, resolver, settings, result, progress).run();
    builder.finishReading();
    if (table.RecordCount() > 1) {
        if (progress)
            progress(result.qsoCount, true);
        builder.FinalCardOrder();
    }
    table.First();
    return result;
}

AdifConversionResult convertAdifDevice(QIODevice& device, TZkTable& table,
                                       const CountryResolver& resolver,
                                       const AdifConversionSettings& settings,
                                       const AdifProgress& progress)
{
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly)) {
        table.EmptyTable();
        AdifConversionResult result;
        result.errorString = device.errorString();
        return result;
    }
    const QByteArray text = device.readAll();
    return convertAdifText(text, table, resolver, settings, progress);
}

AdifConversionSettings ConversionSettingsFrom(const Settings& settings, int today,
                                              const QString& programFolder)
{
    AdifConversionSettings s;
    s.sortOption = settings.SortOption;
    s.viaDetermine = settings.ViaDetermine;
    s.qsoCountOnQsl = settings.QSOCountOnQSL;
    s.dateFormat = settings.DateFormat;
    s.freqFormat = settings.FreqFormat;
    s.today = today;
    s.regionFile = programFolder + QStringLiteral("oblast.dat");
    return s;
}

AdifConversionResult ConvertAdifFile(const QString& fileName, TZkTable& table,
                                     const CountryResolver& resolver,
                                     const AdifConversionSettings& settings,
                                     const AdifProgress& progress)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        table.EmptyTable();
        AdifConversionResult result;
        result.errorString = file.errorString();
        return result;
    }
    // Mapped rather than copied: logs run to hundreds of megabytes.
    if (file.size() > 0) {
        if (const uchar* mapped = file.map(0, file.size()))
            return convertAdifText(QByteArrayView(mapped, file.size()), table, resolver, settings,
                                   progress);
    }
    return convertAdifDevice(file, table, resolver, settings, progress);
}

} // namespace vq
