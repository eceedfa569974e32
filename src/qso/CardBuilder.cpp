// The card builder: new cards, QSOs added to cards, and the card order.
#include "qso/CardBuilder.h"

#include "config/Settings.h"
#include "qso/CountryResolver.h"
#include "qso/RegionList.h"
#include "qso/ZkTable.h"
#include "utils/DayNumber.h"

#include <QDate>

#include <algorithm>

namespace vq {
namespace {

constexpr int kCallSize = CallIndex::kMaxCall;

// Text up to a zero byte and at most `size` bytes: what a small-string slot keeps.
QByteArrayView asStored(QByteArrayView text, qsizetype size)
{
    const qsizetype zero = text.indexOf('\0');
    if (zero >= 0)
        text = text.first(zero);
    return text.first(qMin(text.size(), size));
}

// The last digit of the call, "0" when it has none.
char districtDigit(QByteArrayView call)
{
    for (qsizetype i = call.size() - 1; i >= 0; --i)
        if (call[i] >= '0' && call[i] <= '9')
            return call[i];
    return '0';
}

bool readNumber(QByteArrayView text, int& value)
{
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return !text.isEmpty();
}

// Days since 30 December 1899 with the time as fraction, from the raw QSO_DATE (YYYYMMDD) and
// the formatted time on (HH:MM).
double encodeQsoDateTime(QByteArrayView rawDate, QByteArrayView timeOn)
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    const bool dateOk = rawDate.size() == 8 && readNumber(rawDate.first(4), year) &&
                        readNumber(rawDate.sliced(4, 2), month) &&
                        readNumber(rawDate.sliced(6, 2), day);
    const QDate date = dateOk && year >= 1 ? QDate(year, month, day) : QDate();
    if (!date.isValid())
        throw ZkConversionError("'" + rawDate.toByteArray().toStdString() +
                                "' is not a valid date");
    const bool timeOk = timeOn.size() == 5 && timeOn[2] == ':' &&
                        readNumber(timeOn.first(2), hour) &&
                        readNumber(timeOn.sliced(3, 2), minute) && hour < 24 && minute < 60;
    if (!timeOk)
        throw ZkConversionError("'" + timeOn.toByteArray().toStdString() + "' is not a valid time");
    return double(dayNumberOf(date)) + (hour * 60 + minute) / 1440.0;
}

bool isUaCountry(const QString& mainPref)
{
    return mainPref == QLatin1String("UA") || mainPref == QLatin1String("UA9") ||
           mainPref == QLatin1String("UA2");
}

} // namespace

QsoCardBuilder::QsoCardBuilder(TZkTable& table, const CountryResolver& resolver,
                               const RegionList& regions, int sortOption, int qsoCountOnQsl,
                               int today)
    : mTable(table)
    , mResolver(resolver)
    , mRegions(regions)
    , mSortOption(sortOption)
    , mQsoCountOnQsl(std::clamp(qsoCountOnQsl, kMinQSOCountOnQSL, kMaxQSOCountOnQSL))
    , mToday(today)
{
    for (int i = 0; i < qsofield::Count; ++i)
        mFields.push_back(table.FieldByNumber(i));
}

QString QsoCardBuilder::initialSortKey(int sortOption, int qsoCountOnQsl)
{
    if (qsoCountOnQsl != 1)
        return QStringLiteral("CALL;DATETIMEQSO");
    switch (sortOption) {
    case kSortCountryAreaViaTime:
        return QStringLiteral("COUNTRY;AREA;QSL_VIA;DATETIMEQSO");
    case kSortCountryAreaCallTime:
        return QStringLiteral("COUNTRY;AREA;CALL;DATETIMEQSO");
    case kSortTime:
        return QStringLiteral("DATETIMEQSO");
    case kSortCallTime:
        return QStringLiteral("CALL;DATETIMEQSO");
    default:
        return {};
    }
}

QString QsoCardBuilder::finalSortKey(int sortOption)
{
    switch (sortOption) {
    case kSortCountryAreaViaTime:
        return QStringLiteral("COUNTRY;AREA;QSL_VIA;CALL;DATETIMEQSO");
    case kSortCountryAreaCallTime:
        return QStringLiteral("COUNTRY;AREA;CALL;DATETIMEQSO");
    case kSortTime:
        return QStringLiteral("DATETIMEQSO");
    default:
        return {};
    }
}

void QsoCardBuilder::InitialCardOrder()
{
    mOpenCard.clear();
    mTable.Sort(initialSortKey(mSortOption, mQsoCountOnQsl), false);
}

void QsoCardBuilder::finishReading()
{
    const QString key = initialSortKey(mSortOption, mQsoCountOnQsl);
    if (!key.isEmpty())
        mTable.SortAsInsertedInOrder(key);
    mOpenCard.clear();
}

void QsoCardBuilder::FinalCardOrder()
{
    const QString key = finalSortKey(mSortOption);
    if (!key.isEmpty())
        mTable.Sort(key, false);
}

void QsoCardBuilder::PlaceQso(const AdifQso& qso)
{
    if (mQsoCountOnQsl < 2) {
        InsertQsoCard(qso);
        return;
    }
    const QByteArrayView call = asStored(qso.call, kCallSize);
    const int open = mOpenCard.value(call);
    if (open < 0) {
        InsertQsoCard(qso);
        mOpenCard.set(call, mTable.CurrentRec());
        return;
    }
    mTable.GotoRec(open);
    AppendQsoToCard(qso);
    if (mTable.AsNumber(field(qsofield::QSOCount)) >= mQsoCountOnQsl)
        mOpenCard.set(call, -1);
}

void QsoCardBuilder::setAreaAndCountry(QByteArrayView call, bool viaPath)
{
    QByteArrayView homeCall = call;
    int country = -1;
    if (viaPath) {
        country = mResolver.findCountryIndex(call, mToday, nullptr);
    } else {
        // The card belongs to the station's home country, whatever designator it used.
        country = mResolver.findCountryIndex(call, mToday, &homeCall);
        if (homeCall != call)
            country = mResolver.findCountryIndex(homeCall, mToday, nullptr);
    }
    QByteArray area(1, districtDigit(homeCall));
    QByteArray mainPref;
    if (country >= 0) {
        const TCountryData& data = mResolver.countries()[std::size_t(country)];
        mainPref = data.MainPref.toLatin1();
        if (isUaCountry(data.MainPref) && !mRegions.find(data.State.toLatin1(), area))
            area = "11";
    }
    mTable.SetAsString(field(qsofield::AREA), area);
    mTable.SetAsString(field(qsofield::COUNTRY), mainPref);
}

void QsoCardBuilder::InsertQsoCard(const AdifQso& qso)
{
    mTable.Insert();
    mTable.SetAsNumber(field(qsofield::QSOCount), 1);
    mTable.SetAsString(field(qsofield::CALL), qso.call);
    const QByteArray* items[] = {&qso.date, &qso.timeOn,  &qso.timeOff, &qso.freq,
                                 &qso.mode, &qso.rstRcvd, &qso.rstSent, &qso.iota};
    for (int i = 0; i < 8; ++i)
        mTable.SetAsString(field(qsofield::QSO_DATE + i), *items[i]);
    for (int i = qsofield::FirstFurther; i <= qsofield::LastFurther; ++i)
        if (!qso.fields[std::size_t(i)].isEmpty())
            mTable.SetAsString(field(i), qso.fields[std::size_t(i)]);
    if (!qso.via.isEmpty())
        mTable.SetAsString(field(qsofield::QSL_VIA), qso.via);
    const bool viaPath = mSortOption == kSortCountryAreaViaTime && !qso.via.isEmpty() &&
                         mResolver.isValidCall(qso.via, mToday);
    setAreaAndCountry(viaPath ? QByteArrayView(qso.via) : QByteArrayView(qso.call), viaPath);
    try {
        mTable.SetAsNumber(field(qsofield::DATETIMEQSO),
                           encodeQsoDateTime(qso.rawDate, qso.timeOn));
    } catch (...) {
        mTable.Cancel();
        throw;
    }
    // Kept in file order while reading; finishReading() puts every card where ordered insertion
    // would have put it.
    mTable.Post(0);
}

void QsoCardBuilder::AppendQsoToCard(const AdifQso& qso)
{
    mTable.Edit();
    // Every per-QSO field gets a line, in one call: most of them are empty for a QSO.
    std::array<QByteArrayView, qsofield::Count> lines = qso.fields;
    const QByteArray* items[] = {&qso.date, &qso.timeOn,  &qso.timeOff, &qso.freq,
                                 &qso.mode, &qso.rstRcvd, &qso.rstSent, &qso.iota};
    for (int i = 0; i < 8; ++i)
        lines[std::size_t(qsofield::QSO_DATE + i)] = *items[i];
    mTable.AppendLines(&mFields[qsofield::QSO_DATE], &lines[qsofield::QSO_DATE],
                       qsofield::LastFurther - qsofield::QSO_DATE + 1);
    if (!qso.via.isEmpty()) {
        mTable.SetAsString(field(qsofield::QSL_VIA), qso.via);
        if (mSortOption == kSortCountryAreaViaTime && mResolver.isValidCall(qso.via, mToday))
            setAreaAndCountry(qso.via, true);
    }
    mTable.SetAsNumber(field(qsofield::QSOCount), mTable.AsNumber(field(qsofield::QSOCount)) + 1);
    mTable.Post(0);
}

} // namespace vq
