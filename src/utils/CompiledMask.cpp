// Matching a compiled mask against a text, item by item, with one backtracking point per star.
#include "utils/CompiledMask.h"

#include "utils/Messages.h"
#include "utils/QuotedInput.h"

namespace vq {

namespace {

const QString kScanErrorCaption = QStringLiteral("ScanStringZk error!");

int lowByte(QChar c)
{
    return c.unicode() & 0xFF;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// itemLength() results besides a length: no match here, and no match here nor anywhere further
// on (what the item looks for is not in the rest of the text).
constexpr qsizetype kNoMatch = -1;
constexpr qsizetype kNoMatchFromHereOn = -2;

enum class ItemResult { Matched, NoMatch, NoMatchFromHereOn, BadNumber };

template<typename T> void put(const ScanValue& slot, const T& value)
{
    if (T* const* target = std::get_if<T*>(&slot); target && *target)
        **target = value;
}

// The state of one match: positions, slots and the pending capture of the last star.
class MaskMatcher
{
public:
    MaskMatcher(const MaskProgram& program, QStringView text, std::span<const ScanValue> values,
                int flags, QChar decimalSeparator)
        : mProgram(program)
        , mText(text)
        , mValues(values)
        , mFlags(flags)
        , mSeparator(decimalSeparator)
    {}

    // The match result; -1 when a captured number could not be converted (see error()).
    int run();
    const QString& error() const { return mError; }

private:
    bool matchStar(qsizetype& item);
    qsizetype nextStarAttempt(qsizetype failedItem, ItemResult failure) const;
    ItemResult MatchMaskItem(qsizetype item);
    // Characters `item` takes at the current position, or kNoMatch / kNoMatchFromHereOn.
    qsizetype itemLength(const MaskItem& item) const;
    qsizetype numberLength(const MaskItem& item, bool withSign, bool fractional) const;
    qsizetype textLength(const MaskItem& item) const;
    qsizetype searchLength(const MaskSearchText& needle) const;
    qsizetype alternativeLength(const MaskItem& item) const;
    bool equalsAt(qsizetype start, const std::string& bytes) const;
    template<typename Allowed> qsizetype takeRun(qsizetype start, int count, Allowed allowed) const;

    bool capture(const MaskItem& item, QStringView text);
    bool convertInt(QStringView text, qint32& value);
    bool convertFloat(QStringView text, double& value);
    void storeStarCapture();

    const MaskProgram& mProgram;
    QStringView mText;
    std::span<const ScanValue> mValues;
    int mFlags;
    QChar mSeparator;

    qsizetype mPos = 0;
    qsizetype mSlot = 0;
    qsizetype mStarSlots = 0; // slot counter right after the last star
    qsizetype mBacktrackItem = -1;
    qsizetype mBacktrackPos = 0; // where the text after the last star's absorbed run begins
    qsizetype mStarStart = 0;
    qsizetype mStarSlot = -1; // slot reserved for the last star's capture, -1 when none pending
    QString mError;
};

int MaskMatcher::run()
{
    const auto& items = mProgram.items;
    qsizetype item = 0;
    while (item < qsizetype(items.size())) {
        if (items[size_t(item)].op == MaskOp::Star) {
            if (matchStar(item))
                return int(mText.size());
            continue;
        }
        if (mPos >= mText.size())
            break;
        const ItemResult result = MatchMaskItem(item);
        if (result == ItemResult::BadNumber)
            return -1;
        if (result == ItemResult::Matched) {
            ++item;
            continue;
        }
        if (mBacktrackItem < 0)
            break;
        // The star absorbs more characters and the rest of the mask is tried again.
        mPos = mBacktrackPos = nextStarAttempt(item, result);
        item = mBacktrackItem;
        mSlot = std::min(mSlot, mStarSlots);
    }
    const bool allItems = item >= qsizetype(items.size());
    const bool textDone = mPos >= mText.size();
    const bool matched = (allItems && textDone) || (allItems && (mFlags & kScanPrefix)) ||
                         (textDone && (mFlags & kScanPartial));
    if (!matched)
        return 0;
    storeStarCapture();
    return int(mPos);
}

// Handles a run of stars at `item`; returns true when they end the mask (the match is complete).
bool MaskMatcher::matchStar(qsizetype& item)
{
    storeStarCapture();
    const auto& items = mProgram.items;
    while (item < qsizetype(items.size()) && items[size_t(item)].op == MaskOp::Star)
        ++item;
    mStarStart = mPos;
    if (mFlags & kScanStarCaptures)
        mStarSlot = mSlot++;
    mStarSlots = mSlot;
    if (item == qsizetype(items.size())) {
        mBacktrackPos = mText.size(); // the star takes the rest of the text
        storeStarCapture();
        return true;
    }
    mBacktrackItem = item;
    mBacktrackPos = mPos;
    return false;
}

// Where the star's next attempt begins: one character further, or further still when the item
// after the star just failed and would fail at once, storing nothing, at the positions between.
qsizetype MaskMatcher::nextStarAttempt(qsizetype failedItem, ItemResult failure) const
{
    if (failedItem != mBacktrackItem)
        return mBacktrackPos + 1;
    if (failure == ItemResult::NoMatchFromHereOn)
        return mText.size();
    const MaskItem& first = mProgram.items[size_t(mBacktrackItem)];
    if (first.op != MaskOp::Literal)
        return mBacktrackPos + 1;
    const qsizetype next = mText.indexOf(QChar(first.ch), mBacktrackPos + 1);
    return next < 0 ? mText.size() : next;
}

void MaskMatcher::storeStarCapture()
{
    if (mStarSlot < 0)
        return;
    if (mStarSlot < qsizetype(mValues.size()))
        put(mValues[size_t(mStarSlot)],
            mText.mid(mStarStart, mBacktrackPos - mStarStart).toString());
    mStarSlot = -1;
}

// Matches one item at the current position and stores its capture.
ItemResult MaskMatcher::MatchMaskItem(qsizetype item)
{
    const MaskItem& current = mProgram.items[size_t(item)];
    const qsizetype length = itemLength(current);
    if (length == kNoMatchFromHereOn)
        return ItemResult::NoMatchFromHereOn;
    if (length < 0)
        return ItemResult::NoMatch;
    // A last item that leaves text over matches only in prefix mode; otherwise it fails so that
    // a star before it can absorb more.
    const bool lastItem = item + 1 == qsizetype(mProgram.items.size());
    if (lastItem && mPos + length < mText.size() && !(mFlags & kScanPrefix))
        return ItemResult::NoMatch;
    if (!capture(current, mText.mid(mPos, length)))
        return ItemResult::BadNumber;
    mPos += length;
    return ItemResult::Matched;
}

qsizetype MaskMatcher::itemLength(const MaskItem& item) const
{
    const QChar ch = mText[mPos];
    switch (item.op) {
    case MaskOp::Literal:
        return ch == QChar(item.ch) ? 1 : kNoMatch;
    case MaskOp::AnyChar:
    case MaskOp::ScanChar:
        return 1;
    case MaskOp::Letter:
        return ch >= u'A' && ch <= u'Z' ? 1 : kNoMatch;
    case MaskOp::Digit:
        return isAsciiDigit(ch) ? 1 : kNoMatch;
    case MaskOp::Class:
        return mProgram.sets[size_t(item.data)].test(size_t(lowByte(ch))) ? 1 : kNoMatch;
    case MaskOp::SkipPast: {
        const qsizetype target = mText.indexOf(QChar(item.ch), mPos);
        return target < 0 ? kNoMatchFromHereOn : target - mPos + 1;
    }
    case MaskOp::Int:
    case MaskOp::Long:
        return numberLength(item, true, false);
    case MaskOp::UInt:
    case MaskOp::ULong:
        return numberLength(item, false, false);
    case MaskOp::Float:
        return numberLength(item, true, true);
    case MaskOp::Text:
        return textLength(item);
    case MaskOp::Word:
        if (item.bounded)
            return takeRun(mPos, item.count, [](QChar c) { return c != u' '; });
        return takeRun(mPos, item.count, [](QChar) { return true; });
    case MaskOp::SetRun: {
        const MaskCharSet& set = mProgram.sets[size_t(item.data)];
        return takeRun(mPos, item.count, [&set](QChar c) { return set.test(size_t(lowByte(c))); });
    }
    case MaskOp::Search:
        return searchLength(mProgram.searches[size_t(item.data)]);
    case MaskOp::Alternatives:
        return alternativeLength(item);
    case MaskOp::Blanks:
        return takeRun(mPos, 0, [](QChar c) { return c == u' '; });
    case MaskOp::Skip:
        return item.count <= mText.size() - mPos ? item.count : kNoMatch;
    case MaskOp::Star:
        break;
    }
    return kNoMatch;
}

// With `count`: exactly `count` allowed characters from `start`, else kNoMatch (the end of the text
// counts as a character that is not allowed). Without: the longest run of allowed characters.
template<typename Allowed>
qsizetype MaskMatcher::takeRun(qsizetype start, int count, Allowed allowed) const
{
    const qsizetype remaining = mText.size() - start;
    if (count > 0) {
        if (count > remaining)
            return kNoMatch;
        for (qsizetype k = 0; k < count; ++k) {
            if (!allowed(mText[start + k]))
                return kNoMatch;
        }
        return count;
    }
    qsizetype k = 0;
    while (k < remaining && allowed(mText[start + k]))
        ++k;
    return k;
}

qsizetype MaskMatcher::numberLength(const MaskItem& item, bool withSign, bool fractional) const
{
    const qsizetype sign = withSign && mText[mPos] == u'-' ? 1 : 0;
    bool separatorSeen = false;
    const qsizetype digits = takeRun(mPos + sign, item.count, [&](QChar c) {
        if (isAsciiDigit(c))
            return true;
        if (!fractional || separatorSeen || c != mSeparator)
            return false;
        separatorSeen = true;
        return true;
    });
    if (digits < 0 || sign + digits == 0)
        return kNoMatch;
    return sign + digits;
}

qsizetype MaskMatcher::textLength(const MaskItem& item) const
{
    if (!item.bounded)
        return takeRun(mPos, item.count, [](QChar) { return true; });
    const QChar terminator(item.ch);
    const qsizetype length =
        takeRun(mPos, item.count, [terminator](QChar c) { return c != terminator; });
    // Without a count the terminator must follow, unless the text may end early.
    if (item.count == 0 && mPos + length == mText.size() && !(mFlags & kScanPartial))
        return kNoMatchFromHereOn;
    return length;
}

bool MaskMatcher::equalsAt(qsizetype start, const std::string& bytes) const
{
    if (qsizetype(bytes.size()) > mText.size() - start)
        return false;
    for (size_t k = 0; k < bytes.size(); ++k) {
        if (lowByte(mText[start + qsizetype(k)]) != static_cast<unsigned char>(bytes[k]))
            return false;
    }
    return true;
}

// Characters up to and including the first occurrence of the search text.
qsizetype MaskMatcher::searchLength(const MaskSearchText& needle) const
{
    const std::string& bytes = needle.bytes;
    if (bytes.empty())
        return 0;
    size_t matched = 0;
    for (qsizetype k = mPos; k < mText.size(); ++k) {
        const char c = char(lowByte(mText[k]));
        while (matched > 0 && bytes[matched] != c)
            matched = size_t(needle.border[matched - 1]);
        if (bytes[matched] == c)
            ++matched;
        if (matched == bytes.size())
            return k + 1 - mPos;
    }
    return kNoMatchFromHereOn;
}

qsizetype MaskMatcher::alternativeLength(const MaskItem& item) const
{
    for (int k = 0; k < item.dataCount; ++k) {
        const std::string& alternative = mProgram.texts[size_t(item.data + k)];
        if (equalsAt(mPos, alternative))
            return qsizetype(alternative.size());
    }
    return kNoMatch;
}

// Stores the capture of `item` into the next slot; false when a number cannot be converted.
bool MaskMatcher::capture(const MaskItem& item, QStringView text)
{
    switch (item.op) {
    case MaskOp::ScanChar:
    case MaskOp::Int:
    case MaskOp::UInt:
    case MaskOp::Long:
    case MaskOp::ULong:
    case MaskOp::Float:
    case MaskOp::Text:
    case MaskOp::Word:
    case MaskOp::SetRun:
        break;
    default:
        return true;
    }
    const qsizetype slot = mSlot++;
    if (slot >= qsizetype(mValues.size()))
        return true;
    const ScanValue& target = mValues[size_t(slot)];
    switch (item.op) {
    case MaskOp::ScanChar:
        put(target, text[0]);
        return true;
    case MaskOp::Int:
    case MaskOp::UInt:
    case MaskOp::Long:
    case MaskOp::ULong: {
        // 64-bit captures are read with the 32-bit range as well.
        qint32 value = 0;
        if (!convertInt(text, value))
            return false;
        if (item.op == MaskOp::Int || item.op == MaskOp::UInt)
            put(target, value);
        else
            put(target, qint64(value));
        return true;
    }
    case MaskOp::Float: {
        double value = 0;
        if (!convertFloat(text, value))
            return false;
        put(target, value);
        return true;
    }
    default:
        put(target, text.toString());
        return true;
    }
}

bool MaskMatcher::convertInt(QStringView text, qint32& value)
{
    bool ok = false;
    value = text.toInt(&ok);
    if (!ok)
        mError = QStringLiteral("'%1' is not a valid integer value").arg(text);
    return ok;
}

bool MaskMatcher::convertFloat(QStringView text, double& value)
{
    QString number = text.toString();
    for (qsizetype k = 0; k < number.size(); ++k) {
        if (number[k] == mSeparator && !(k == 0 && number[k] == u'-'))
            number[k] = u'.';
    }
    bool ok = false;
    value = number.toDouble(&ok);
    if (!ok)
        mError = QStringLiteral("'%1' is not a valid floating point value").arg(text);
    return ok;
}

} // namespace

CompiledMask::CompiledMask(const QString& mask)
    : mMask(mask)
{
    if (auto program = CompileMask(mask)) {
        mProgram = std::move(*program);
        mValid = true;
    }
}

int CompiledMask::match(QStringView text, std::span<const ScanValue> values, int flags,
                        QChar decimalSeparator) const
{
    if (text.isEmpty() || !mValid)
        return 0;
    MaskMatcher matcher(mProgram, text, values, flags, decimalSeparator);
    const int result = matcher.run();
    if (result >= 0)
        return result;
    MSG(matcher.error() + QStringLiteral("\r\nScanString = ") + quotedInput(text) +
            QStringLiteral("\r\nMask = ") + quotedInput(mMask),
        kScanErrorCaption, kMbIconError);
    return 0;
}

} // namespace vq
