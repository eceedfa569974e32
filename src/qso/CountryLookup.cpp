// The resolver's lookups: call analysis, exact calls and prefix patterns.
#include "qso/CountryLookup.h"

#include <QVarLengthArray>

#include <algorithm>

namespace vq {
namespace {

// Calls longer than this many bytes are rejected by analyze before they are split.
constexpr qsizetype kMaxCallLength = 15;
// A call of one character is accepted only if it is one of these letters. For calls that begin
// with one of them, buildPrefixText starts its digit search at index 1 instead of index 2.
constexpr QByteArrayView kOneLetterCalls = "BFGIKMNRUW";
// Parts after the first that analyze discards outright, without looking them up as a call or
// country; they are compared by exact text.
const QByteArrayView kDroppedDesignators[] = {"R", "P", "M", "A", "B", "BCN", "LH", "ANT", "QRP"};
// Shapes a home call must fit when checkShape is set. '$' needs a digit and any other character
// needs an uppercase letter, position by position, at equal length: "DL1ABC" fits "**$***".
const QByteArrayView kCallShapes[] = {"*$**",  "*$***",  "**$*", "**$**", "**$***", "$*$*",
                                      "$*$**", "$*$***", "*$$*", "*$$**", "$**$**"};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// An empty part, as from "//" or a trailing "/", fails here, and that makes analyze reject the
// whole call.
bool isCallPart(QByteArrayView part)
{
    if (part.isEmpty())
        return false;
    for (char c : part)
        if (!isDigit(c) && !(c >= 'A' && c <= 'Z'))
            return false;
    return true;
}

bool fitsShape(QByteArrayView call)
{
    for (QByteArrayView shape : kCallShapes) {
        if (shape.size() != call.size())
            continue;
        bool fits = true;
        for (qsizetype i = 0; i < call.size() && fits; ++i)
            fits = shape[i] == '$' ? isDigit(call[i]) : (call[i] >= 'A' && call[i] <= 'Z');
        if (fits)
            return true;
    }
    return false;
}

// The first byte is read unsigned so bytes above 127 order after ASCII; an empty key gives -1,
// which matches no byte.
int firstChar(const QByteArray& key)
{
    return key.isEmpty() ? -1 : static_cast<unsigned char>(key.front());
}

// The entry a bisection on the first character reaches, as the lookup examines the block
// outwards from it; -1 when no entry begins with `c`.
int reachedEntry(const std::vector<QByteArray>& keys, int c)
{
    // The bisection stops at any entry with the wanted first character, not at the first one;
    // findPrefix ranks candidates by their distance from this entry.
    int lo = 0;
    int hi = int(keys.size()) - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int fc = firstChar(keys[std::size_t(mid)]);
        if (fc < c)
            lo = mid + 1;
        else if (fc > c)
            hi = mid - 1;
        else
            return mid;
    }
    return -1;
}

} // namespace

// The prefix is the call up to the first digit found from index 1 (one-letter start), 3 ("3DA") or
// 2, followed by that digit run, or by `digit` alone when one is given. "DL1ABC" gives "DL1", or
// "DL5" with digit '5', and "W1AW" gives "W1". Without such a digit, a one-character call, "3DA"
// or the first two characters get the given digit or '0'. An empty call, or one character not in
// the one-letter list, leaves the prefix empty.
PrefixText buildPrefixText(QByteArrayView call, char digit)
{
    PrefixText built;
    built.mDigitGiven = digit != 0;
    const char shownDigit = digit ? digit : '0';
    auto set = [&built](QByteArrayView head, QByteArrayView tail) {
        // The head is capped at 32 bytes and the tail at the space left, so the copies never run
        // past the 40 bytes of mText.
        head = head.first(std::min<qsizetype>(head.size(), sizeof built.mText - 8));
        tail = tail.first(std::min<qsizetype>(tail.size(), sizeof built.mText - head.size()));
        std::copy(head.begin(), head.end(), built.mText);
        std::copy(tail.begin(), tail.end(), built.mText + head.size());
        built.mLength = head.size() + tail.size();
    };
    const bool oneLetterStart = !call.isEmpty() && kOneLetterCalls.contains(call.front());
    const bool threeDa = call.startsWith("3DA");
    const qsizetype start = oneLetterStart ? 1 : (threeDa ? 3 : 2); // 0-based
    qsizetype run = start;
    while (run < call.size() && !isDigit(call[run]))
        ++run;
    if (run < call.size()) {
        qsizetype runEnd = run;
        while (runEnd < call.size() && isDigit(call[runEnd]))
            ++runEnd;
        set(call.first(run), digit ? QByteArrayView(&digit, 1) : call.sliced(run, runEnd - run));
    } else if (call.size() == 1 && oneLetterStart) {
        set(call, QByteArrayView(&shownDigit, 1));
    } else if (threeDa) {
        set("3DA", QByteArrayView(&shownDigit, 1));
    } else if (call.size() >= 2) {
        set(call.first(2), QByteArrayView(&shownDigit, 1));
    }
    return built;
}

// The call is split at '/' or space into at most three parts, which are checked from last to
// first. Later parts are dropped when they are a single digit (recorded), a listed designator,
// "AM" or "MM" (which also clear validForDxcc), or a text with no prefix match. The first part is
// never dropped, so one to three parts remain. If several parts are single digits, the one nearest
// the front wins because it is recorded last.
CallParts CountryLookup::analyze(QByteArrayView call, int date, bool checkShape) const
{
    CallParts result;
    if (call.isEmpty() || call.size() > kMaxCallLength)
        return result;
    if (call.size() == 1 && !kOneLetterCalls.contains(call.front()))
        return result;
    QVarLengthArray<QByteArrayView, 4> parts;
    qsizetype begin = 0;
    for (qsizetype i = 0; i <= call.size(); ++i) {
        if (i == call.size() || call[i] == '/' || call[i] == ' ') {
            // Reaching a further separator with three parts already stored means a fourth part, so
            // the call is invalid.
            if (parts.size() == 3)
                return result;
            parts.append(call.sliced(begin, i - begin));
            begin = i + 1;
        }
    }
    bool keep[3] = {true, true, true};
    for (qsizetype i = parts.size() - 1; i >= 0; --i) {
        const QByteArrayView part = parts[i];
        if (!isCallPart(part))
            return result;
        if (i == 0)
            continue;
        if (part.size() == 1 && isDigit(part.front())) {
            result.digit = part.front();
            keep[i] = false;
        } else if (std::find(std::begin(kDroppedDesignators), std::end(kDroppedDesignators),
                             part) != std::end(kDroppedDesignators)) {
            keep[i] = false;
        } else if (part == "AM" || part == "MM") {
            keep[i] = false;
            result.validForDxcc = false;
        } else if (findPrefix(part, date).country < 0) {
            keep[i] = false;
        }
    }
    QVarLengthArray<QByteArrayView, 3> left;
    for (qsizetype i = 0; i < parts.size(); ++i)
        if (keep[i])
            left.append(parts[i]);
    if (left.size() == 1) {
        result.homeCall = left[0];
    } else if (left.size() == 2) {
        // With two parts of different lengths, the longer is the station and the shorter is where
        // it operates: "DL/G4ABC" gives home "G4ABC" and flash "DL".
        if (left[0].size() != left[1].size()) {
            const bool firstLonger = left[0].size() > left[1].size();
            result.homeCall = firstLonger ? left[0] : left[1];
            result.flashCall = firstLonger ? left[1] : left[0];
        } else {
            // With equal lengths, the second part is taken as the location only when it equals its
            // country's main prefix exactly; otherwise the first part is.
            const CountryMatch second = findPrefix(left[1], date);
            const bool secondIsCountry =
                second.country >= 0 && mTables.countries[std::size_t(second.country)].MainPref ==
                                           QString::fromUtf8(left[1]);
            result.homeCall = secondIsCountry ? left[0] : left[1];
            result.flashCall = secondIsCountry ? left[1] : left[0];
        }
    } else {
        // Three parts that are all calls or countries: the longest is the station, and the
        // designator written last says where it operates.
        const auto longest =
            std::max_element(left.begin(), left.end(), [](QByteArrayView a, QByteArrayView b) {
                return a.size() < b.size();
            });
        result.homeCall = *longest;
        // If the longest part is last, the middle part is the location; otherwise the last part
        // is.
        result.flashCall = longest == left.end() - 1 ? left[1] : left[2];
    }
    // Without checkShape every split that got this far counts as valid.
    result.valid = !checkShape || fitsShape(result.homeCall);
    return result;
}

CountryMatch CountryLookup::matchOf(const TPrefix_Record& entry, bool district) const
{
    CountryMatch match;
    match.country = int(entry.CountryIndex);
    match.waz = entry.WAZ;
    match.itu = entry.ITU;
    match.district = district;
    return match;
}

// The exact-call table is searched by hash for one index of the call, and the entries around it
// with the same key are walked. Entries whose dates cover `date` win over undated ones.
CountryMatch CountryLookup::findExact(QByteArrayView call, int date) const
{
    const auto& keys = mTables.exactKeys;
    const auto& entries = mTables.exactCalls;
    const std::string_view text(call.data(), std::size_t(call.size()));
    // A negative answer from the filter ends the search before the hash lookup.
    if (!mTables.exactFilter.mayContain(text))
        return {};
    const auto found = mTables.exactHits.find(text);
    const int hit = found == mTables.exactHits.end() ? -1 : found->second;
    if (hit < 0)
        return {};
    // Entries for one call lie next to each other around `hit`, so each walk stops at the first
    // different key or at the table's end.
    auto sameCall = [&](int i) {
        return i >= 0 && i < int(keys.size()) && keys[std::size_t(i)] == call;
    };
    // In the first pass, open=false rejects undated entries. The order is the hit, then backwards,
    // then forwards.
    if (dateInRange(entries[std::size_t(hit)], date, false))
        return matchOf(entries[std::size_t(hit)], false);
    for (int i = hit - 1; sameCall(i); --i)
        if (dateInRange(entries[std::size_t(i)], date, false))
            return matchOf(entries[std::size_t(i)], false);
    for (int i = hit + 1; sameCall(i); ++i)
        if (dateInRange(entries[std::size_t(i)], date, false))
            return matchOf(entries[std::size_t(i)], false);
    // No entry dated for this day: an entry without dates applies.
    for (int i = hit; sameCall(i); --i)
        if (dateInRange(entries[std::size_t(i)], date, true))
            return matchOf(entries[std::size_t(i)], false);
    for (int i = hit + 1; sameCall(i); ++i)
        if (dateInRange(entries[std::size_t(i)], date, true))
            return matchOf(entries[std::size_t(i)], false);
    return {};
}

// Candidates are plain prefixes that equal a beginning of the text, plus patterns that match it.
// They are ordered as the block for the first byte is examined, and then picked by date, exact
// length, district flag and longest prefix.
CountryMatch CountryLookup::findPrefix(QByteArrayView text, int date) const
{
    const auto& keys = mTables.prefixKeys;
    const auto& entries = mTables.prefixes;
    if (text.isEmpty() || keys.empty())
        return {};
    const int c = static_cast<unsigned char>(text.front());
    const int reached = reachedEntry(keys, c);
    if (reached < 0)
        return {};
    const auto byFirst = [](const QByteArray& key, int ch) { return firstChar(key) < ch; };
    const int blockStart =
        int(std::lower_bound(keys.begin(), keys.end(), c, byFirst) - keys.begin());

    // The entries that can match: plain prefixes equal to a beginning of the text, and the
    // patterns of the block. They are then taken in the order the block is examined: from the
    // reached entry back to the block's start, then forward from the entry after it.
    QVarLengthArray<int, 32> candidates;
    // Each length from 1 up to the longest plain prefix is tried. For "DL1ABC" these are "D", "DL"
    // and "DL1", up to that limit; all entries stored under a beginning are added.
    for (qsizetype k = 1; k <= std::min(text.size(), mTables.longestPlainPrefix); ++k) {
        const std::string_view beginning(text.data(), std::size_t(k));
        if (!mTables.plainPrefixFilter.mayContain(beginning))
            continue;
        const auto plain = mTables.plainPrefixesByText.find(beginning);
        if (plain != mTables.plainPrefixesByText.end())
            candidates.append(plain->second.data(), qsizetype(plain->second.size()));
    }
    QString wide;
    const auto tryPattern = [&](int index) {
        const int mask = mTables.maskOfPrefix[std::size_t(index)];
        const auto& lead = mTables.patternLeads[std::size_t(mask)];
        // Checking each lead character set against the text's byte lets most patterns fail before
        // the costlier full match. A pattern whose leads are longer than the text cannot match it.
        if (qsizetype(lead.size()) > text.size())
            return;
        for (std::size_t k = 0; k < lead.size(); ++k)
            if (!lead[k].test(static_cast<unsigned char>(text[qsizetype(k)])))
                return;
        // The text is converted to a QString once, and only for the first pattern that passes its
        // leads.
        if (wide.isEmpty())
            wide = QString::fromUtf8(text);
        if (mTables.masks[std::size_t(mask)].match(wide, {}, kScanPrefix) > 0)
            candidates.append(index);
    };
    // The bucket key uses the first, third and fourth bytes, so only texts of four or more bytes
    // can use it. Patterns kept by first character alone are tried for every text.
    if (text.size() >= 4) {
        const auto bucket = mTables.patternsByChars.find(
            patternBucket(std::uint8_t(c), static_cast<unsigned char>(text[2]),
                          static_cast<unsigned char>(text[3])));
        if (bucket != mTables.patternsByChars.end())
            for (int index : bucket->second)
                tryPattern(index);
    }
    for (int index : mTables.otherPatternsByFirstChar[std::size_t(c)])
        tryPattern(index);
    // With blockStart 10 and reached 14, index 14 ranks 0, 12 ranks 2 and 10 ranks 4. Then 15
    // ranks 5 and 17 ranks 7, so everything from the reached entry back to the block start comes
    // first.
    const auto rank = [&](int index) {
        return index <= reached ? reached - index : (reached - blockStart) + (index - reached);
    };
    std::sort(candidates.begin(), candidates.end(),
              [&](int a, int b) { return rank(a) < rank(b); });

    const TPrefix_Record* best = nullptr;
    for (int index : candidates) {
        const TPrefix_Record& entry = entries[std::size_t(index)];
        // An entry dated for other days does not apply; one without dates always does.
        if (!dateInRange(entry, date, true))
            continue;
        // An exact-length entry applies only when its length equals the whole text. Otherwise it
        // is skipped and later candidates are still tried.
        if (entry.ExactLength) {
            if (entry.LengthPrefix == text.size())
                return matchOf(entry, false);
            continue;
        }
        // A district entry returns at once, even if a longer prefix follows in rank order.
        if (entry.IsDistrictPref)
            return matchOf(entry, true);
        // The strict comparison keeps the earliest entry in rank order among equal lengths.
        if (!best || entry.LengthPrefix > best->LengthPrefix)
            best = &entry;
    }
    return best ? matchOf(*best, false) : CountryMatch{};
}

// An exact match on the full call text wins. Failing that, a call marked "AM" or "MM" gets no
// country, and any other searches the location part, or the home call when there is none.
CountryMatch CountryLookup::findCountry(QByteArrayView call, const CallParts& parts, int date) const
{
    const CountryMatch exact = findExact(call, date);
    if (exact.country >= 0)
        return exact;
    if (!parts.validForDxcc)
        return {};
    const QByteArrayView base = parts.flashCall.isEmpty() ? parts.homeCall : parts.flashCall;
    // With a digit written after "/", the built prefix (for example "DL5") is searched; otherwise
    // the whole base call is, whose beginnings the plain-prefix search tries.
    return findPrefix(buildPrefixText(base, parts.digit).searchText(base), date);
}

} // namespace vq
