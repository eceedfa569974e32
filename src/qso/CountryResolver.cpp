// The call-sign resolver: call analysis, prefix building and the country lookups.
#include "qso/CountryResolver.h"

#include "qso/CountryLookup.h"
#include "qso/CountryTables.h"

#include <algorithm>

namespace vq {

// Zero means a date is absent. With both dates the range is inclusive (Begin 100, End 200 accepts
// 100 through 200). Begin alone means on or after, and End alone means on or before. With neither,
// `open` decides, so each caller chooses whether undated entries apply.
bool dateInRange(const TPrefix_Record& entry, int date, bool open)
{
    if (entry.BeginDate && entry.EndDate)
        return entry.BeginDate <= date && date <= entry.EndDate;
    if (entry.BeginDate)
        return date >= entry.BeginDate;
    if (entry.EndDate)
        return date <= entry.EndDate;
    return open;
}

CountryResolver::CountryResolver()
    : d(std::make_unique<Tables>())
{}

CountryResolver::~CountryResolver() = default;

void CountryResolver::ClearCountryData()
{
    // Each method builds its CountryLookup per call because the lookup holds a reference to the
    // tables, and that reference would dangle after this replacement.
    d = std::make_unique<Tables>();
}

int CountryResolver::damagedLineCount() const
{
    return d->damagedLines;
}

const std::vector<TCountryData>& CountryResolver::countries() const
{
    return d->countries;
}

const std::vector<TPrefix_Record>& CountryResolver::prefixes() const
{
    return d->prefixes;
}

const std::vector<TPrefix_Record>& CountryResolver::exactCalls() const
{
    return d->exactCalls;
}

const std::vector<TState_Record>& CountryResolver::states() const
{
    return d->states;
}

namespace {

QString fromBytes(QByteArrayView bytes)
{
    return QString::fromUtf8(bytes);
}

} // namespace

TCallData CountryResolver::AnalyzeCall(const QString& call, int date, bool checkShape) const
{
    // analyze returns views into `bytes`, so they are turned into QStrings below while `bytes` is
    // still alive.
    const QByteArray bytes = call.toUtf8();
    const CallParts parts = CountryLookup(*d).analyze(bytes, date, checkShape);
    TCallData result;
    result.Valid = parts.valid;
    result.ValidForDXCC = parts.validForDxcc;
    result.HomeCall = fromBytes(parts.homeCall);
    result.FlashCall = fromBytes(parts.flashCall);
    // A call without a digit part gives a zero character here.
    result.DigitAfterFlash = QLatin1Char(parts.digit);
    return result;
}

CountryResolver::BuiltPrefix CountryResolver::BuildPrefix(const QString& call, QChar digit)
{
    const QByteArray bytes = call.toUtf8();
    // A null QChar, or one with no Latin-1 form, becomes 0, which buildPrefixText treats as no
    // digit given.
    const PrefixText built = buildPrefixText(bytes, digit.toLatin1());
    return {fromBytes(built.prefix()), fromBytes(built.searchText(bytes))};
}

namespace {

// The country row is copied, and its WAZ and ITU are replaced only by the entry's nonzero zones.
// The result is marked as a district prefix if either the row or the match says so. A match
// without a country gives a default TCountryData.
TCountryData resultOf(const CountryResolver::Tables& tables, const CountryMatch& match)
{
    if (match.country < 0)
        return {};
    TCountryData result = tables.countries[std::size_t(match.country)];
    if (match.waz)
        result.WAZ = match.waz;
    if (match.itu)
        result.ITU = match.itu;
    result.IsDistrictPref = result.IsDistrictPref || match.district;
    return result;
}

} // namespace

TCountryData CountryResolver::FindExactCall(const QString& call, int date) const
{
    return resultOf(*d, CountryLookup(*d).findExact(call.toUtf8(), date));
}

TCountryData CountryResolver::FindPrefix(const QString& text, int date) const
{
    return resultOf(*d, CountryLookup(*d).findPrefix(text.toUtf8(), date));
}

TCountryData CountryResolver::FindCountry(const QString& call, int date) const
{
    const QByteArray bytes = call.toUtf8();
    CountryLookup lookup(*d);
    const CallParts parts = lookup.analyze(bytes, date, false);
    if (!parts.valid)
        return {};
    const CountryMatch match = lookup.findCountry(bytes, parts, date);
    const QByteArrayView base = parts.flashCall.isEmpty() ? parts.homeCall : parts.flashCall;
    // Prefix and HomeCall are filled in even when no country matched.
    TCountryData result = resultOf(*d, match);
    result.Prefix = fromBytes(buildPrefixText(base, parts.digit).prefix());
    result.HomeCall = fromBytes(parts.homeCall);
    return result;
}

int CountryResolver::findCountryIndex(QByteArrayView call, int date, QByteArrayView* homeCall) const
{
    CountryLookup lookup(*d);
    const CallParts parts = lookup.analyze(call, date, false);
    // homeCall is set even for an invalid call. It views the caller's `call` buffer and is only
    // usable while that buffer lives.
    if (homeCall)
        *homeCall = parts.homeCall;
    return parts.valid ? lookup.findCountry(call, parts, date).country : -1;
}

bool CountryResolver::isValidCall(QByteArrayView call, int date) const
{
    return CountryLookup(*d).analyze(call, date, false).valid;
}

} // namespace vq
