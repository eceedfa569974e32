// Formatting and resolving one QSO for the card builder.
#include "qso/QsoPreparation.h"

#include "qso/QsoSelection.h"

#include "config/Settings.h"
#include "qso/AdifFormats.h"
#include "qso/AdifReader.h"
#include "qso/CountryResolver.h"
#include "qso/PreparedQsos.h"
#include "qso/RegionList.h"
#include "qso/ZkTypes.h"
#include "utils/CodePage.h"
#include "utils/DayNumber.h"

#include <QDate>

namespace vq {
namespace {

// The last digit of the call, "0" when it has none.
char districtDigit(QByteArrayView call)
{
    // The call is scanned from its end, so a suffix does not hide the digit: "UA9ABC" gives '9',
    // and "DL1ABC/P" gives '1'.
    for (qsizetype i = call.size() - 1; i >= 0; --i)
        if (call[i] >= '0' && call[i] <= '9')
            return call[i];
    return '0';
}

bool readNumber(QByteArrayView text, int& value)
{
    // Only the digits 0 to 9 are accepted; an empty text fails, with value 0.
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return !text.isEmpty();
}

// Days since 30 December 1899 with the time as fraction, from the raw QSO_DATE (YYYYMMDD) and
// the formatted time on (HH:MM); false when either cannot be read.
bool encodeQsoDateTime(QByteArrayView rawDate, QByteArrayView timeOn, double& dateTime)
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    // The date must be exactly eight digits (YYYYMMDD), and the time exactly "HH:MM" with hour
    // below 24 and minute below 60.
    const bool dateOk = rawDate.size() == 8 && readNumber(rawDate.first(4), year) &&
                        readNumber(rawDate.sliced(4, 2), month) &&
                        readNumber(rawDate.sliced(6, 2), day);
    // QDate rejects impossible days, so "20230230" makes an invalid date; the year >= 1 test keeps
    // year 0 out.
    const QDate date = dateOk && year >= 1 ? QDate(year, month, day) : QDate();
    const bool timeOk = timeOn.size() == 5 && timeOn[2] == ':' &&
                        readNumber(timeOn.first(2), hour) &&
                        readNumber(timeOn.sliced(3, 2), minute) && hour < 24 && minute < 60;
    if (!date.isValid() || !timeOk)
        return false;
    // The time becomes a fraction of a day: 14:30 adds (14 * 60 + 30) / 1440 = 0.604166…
    dateTime = double(dayNumberOf(date)) + (hour * 60 + minute) / 1440.0;
    return true;
}

// A call sign has a letter and a digit and no blank. Real logs carry words and sentences in
// QSL_VIA ("BURO", "LOTW", "QSL DIRECT. DX via BURO."), which the call analysis alone would take
// for calls of whatever country their first letters name.
bool mayBeCall(QByteArrayView text)
{
    bool letter = false;
    bool digit = false;
    for (char c : text) {
        // Any control character or blank rejects the text at once. Only upper-case letters count,
        // and the via has already been upper-cased by normaliseVia(): "BURO" has no digit and
        // fails, while "DL1ABC" passes.
        if (static_cast<unsigned char>(c) <= ' ')
            return false;
        letter = letter || (c >= 'A' && c <= 'Z');
        digit = digit || (c >= '0' && c <= '9');
    }
    return letter && digit;
}

bool isUaCountry(const QString& mainPref)
{
    return mainPref == QLatin1String("UA") || mainPref == QLatin1String("UA9") ||
           mainPref == QLatin1String("UA2");
}

void assign(QByteArray& out, QByteArrayView text)
{
    // resize(0) followed by append() lets the member buffers keep their storage from record to
    // record.
    out.resize(0);
    out.append(text);
}

} // namespace

bool isAscii(QByteArrayView text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

QByteArrayView trimControl(QByteArrayView text)
{
    // Every byte up to 32, that is the controls and the space, is stripped from both ends.
    while (!text.isEmpty() && static_cast<unsigned char>(text.front()) <= 32)
        text = text.sliced(1);
    while (!text.isEmpty() && static_cast<unsigned char>(text.back()) <= 32)
        text.chop(1);
    return text;
}

void upperAscii(QByteArrayView text, QByteArray& out)
{
    assign(out, text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
}

QByteArray upperLocale(QByteArrayView text)
{
    // Pure ASCII text skips the round trip through QString and the code page.
    if (isAscii(text)) {
        QByteArray out;
        upperAscii(text, out);
        return out;
    }
    return toCodePage(fromCodePage(text).toUpper());
}

QsoPreparation::QsoPreparation(const CountryResolver& resolver, const RegionList& regions,
                               const AdifConversionSettings& settings)
    : mResolver(resolver)
    , mRegions(regions)
    , mSettings(settings)
{}

void QsoPreparation::normaliseVia(QByteArrayView via)
{
    upperAscii(via, mVia);
    // When "QSL VIA" appears anywhere, the first eight characters are dropped and the rest
    // trimmed: "QSL VIA DL1ABC" becomes "DL1ABC", and a bare "QSL VIA" (seven characters) becomes
    // empty through the qMin.
    if (mVia.contains("QSL VIA")) {
        const QByteArray rest =
            trimControl(QByteArrayView(mVia).sliced(qMin(mVia.size(), 8))).toByteArray();
        mVia = rest;
    }
    // With viaDetermine set, a via that is not a valid call as of today is emptied, so it is
    // neither stored nor used to pick a country.
    if (mSettings.viaDetermine && !mVia.isEmpty() && !mResolver.isValidCall(mVia, mSettings.today))
        mVia.resize(0);
}

void QsoPreparation::formatItems(const AdifRecordValues& values)
{
    using namespace qsofield;
    upperAscii(values[CALL], mCall);
    formatAdifDateInto(values[QSO_DATE], mSettings.dateFormat, mDate);
    formatAdifTimeInto(values[TIME_ON], mTimeOn);
    formatAdifTimeInto(values[TIME_OFF], mTimeOff);
    // A missing time off falls back to time on.
    if (mTimeOff.isEmpty())
        mTimeOff.append(mTimeOn);
    formatAdifFreqInto(values[FREQ], mSettings.freqFormat, mFreq);
    const QByteArrayView mode = values[MODE];
    // The mode is compared as read, so only upper-case "USB" and "LSB" become "SSB".
    assign(mMode, mode == "USB" || mode == "LSB" ? QByteArrayView("SSB") : mode);
    // The default RST follows the mapped mode: 599 for CW, 59 for SSB and its sidebands, otherwise
    // none.
    const QByteArrayView defaultRst = mMode == "CW" ? "599" : (mMode == "SSB" ? "59" : "");
    assign(mRstRcvd, values[RST_RCVD].isEmpty() ? defaultRst : values[RST_RCVD]);
    assign(mRstSent, values[RST_SENT].isEmpty() ? defaultRst : values[RST_SENT]);
    normaliseVia(values[QSL_VIA]);
    mIota = upperLocale(values[IOTA]);
}

int QsoPreparation::viaCountry() const
{
    // The via decides the country only under kSortCountryAreaViaTime and only when it looks like a
    // call; -1 sends resolveAreaAndCountry() to the QSO's own call.
    if (mSettings.sortOption != kSortCountryAreaViaTime || !mayBeCall(mVia))
        return -1;
    return mResolver.findCountryIndex(mVia, mSettings.today, nullptr);
}

void QsoPreparation::resolveAreaAndCountry(int viaCountry)
{
    QByteArrayView homeCall = mVia;
    int country = viaCountry;
    if (viaCountry < 0) {
        // The card belongs to the station's home country, whatever designator it used.
        country = mResolver.findCountryIndex(mCall, mSettings.today, &homeCall);
        if (homeCall != QByteArrayView(mCall))
            country = mResolver.findCountryIndex(homeCall, mSettings.today, nullptr);
    }
    // AREA is the last digit of the deciding call, or "0" when it has none. For the UA, UA9 and
    // UA2 countries the region list is asked with the country's State, and a failed lookup makes
    // AREA "11". Without a country, COUNTRY stays empty and AREA keeps its digit.
    mArea.resize(1);
    mArea[0] = districtDigit(homeCall);
    mCountry.resize(0);
    if (country >= 0) {
        const TCountryData& data = mResolver.countries()[std::size_t(country)];
        mCountry.append(mainPrefix(country));
        if (isUaCountry(data.MainPref) && !mRegions.find(data.State.toLatin1(), mArea))
            mArea = "11";
    }
}

QByteArrayView QsoPreparation::mainPrefix(int country)
{
    // The cache is sized to the country table on first use; a null entry means that prefix has not
    // been made yet.
    if (mMainPrefixes.empty())
        mMainPrefixes.resize(mResolver.countries().size());
    QByteArray& prefix = mMainPrefixes[std::size_t(country)];
    if (prefix.isNull())
        prefix = mResolver.countries()[std::size_t(country)].MainPref.toLatin1();
    return prefix;
}

void QsoPreparation::prepare(const AdifRecordValues& values, qint64 recordStart, qint64 recordEnd,
                             PreparedQsos& out)
{
    using namespace qsofield;
    // A record that is not selected is only counted as left out; no buffers are touched and
    // nothing is stored.
    if (mSettings.selection && !mSettings.selection->selects(values)) {
        out.countLeftOut();
        return;
    }
    formatItems(values);
    PreparedQso::Header header;
    header.recordStart = recordStart;
    header.recordEnd = recordEnd;
    // The raw QSO_DATE is paired with the formatted time on, which is expected in the form HH:MM.
    header.dateTimeValid = encodeQsoDateTime(values[QSO_DATE], mTimeOn, header.dateTime);
    const int country = viaCountry();
    header.viaResolved = country >= 0;
    resolveAreaAndCountry(country);
    out.startQso();
    out.addValue(CALL, mCall);
    // Item i is stored under field QSO_DATE + i, so this order must match the field numbering that
    // follows QSO_DATE.
    const QByteArray* items[] = {&mDate, &mTimeOn,  &mTimeOff, &mFreq,
                                 &mMode, &mRstRcvd, &mRstSent, &mIota};
    for (int i = 0; i < 8; ++i)
        out.addValue(QSO_DATE + i, *items[i]);
    // The further fields are stored as read, without formatting.
    for (int i = FirstFurther; i <= LastFurther; ++i)
        if (!values[std::size_t(i)].isEmpty())
            out.addValue(i, values[std::size_t(i)]);
    // Via, area and country are added last, after all other values; finishQso() then writes the
    // header with the value count.
    out.addValue(QSL_VIA, mVia);
    out.addValue(AREA, mArea);
    out.addValue(COUNTRY, mCountry);
    out.finishQso(header);
}

} // namespace vq
