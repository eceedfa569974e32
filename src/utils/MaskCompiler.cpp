// Translation of a mask text into items: one pass, left to right.
#include "utils/MaskCompiler.h"

#include <QList>

#include <algorithm>
#include <climits>

namespace vq {

namespace {

// Numbers after "%" saturate here: no text is that long, so such an item simply never matches.
constexpr int kMaxCount = INT_MAX / 4;

// Only the low 8 bits of a UTF-16 code count, so characters 256 apart are the same in sets and
// texts: "A" (0x41) and U+0141 both give 0x41.
int lowByte(QChar c)
{
    return c.unicode() & 0xFF;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Alternatives and search texts are stored with the same 8-bit reduction, so the matcher can
// compare them byte for byte with the scanned text.
std::string lowBytes(QStringView text)
{
    std::string bytes;
    bytes.reserve(size_t(text.size()));
    for (QChar c : text)
        bytes.push_back(char(lowByte(c)));
    return bytes;
}

// The search text with its prefix function (Knuth-Morris-Pratt): one search costs one pass over
// the text, however long the search text is and however often a star repeats the search.
MaskSearchText makeSearchText(QStringView text)
{
    // border starts all zero; border[0] stays 0 because a single byte has no proper border.
    MaskSearchText search{lowBytes(text), std::vector<int>(size_t(text.size()), 0)};
    const std::string& bytes = search.bytes;
    // `border` is the length of the border matched so far; on a mismatch it falls back to the next
    // shorter border. "abab" gives 0,0,1,2 and "aab" gives 0,1,0.
    for (size_t k = 1, border = 0; k < bytes.size(); ++k) {
        while (border > 0 && bytes[k] != bytes[border])
            border = size_t(search.border[border - 1]);
        if (bytes[k] == bytes[border])
            ++border;
        search.border[k] = int(border);
    }
    return search;
}

// Holds one compile. mPos is the read position in mMask, and each compile step moves it past what
// it consumed. Items are appended to mProgram in mask order while the set, text and search tables
// grow alongside, and an item's data index is the table size at the moment its entry is pushed.
class MaskCompiler
{
public:
    explicit MaskCompiler(const QString& mask)
        : mMask(mask)
    {}

    std::optional<MaskProgram> run();

private:
    bool compileNext();
    bool compileClass(QChar close);
    bool compileScan();
    bool compileScanLetter(int count);
    bool compileSetRun(int count);
    bool compileSearch(int count);
    bool compileAlternatives();
    void addPlain(QChar c);
    void addItem(MaskOp op, int count = 0, char16_t ch = 0);
    int addSet(const MaskCharSet& set);
    int addText(QStringView text);
    // Reads "a" or "a-z" (with `allowExclude`, optionally after "^") into `set` / `excluded`.
    static bool readElement(QStringView element, bool allowExclude, MaskCharSet& set,
                            MaskCharSet& excluded);

    // A reference, so the compiler must not outlive the string; CompileMask uses it only as a
    // temporary within one expression.
    const QString& mMask;
    qsizetype mPos = 0;
    MaskProgram mProgram;
};

std::optional<MaskProgram> MaskCompiler::run()
{
    // An empty mask, any failed step, or a mask that compiles to no items gives no value, so
    // callers never see a partial program.
    if (mMask.isEmpty())
        return std::nullopt;
    while (mPos < mMask.size()) {
        if (!compileNext())
            return std::nullopt;
    }
    if (mProgram.items.empty()) // e.g. a lone "%": nothing left to match
        return std::nullopt;
    return std::move(mProgram);
}

bool MaskCompiler::compileNext()
{
    // mPos moves before the switch, so each handler starts just past its introducing character.
    const QChar c = mMask[mPos++];
    switch (c.unicode()) {
    case u'\\':
        // An escaped character is plain; a "\" at the end of the mask is itself.
        addPlain(mPos < mMask.size() ? mMask[mPos++] : c);
        return true;
    case u'[':
        return compileClass(u']');
    case u'{':
        return compileClass(u'}');
    case u'%':
        return compileScan();
    default:
        addPlain(c);
        return true;
    }
}

// "?", "@", "$" and "*" keep their meaning however the character got into the mask.
void MaskCompiler::addPlain(QChar c)
{
    switch (c.unicode()) {
    case u'?':
        addItem(MaskOp::AnyChar);
        break;
    case u'@':
        addItem(MaskOp::Letter);
        break;
    case u'$':
        addItem(MaskOp::Digit);
        break;
    case u'*':
        addItem(MaskOp::Star);
        break;
    default:
        addItem(MaskOp::Literal, 0, c.unicode());
    }
}

// bounded and data keep their defaults unless the caller sets them on items.back() right after
// this call.
void MaskCompiler::addItem(MaskOp op, int count, char16_t ch)
{
    MaskItem item;
    item.op = op;
    item.count = count;
    item.ch = ch;
    mProgram.items.push_back(item);
}

int MaskCompiler::addSet(const MaskCharSet& set)
{
    mProgram.sets.push_back(set);
    // The index of the set just pushed, which the caller stores in the item's data.
    return int(mProgram.sets.size()) - 1;
}

int MaskCompiler::addText(QStringView text)
{
    mProgram.texts.push_back(lowBytes(text));
    return int(mProgram.texts.size()) - 1;
}

bool MaskCompiler::readElement(QStringView element, bool allowExclude, MaskCharSet& set,
                               MaskCharSet& excluded)
{
    MaskCharSet* target = &set;
    // "^" marks exclusion only when something follows it, so a lone "^" is the character itself;
    // "^a-c" excludes a to c.
    if (allowExclude && element.size() > 1 && element.front() == u'^') {
        target = &excluded;
        element = element.mid(1);
    }
    // "a" sets one bit and "a-z" sets the inclusive range of low bytes; a reversed range such as
    // "z-a" sets nothing yet succeeds. Any other length, including an empty element from "[a,,b]"
    // or "[]", fails the mask.
    if (element.size() == 1) {
        target->set(size_t(lowByte(element[0])));
        return true;
    }
    if (element.size() == 3 && element[1] == u'-') {
        for (int b = lowByte(element[0]); b <= lowByte(element[2]); ++b)
            target->set(size_t(b));
        return true;
    }
    return false;
}

// "[a,b-c,^d]" accepts a listed character that is not excluded; a class that lists nothing
// accepts every character it does not exclude. "{abc}" accepts any character not listed.
bool MaskCompiler::compileClass(QChar close)
{
    // The first closing bracket after mPos ends the class, with no escaping; a "," inside "{ }" is
    // just a listed character.
    const qsizetype end = mMask.indexOf(close, mPos);
    if (end < 0)
        return false;
    const QStringView body = QStringView(mMask).mid(mPos, end - mPos);
    mPos = end + 1;

    MaskCharSet listed;
    MaskCharSet excluded;
    // For "{abc}" the set is the complement of the listed low bytes without element parsing, so
    // "-" and "^" are plain characters there.
    if (close == u'}') {
        for (QChar c : body)
            listed.set(size_t(lowByte(c)));
        addItem(MaskOp::Class);
        mProgram.items.back().data = addSet(~listed);
        return true;
    }
    for (QStringView element : body.split(u',')) {
        if (!readElement(element, true, listed, excluded))
            return false;
    }
    // "[a-c,^b]" accepts a and c; "[^0-9]" lists nothing, so it accepts every character except the
    // digits.
    const MaskCharSet accepted = listed.none() ? ~excluded : listed & ~excluded;
    addItem(MaskOp::Class);
    mProgram.items.back().data = addSet(accepted);
    return true;
}

bool MaskCompiler::compileScan()
{
    qint64 count = 0;
    while (mPos < mMask.size() && isAsciiDigit(mMask[mPos])) {
        // The count is capped at kMaxCount after each digit, so "%99999999999c" gives kMaxCount
        // instead of overflowing; kMaxCount * 10 + 9 still fits in qint64.
        count = std::min<qint64>(kMaxCount, count * 10 + (mMask[mPos].unicode() - u'0'));
        ++mPos;
    }
    return compileScanLetter(int(count));
}

bool MaskCompiler::compileScanLetter(int count)
{
    if (mPos >= mMask.size()) // a "%" (and its number) at the very end is dropped
        return true;
    const QChar letter = mMask[mPos++];
    // moreMask decides whether %s and %w are bounded.
    const bool moreMask = mPos < mMask.size();
    switch (letter.unicode()) {
    case u'c':
        addItem(MaskOp::ScanChar, count);
        return true;
    case u'd':
        addItem(MaskOp::Int, count);
        return true;
    case u'D':
        addItem(MaskOp::UInt, count);
        return true;
    case u'l':
        addItem(MaskOp::Long, count);
        return true;
    case u'L':
        addItem(MaskOp::ULong, count);
        return true;
    case u'f':
        addItem(MaskOp::Float, count);
        return true;
    case u'p':
        addItem(MaskOp::Blanks, count);
        return true;
    case u'z':
        addItem(MaskOp::Skip, count);
        return true;
    case u's':
        // The terminator is the next mask character; it stays in the mask as its own item.
        addItem(MaskOp::Text, count, moreMask ? mMask[mPos].unicode() : 0);
        mProgram.items.back().bounded = moreMask;
        return true;
    case u'w':
        addItem(MaskOp::Word, count);
        mProgram.items.back().bounded = moreMask;
        return true;
    case u'C':
        // One unused character, then the target.
        if (mPos + 1 >= mMask.size())
            return false;
        // For "%Cx;" the "x" is passed over and ";" is the target; mPos moves past both.
        addItem(MaskOp::SkipPast, count, mMask[mPos + 1].unicode());
        mPos += 2;
        return true;
    case u'y':
        return compileSetRun(count);
    case u'S':
        return compileSearch(count);
    case u'(':
        return compileAlternatives();
    default:
        // An unknown letter is kept as a plain character and the "%" and number are dropped: "%k"
        // is the literal "k" and "%?" is AnyChar.
        addPlain(letter);
        return true;
    }
}

bool MaskCompiler::compileSetRun(int count)
{
    MaskCharSet listed;
    // Without "[...]" after "%y" the set stays empty. Elements here take no "^", so "^a" is a
    // two-character element and fails.
    if (mPos < mMask.size() && mMask[mPos] == u'[') {
        const qsizetype end = mMask.indexOf(u']', mPos + 1);
        if (end < 0)
            return false;
        const QStringView body = QStringView(mMask).mid(mPos + 1, end - mPos - 1);
        mPos = end + 1;
        MaskCharSet unused;
        for (QStringView element : body.split(u',')) {
            if (!readElement(element, false, listed, unused))
                return false;
        }
    }
    addItem(MaskOp::SetRun, count);
    mProgram.items.back().data = addSet(listed);
    return true;
}

bool MaskCompiler::compileSearch(int count)
{
    QStringView text;
    if (count > 0) {
        // With a count, the next count characters (fewer at the end of the mask) form the search
        // text, even "]" or "%": "%3Sabc" searches for "abc".
        text = QStringView(mMask).mid(mPos, std::min<qsizetype>(count, mMask.size() - mPos));
        mPos += text.size();
    } else if (mPos < mMask.size() && mMask[mPos] == u'[') {
        const qsizetype end = mMask.indexOf(u']', mPos + 1);
        if (end < 0)
            return false;
        text = QStringView(mMask).mid(mPos + 1, end - mPos - 1);
        mPos = end + 1;
    } else {
        // "%S" with neither a count nor "[" is read as the character "S".
        addPlain(u'S');
        return true;
    }
    // The mask has already been consumed here, but a failure aborts the whole compile anyway.
    if (text.size() > kMaxSearchText)
        return false;
    addItem(MaskOp::Search, count);
    // data is the index the search text is about to take.
    mProgram.items.back().data = int(mProgram.searches.size());
    mProgram.searches.push_back(makeSearchText(text));
    return true;
}

bool MaskCompiler::compileAlternatives()
{
    // The first ")" closes the list, so no alternative can contain ")"; empty alternatives such as
    // in "%(a||b)" are kept as empty texts.
    const qsizetype end = mMask.indexOf(u')', mPos);
    if (end < 0 || end - mPos > kMaxAlternativesText)
        return false;
    const QStringView body = QStringView(mMask).mid(mPos, end - mPos);
    mPos = end + 1;
    addItem(MaskOp::Alternatives);
    const auto alternatives = body.split(u'|');
    // The alternatives take dataCount consecutive entries starting at data, because this loop is
    // the only place that appends them.
    mProgram.items.back().data = int(mProgram.texts.size());
    mProgram.items.back().dataCount = int(alternatives.size());
    for (QStringView alternative : alternatives)
        addText(alternative);
    return true;
}

} // namespace

std::optional<MaskProgram> CompileMask(const QString& mask)
{
    // The compiler is a temporary, so its reference to `mask` stays valid for the whole run.
    return MaskCompiler(mask).run();
}

} // namespace vq
