// Loading of the country data files into the resolver's tables.
#include "qso/CountryTables.h"

#include "config/ZkIniFile.h"
#include "utils/CodePage.h"
#include "utils/DayNumber.h"
#include "utils/FileIo.h"
#include "utils/InputFile.h"
#include "utils/Messages.h"
#include "utils/QuotedInput.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace vq {
namespace {

// Scans the eight fields of a plain country line into the first eight targets of readCountryLine's
// list: name, WAZ and ITU zones, continent, latitude, longitude, UTC offset and main prefix.
const QString kPlainCountryMask = QStringLiteral("%s:%p%d:%p%d:%p%s:%p%f:%p%f:%p%f:%p%s");
// The district form adds four more: flag number, ADIF code, state and P150C.
const QString kDistrictCountryMask =
    QStringLiteral("%s:%p%d:%p%d:%p%s:%p%f:%p%f:%p%f:%p%s:%p%d:%p%d:%p%s:%p%s");
// An add-on value fills flag number, ADIF code and P150C, in that order.
const QString kAddonMask = QStringLiteral("%d:%d:%s");
const QString kAddonFileName = QStringLiteral("country_addon_data.dat");
// A suffix list multiplies the tokens of its line. One line may add at most this many entries
// per character of its text, so that loading stays linear in the size of the file; real lists
// stay far below it.
constexpr qsizetype kMaxEntriesPerLineChar = 8;

// Day number of a YYYYMMDD text, 0 when it is missing or not a valid date.
std::int32_t dayNumber(const QString& text)
{
    // A missing date and an unparsable date both give 0, which the prefix entries treat as an open
    // end of their range.
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("yyyyMMdd"));
    return date.isValid() ? std::int32_t(dayNumberOf(date)) : 0;
}

// Length of a pattern with its first group in braces counted as one character.
std::int32_t patternLength(const QString& pref)
{
    // Only the first brace group counts as one character. "K{AB}1" has size 6, open 1 and close 4,
    // so its length is 6 - 3 = 3. Without a closing brace the plain size is used.
    const qsizetype open = pref.indexOf(QLatin1Char('{'));
    const qsizetype close = open < 0 ? -1 : pref.indexOf(QLatin1Char('}'), open);
    return std::int32_t(close < 0 ? pref.size() : pref.size() - (close - open));
}

// Removes "<open>n<close>" from the token and returns n (0 when absent).
std::uint16_t takeOverride(QString& token, QChar open, QChar close)
{
    // "K(5)[8]" with '[' and ']' yields 8 and leaves "K(5)". With no closing mark after the
    // opening one, nothing is removed. A non-numeric value is still removed and yields 0.
    const qsizetype begin = token.indexOf(open);
    const qsizetype end = begin < 0 ? -1 : token.indexOf(close, begin);
    if (end < 0)
        return 0;
    const std::uint16_t value = token.mid(begin + 1, end - begin - 1).toUShort();
    token.remove(begin, end - begin + 1);
    return value;
}

// An entry is identified by its text together with its date range, so one prefix may have several
// entries for different periods.
struct PrefixKey
{
    QString pref;
    std::int32_t begin;
    std::int32_t end;
    bool operator==(const PrefixKey&) const = default;
};

size_t qHash(const PrefixKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.pref, key.begin, key.end);
}

// One file being loaded into the tables.
class CountryFileReader
{
public:
    // Indexes what earlier files already put into the tables, so that this file can re-map their
    // entries, replace their countries and skip their states.
    CountryFileReader(CountryResolver::Tables& tables, const QString& fileName, int flags)
        : mTables(tables)
        , mFileName(fileName)
        , mFlags(flags)
        , mDistrict(flags & kCountryFileDistrict)
    {
        indexTable(mTables.prefixes, mPrefixIndex);
        indexTable(mTables.exactCalls, mExactIndex);
        // Walking backwards lets each earlier index overwrite a later one, which leaves the first
        // country of each name.
        for (std::size_t i = mTables.countries.size(); i-- > 0;)
            mCountryByName.insert(mTables.countries[i].Country, int(i));
        for (const TState_Record& state : mTables.states)
            mStates.insert(state.CountryState);
    }

    void readLine(const QString& line);

private:
    static void indexTable(const std::vector<TPrefix_Record>& table, QHash<PrefixKey, int>& index)
    {
        for (std::size_t i = 0; i < table.size(); ++i)
            index.insert({table[i].Pref, table[i].BeginDate, table[i].EndDate}, int(i));
    }

    void readCountryLine(const QString& line);
    void readAddon(TCountryData& country);
    void acceptCountry(TCountryData& country);
    void readPrefixLine(const QString& line);
    void addToken(const QString& token);
    void AddPrefixEntry(QString token, std::vector<TPrefix_Record>& table,
                        QHash<PrefixKey, int>& index);
    void reportLine(const QString& line);

    CountryResolver::Tables& mTables;
    QString mFileName;
    int mFlags;
    bool mDistrict;
    int mCountry = -1; // the country the prefix lines belong to; -1 while it was rejected
    QHash<PrefixKey, int> mPrefixIndex;
    QHash<PrefixKey, int> mExactIndex;
    QHash<QString, int> mCountryByName; // the first country of each name
    QSet<QString> mStates;
    std::unique_ptr<TZkIniFile> mAddon; // never saved
};

void CountryFileReader::readLine(const QString& line)
{
    // An upper-case first character starts a country header. A space or tab starts a prefix line
    // of the current country, which is dropped while that country is rejected. Any other line is
    // ignored.
    if (line.isEmpty())
        return;
    const QChar first = line.front();
    if (first >= QLatin1Char('A') && first <= QLatin1Char('Z'))
        readCountryLine(line);
    else if ((first == QLatin1Char(' ') || first == QLatin1Char('\t')) && mCountry >= 0)
        readPrefixLine(line);
}

void CountryFileReader::reportLine(const QString& line)
{
    // Each damaged line is counted and reported on its own.
    ++mTables.damagedLines;
    MSG(QStringLiteral("Error convert data from ") + mFileName + QStringLiteral("\r\n") +
            quotedInput(line),
        kCaptionError, kMbIconError);
}

void CountryFileReader::readCountryLine(const QString& line)
{
    // Reset first, so that a header which is skipped or rejected does not hand its prefix lines to
    // the previous country.
    mCountry = -1;
    QString text = line;
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    text = text.trimmed();
    TCountryData country;
    qint32 flag = 0;
    qint32 adif = 0;
    std::array<ScanValue, 12> values = {&country.Country,
                                        &country.WAZ,
                                        &country.ITU,
                                        &country.Continent,
                                        &country.Lat,
                                        &country.Lon,
                                        &country.UTC,
                                        &country.MainPref,
                                        &flag,
                                        &adif,
                                        &country.State,
                                        &country.P150C};
    const CompiledMask mask(mDistrict ? kDistrictCountryMask : kPlainCountryMask);
    if (mask.match(text, values, mDistrict ? kScanPartial : 0) == 0)
        reportLine(line);
    // A main prefix starting with '*' is not taken. mCountry stays -1, so the lines that follow it
    // are dropped.
    if (country.MainPref.startsWith(QLatin1Char('*')))
        return;
    country.MainPref = country.MainPref.toUpper();
    if (mDistrict) {
        country.FlagNumer = flag;
        country.ADIFCode = adif;
        country.IsDistrictPref = true;
        // The district file may leave P150C empty. It then defaults to the main prefix, with UA9
        // mapped to UA.
        if (country.P150C.isEmpty())
            country.P150C =
                country.MainPref == QLatin1String("UA9") ? QStringLiteral("UA") : country.MainPref;
    } else {
        // A plain line carries no state, and its P150C can only come from the add-on file.
        country.State.clear();
        country.P150C.clear();
        // The plain file gives longitudes with the opposite sign; TCountryData keeps them east
        // positive.
        country.Lon = -country.Lon;
        readAddon(country);
        // An empty add-on P150C means the main prefix, and the value "Nope" means none at all.
        if (country.P150C.isEmpty())
            country.P150C = country.MainPref;
        else if (country.P150C == QLatin1String("Nope"))
            country.P150C.clear();
    }
    // A country without a main prefix is not accepted, so its prefix lines are dropped too.
    if (!country.MainPref.isEmpty())
        acceptCountry(country);
}

// The add-on file beside the country file: an ini file without sections, read once per file.
void CountryFileReader::readAddon(TCountryData& country)
{
    // Loaded for the first plain country of this file and kept for the rest of it. It is looked
    // for in the country file's folder.
    if (!mAddon) {
        mAddon = std::make_unique<TZkIniFile>();
        mAddon->LoadFromBytes(ReadFileToBytes(QFileInfo(mFileName).dir().filePath(kAddonFileName)));
    }
    // Keys are main prefixes in the unnamed section. An empty value leaves the country as it is.
    const QString value = mAddon->ReadString(QString(), country.MainPref);
    if (value.isEmpty())
        return;
    std::array<ScanValue, 3> values = {&country.FlagNumer, &country.ADIFCode, &country.P150C};
    // A value that does not scan is counted and reported, and the country is still accepted.
    if (CompiledMask(kAddonMask).match(value, values) == 0) {
        ++mTables.damagedLines;
        MSG(QStringLiteral("Error convert data from country_addon_data.dat!\r\n") +
                quotedInput(value),
            kCaptionError, kMbIconError);
    }
}
void CountryFileReader::acceptCountry(TCountryData& country)
{
    auto& countries = mTables.countries;
    mCountry = -1;
    // Only an override file replaces a country. The first earlier country of the same name is
    // overwritten in place and keeps its index, so prefix entries that already point at it follow
    // the new data.
    if (mFlags & kCountryFileOverrides)
        mCountry = mCountryByName.value(country.Country, -1);
    if (mCountry >= 0) {
        countries[std::size_t(mCountry)] = country;
    } else {
        // Otherwise the country is appended, and a repeated name keeps pointing at its first
        // country.
        mCountry = int(countries.size());
        countries.push_back(country);
        if (!mCountryByName.contains(country.Country))
            mCountryByName.insert(country.Country, mCountry);
    }
    if (country.State.isEmpty())
        return;
    // Each main-prefix and state pair is recorded once, with the first country that brought it.
    const QString key = country.MainPref + QLatin1Char('#') + country.State;
    if (!mStates.contains(key)) {
        mStates.insert(key);
        mTables.states.push_back({key, std::uint32_t(mCountry)});
    }
}

void CountryFileReader::readPrefixLine(const QString& line)
{
    QString text = line;
    // All whitespace in the line is dropped, then its last character, which ends each prefix line.
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('\t'));
    text.chop(1);
    QStringList tokens = text.split(QLatin1Char(','));
    // A first token such as "+A+B" is a suffix list. "+A+B,K1,=W1X" becomes K1A, K1B and =W1X,
    // because exact calls take no suffix.
    if (!tokens.isEmpty() && tokens.front().startsWith(QLatin1Char('+'))) {
        const QStringList suffixes = tokens.takeFirst().mid(1).split(QLatin1Char('+'));
        const qsizetype plain = std::count_if(tokens.begin(), tokens.end(), [](const QString& t) {
            return !t.startsWith(QLatin1Char('='));
        });
        // Bounds the expansion: a 20-character line may produce at most 160 entries. A larger
        // product rejects the whole line.
        if (plain * suffixes.size() > kMaxEntriesPerLineChar * line.size()) {
            reportLine(line);
            return;
        }
        QStringList expanded;
        for (const QString& token : tokens) {
            if (token.startsWith(QLatin1Char('='))) {
                expanded << token;
                continue;
            }
            for (const QString& suffix : suffixes)
                expanded << token + suffix;
        }
        tokens = expanded;
    }
    for (const QString& token : tokens)
        addToken(token);
}

void CountryFileReader::addToken(const QString& token)
{
    // A leading '=' sends the rest to the exact-call table. Plain KG4 is replaced by the pattern
    // KG4** carrying the exact-length mark.
    if (token.startsWith(QLatin1Char('=')))
        AddPrefixEntry(token.mid(1), mTables.exactCalls, mExactIndex);
    else if (token == QLatin1String("KG4"))
        AddPrefixEntry(QStringLiteral("KG4**!"), mTables.prefixes, mPrefixIndex);
    else
        AddPrefixEntry(token, mTables.prefixes, mPrefixIndex);
}

void CountryFileReader::AddPrefixEntry(QString token, std::vector<TPrefix_Record>& table,
                                       QHash<PrefixKey, int>& index)
{
    TPrefix_Record entry;
    token = token.trimmed();
    // The marks come off in this order: '!' at the end, the date range in angle brackets, the ITU
    // zone in brackets, then the WAZ zone in parentheses. What remains is the prefix text.
    if (token.endsWith(QLatin1Char('!'))) {
        token.chop(1);
        entry.ExactLength = true;
    }
    const qsizetype open = token.indexOf(QLatin1Char('<'));
    if (open >= 0) {
        const qsizetype close = token.indexOf(QLatin1Char('>'), open);
        // An unclosed '<' is counted and reported, and everything from it onward is cut off.
        if (close < 0) {
            ++mTables.damagedLines;
            MSG(QStringLiteral("Error in ") + quotedInput(token) + QStringLiteral("\r\n"),
                QStringLiteral("Error prefix date"), kMbOk);
            token.truncate(open);
        } else {
            // The range is begin-end in YYYYMMDD. An empty side, or a missing '-' for the end,
            // stays 0.
            const QStringList range = token.mid(open + 1, close - open - 1).split(QLatin1Char('-'));
            entry.BeginDate = dayNumber(range.value(0));
            entry.EndDate = dayNumber(range.value(1));
            token.remove(open, close - open + 1);
        }
    }
    entry.ITU = takeOverride(token, QLatin1Char('['), QLatin1Char(']'));
    entry.WAZ = takeOverride(token, QLatin1Char('('), QLatin1Char(')'));
    entry.Pref = token;
    entry.LengthPrefix = patternLength(token);
    // Entries belong to the country of the last accepted header.
    entry.CountryIndex = std::uint32_t(mCountry);
    entry.IsDistrictPref = mDistrict;
    // A later entry with the same text and dates re-maps the earlier one.
    const PrefixKey key{entry.Pref, entry.BeginDate, entry.EndDate};
    // An existing key, from this file or an earlier one, has its entry overwritten at the same
    // index.
    const auto it = index.constFind(key);
    if (it != index.constEnd()) {
        table[std::size_t(*it)] = entry;
        return;
    }
    index.insert(key, int(table.size()));
    table.push_back(entry);
}

} // namespace

bool CountryResolver::LoadCountryFile(const QString& fileName, int flags, QString* errorString)
{
    QFile file(fileName);
    QByteArray text;
    QString reason;
    // A read that fails halfway must not pass for a complete (shorter) file.
    if (openInputFile(file, &reason)) {
        text = file.readAll();
        reason = file.error() == QFileDevice::NoError ? QString() : file.errorString();
    }
    // Nothing is loaded on failure. The error text is the file name, a colon and the reason.
    if (!reason.isEmpty()) {
        if (errorString)
            *errorString = fileName + QStringLiteral(": ") + reason;
        return false;
    }
    loadCountryText(text, fileName, flags);
    return true;
}

void CountryResolver::loadCountryText(QByteArrayView text, const QString& fileName, int flags)
{
    CountryFileReader reader(*d, fileName, flags);
    qsizetype start = 0;
    while (start < text.size()) {
        // Lines end at '\n', optionally preceded by '\r'. A last line without '\n' is still read.
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        QByteArrayView line = text.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        // Each line is decoded through fromCodePage before it is parsed.
        reader.readLine(fromCodePage(line));
        start = end + 1;
    }
    const auto byPref = [](const TPrefix_Record& a, const TPrefix_Record& b) {
        return a.Pref < b.Pref;
    };
    // Stable sorting keeps entries with equal text, such as one prefix with several date ranges,
    // in the order they were added. The rebuild relies on equal texts being neighbours and on
    // sorted keys for its bisections.
    std::stable_sort(d->prefixes.begin(), d->prefixes.end(), byPref);
    std::stable_sort(d->exactCalls.begin(), d->exactCalls.end(), byPref);
    std::stable_sort(d->states.begin(), d->states.end(),
                     [](const TState_Record& a, const TState_Record& b) {
                         return a.CountryState < b.CountryState;
                     });
    // Every derived index is rebuilt after each file, because the sort moved the entries.
    d->rebuildIndexes();
}

std::uint32_t patternBucket(unsigned char first, unsigned char third, unsigned char fourth)
{
    // Packs three bytes into one key: 'K', '1' and 'A' give 0x4B3141.
    return std::uint32_t(first) << 16 | std::uint32_t(third) << 8 | fourth;
}

namespace {

// The entry a bisection over the sorted exact calls reaches for `call`, -1 when none equals it.
int bisectExactCall(const std::vector<QByteArray>& keys, QByteArrayView call)
{
    int lo = 0;
    int hi = int(keys.size()) - 1;
    while (lo <= hi) {
        // With repeated keys, the result is whichever equal entry the halving meets first, which
        // need not be the first of them.
        const int mid = (lo + hi) / 2;
        const int r = QByteArrayView(keys[std::size_t(mid)]).compare(call);
        if (r < 0)
            lo = mid + 1;
        else if (r > 0)
            hi = mid - 1;
        else
            return mid;
    }
    return -1;
}

// The plain prefixes equal to `text`, as a search from the block of its first character finds
// them in the sorted keys.
std::vector<int> plainPrefixesEqualTo(const std::vector<QByteArray>& keys,
                                      const std::vector<int>& maskOfPrefix, QByteArrayView text)
{
    std::vector<int> found;
    if (text.isEmpty())
        return found;
    // Keys are ordered by first byte with empty keys first (as -1). The first lower_bound finds
    // the block of the text's first character, and the second narrows the search from there.
    const int c = static_cast<unsigned char>(text.front());
    const auto byFirst = [](const QByteArray& key, int ch) {
        return (key.isEmpty() ? -1 : static_cast<unsigned char>(key.front())) < ch;
    };
    const auto blockStart = std::lower_bound(keys.begin(), keys.end(), c, byFirst);
    auto it =
        std::lower_bound(blockStart, keys.end(), text, [](const QByteArray& key, QByteArrayView h) {
            return QByteArrayView(key).compare(h) < 0;
        });
    // Equal keys are neighbours. Only those without a compiled mask, the plain prefixes, are
    // collected.
    for (; it != keys.end() && *it == text; ++it) {
        const int index = int(it - keys.begin());
        if (maskOfPrefix[std::size_t(index)] < 0)
            found.push_back(index);
    }
    return found;
}

unsigned char singleChar(const std::bitset<256>& set)
{
    // Returns the lowest member, or 0 for an empty set; the callers pass sets of one.
    for (int c = 0; c < 256; ++c)
        if (set.test(std::size_t(c)))
            return static_cast<unsigned char>(c);
    return 0;
}

// The character sets of the pattern's leading single-character items: plain characters, "?",
// "@", "$" and "{...}"; it stops at anything else ("*", "%", "\\", "[").
std::vector<std::bitset<256>> patternLead(QByteArrayView pattern)
{
    std::vector<std::bitset<256>> lead;
    for (qsizetype i = 0; i < pattern.size() && lead.size() < 8; ++i) {
        const char c = pattern[i];
        std::bitset<256> set;
        if (c == '*' || c == '%' || c == '\\' || c == '[') {
            break;
        } else if (c == '?') {
            set.set();
        } else if (c == '@' || c == '$') {
            // '@' stands for A to Z and '$' for 0 to 9.
            for (char x = c == '@' ? 'A' : '0'; x <= (c == '@' ? 'Z' : '9'); ++x)
                set.set(static_cast<unsigned char>(x));
        } else if (c == '{') {
            const qsizetype close = pattern.indexOf('}', i);
            if (close < 0)
                break;
            // A brace group is a negated set, every byte but those listed, so "{AB}" allows any
            // character except A and B. An unclosed brace ends the lead.
            set.set();
            for (qsizetype k = i + 1; k < close; ++k)
                set.reset(static_cast<unsigned char>(pattern[k]));
            i = close;
        } else {
            set.set(static_cast<unsigned char>(c));
        }
        lead.push_back(set);
    }
    return lead;
}

} // namespace

void CountryResolver::Tables::rebuildIndexes()
{
    // Everything below is derived from the sorted tables, so it is all discarded first.
    prefixKeys.clear();
    exactKeys.clear();
    maskOfPrefix.clear();
    masks.clear();
    patternLeads.clear();
    patternsByChars.clear();
    for (auto& list : otherPatternsByFirstChar)
        list.clear();
    exactHits.clear();
    plainPrefixesByText.clear();
    exactFilter.clear();
    plainPrefixFilter.clear();
    longestPlainPrefix = 0;
    for (const TPrefix_Record& entry : exactCalls)
        exactKeys.push_back(entry.Pref.toUtf8());
    static const QString kPatternChars = QStringLiteral("?@$*\\[{%");
    for (std::size_t i = 0; i < prefixes.size(); ++i) {
        const QString& pref = prefixes[i].Pref;
        // prefixKeys and maskOfPrefix run parallel to prefixes. In maskOfPrefix, -1 marks a plain
        // prefix; any other value is the index of the prefix's compiled mask.
        prefixKeys.push_back(pref.toUtf8());
        const bool plain = std::none_of(pref.begin(), pref.end(),
                                        [](QChar c) { return kPatternChars.contains(c); });
        // An empty text counts as plain, which also keeps front() below away from an empty key.
        if (plain || pref.isEmpty()) {
            maskOfPrefix.push_back(-1);
            continue;
        }
        // Compiled once here, matched for every lookup.
        maskOfPrefix.push_back(int(masks.size()));
        masks.emplace_back(pref);
        patternLeads.push_back(patternLead(prefixKeys.back()));
        const auto& lead = patternLeads.back();
        const auto first = static_cast<unsigned char>(prefixKeys.back().front());
        // Patterns whose third and fourth items are single characters are bucketed by first, third
        // and fourth byte: "K?1A*" leads with K, any, 1, A and goes to bucket ('K','1','A').
        // "KG4**" has only three lead items and goes to the list for 'K'.
        if (lead.size() >= 4 && lead[2].count() == 1 && lead[3].count() == 1)
            patternsByChars[patternBucket(first, singleChar(lead[2]), singleChar(lead[3]))]
                .push_back(int(i));
        else
            otherPatternsByFirstChar[first].push_back(int(i));
    }
    // Equal keys are neighbours; a pattern's text only ever finds no plain prefix.
    exactHits.reserve(exactKeys.size());
    for (std::size_t i = 0; i < exactKeys.size(); ++i) {
        const QByteArray& key = exactKeys[i];
        // After the sort, comparing with the previous key visits each distinct call once; each one
        // maps to its bisection result.
        if (i == 0 || key != exactKeys[i - 1]) {
            const std::string_view text(key.constData(), std::size_t(key.size()));
            exactHits.emplace(text, bisectExactCall(exactKeys, key));
            exactFilter.add(text);
        }
    }
    plainPrefixesByText.reserve(prefixKeys.size());
    for (std::size_t i = 0; i < prefixKeys.size(); ++i) {
        const QByteArray& key = prefixKeys[i];
        // Each distinct, non-empty plain prefix maps to every plain entry with its text.
        // longestPlainPrefix becomes the longest such text in bytes.
        if (maskOfPrefix[i] < 0 && !key.isEmpty() && (i == 0 || key != prefixKeys[i - 1])) {
            longestPlainPrefix = std::max(longestPlainPrefix, key.size());
            const std::string_view text(key.constData(), std::size_t(key.size()));
            plainPrefixesByText.emplace(text, plainPrefixesEqualTo(prefixKeys, maskOfPrefix, key));
            plainPrefixFilter.add(text);
        }
    }
}

} // namespace vq
