/*
 * Finds delimiter-separated words in both QString and QByteArray: each public overload forwards to
 * one template, and viewOf and unitAt let the same loop read either type as 16-bit units. All
 * scanning goes through skip, which walks over a run of delimiters or of non-delimiters. The
 * public functions take and return 1-based positions, while the templates work 0-based and convert
 * only at their edges.
 */
#include "Words.h"

#include <algorithm>

namespace vq {
namespace {

QStringView viewOf(const QString& text)
{
    return text;
}

QByteArrayView viewOf(const QByteArray& text)
{
    return text;
}

char16_t unitAt(QStringView text, qsizetype i)
{
    return text[i].unicode();
}

// The uchar cast keeps bytes 128 to 255 from turning negative, so they look up CharSet entries 128
// to 255.
char16_t unitAt(QByteArrayView text, qsizetype i)
{
    return uchar(text[i]);
}

// Index (0-based) of the first character at or after `from` that is (or is not) a delimiter.
template<typename View>
qsizetype skip(View text, qsizetype from, const CharSet& delims, bool delimiter)
{
    while (from < text.size() && delims.contains(unitAt(text, from)) == delimiter)
        ++from;
    return from;
}

template<typename Text> Text extractSubstr(const Text& text, qsizetype& pos, const CharSet& delims)
{
    // Turns the 1-based pos into a 0-based start, clamped so that a pos of 0 or below starts at
    // the beginning and a pos past the end yields an empty piece; for "ab,cd", pos 4 gives start
    // 3.
    const qsizetype start = std::clamp<qsizetype>(pos, 1, text.size() + 1) - 1;
    const qsizetype end = skip(viewOf(text), start, delims, false);
    // Back to 1-based and past the delimiter: for "ab,cd" from pos 1, end is 2 (the comma), so pos
    // becomes 4; from pos 4, end is 5, the size, so pos becomes 6 and later calls return empty.
    pos = (end < text.size() ? end + 1 : end) + 1;
    return text.mid(start, end - start);
}

template<typename View> qsizetype wordCount(View text, const CharSet& delims)
{
    qsizetype count = 0;
    // Each step skips the current word and then the delimiters after it, so a run counts once and
    // leading or trailing delimiters add nothing: ",,a,,b," gives 2.
    for (qsizetype i = skip(text, 0, delims, true); i < text.size();
         i = skip(text, skip(text, i, delims, false), delims, true))
        ++count;
    return count;
}

template<typename View> qsizetype wordIndex(qsizetype n, View text, const CharSet& delims)
{
    qsizetype found = 0;
    for (qsizetype i = skip(text, 0, delims, true); i < text.size();
         i = skip(text, skip(text, i, delims, false), delims, true)) {
        // An n of 0 or below never matches, so it ends in -1, which WordPosition turns into 0.
        if (++found == n)
            return i;
    }
    return -1;
}

template<typename Text> Text extractWord(qsizetype n, const Text& text, const CharSet& delims)
{
    const auto view = viewOf(text);
    const qsizetype start = wordIndex(n, view, delims);
    if (start < 0)
        return {};
    // The word ends at the next delimiter or at the end of the text.
    return text.mid(start, skip(view, start, delims, false) - start);
}

template<typename Text> QList<Text> splitByChars(const Text& text, const CharSet& delims)
{
    const auto view = viewOf(text);
    QList<Text> pieces;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype end = skip(view, start, delims, false);
        pieces.append(text.mid(start, end - start));
        // Steps over exactly one delimiter, so "a,,b" gives "a", "", "b" and ",a" begins with an
        // empty piece; a delimiter as the last character brings start to size, and no empty piece
        // follows.
        start = end + 1;
    }
    return pieces;
}

} // namespace

CharSet::CharSet(QStringView chars)
{
    for (QChar c : chars) {
        // The bitset has only 256 entries, so higher characters are dropped here.
        if (c.unicode() < 256)
            mBits.set(c.unicode());
    }
}

CharSet::CharSet(QByteArrayView chars)
{
    for (char c : chars)
        mBits.set(uchar(c));
}

QString ExtractSubstr(const QString& text, qsizetype& pos, const CharSet& delims)
{
    return extractSubstr(text, pos, delims);
}

QByteArray ExtractSubstr(const QByteArray& text, qsizetype& pos, const CharSet& delims)
{
    return extractSubstr(text, pos, delims);
}

qsizetype WordCount(QStringView text, const CharSet& delims)
{
    return wordCount(text, delims);
}

qsizetype WordCount(QByteArrayView text, const CharSet& delims)
{
    return wordCount(text, delims);
}

qsizetype WordPosition(qsizetype n, QStringView text, const CharSet& delims)
{
    return wordIndex(n, text, delims) + 1;
}

qsizetype WordPosition(qsizetype n, QByteArrayView text, const CharSet& delims)
{
    return wordIndex(n, text, delims) + 1;
}

QString ExtractWord(qsizetype n, const QString& text, const CharSet& delims)
{
    return extractWord(n, text, delims);
}

QByteArray ExtractWord(qsizetype n, const QByteArray& text, const CharSet& delims)
{
    return extractWord(n, text, delims);
}

QList<QString> SplitByChars(const QString& text, const CharSet& delims)
{
    return splitByChars(text, delims);
}

QList<QByteArray> SplitByChars(const QByteArray& text, const CharSet& delims)
{
    return splitByChars(text, delims);
}

} // namespace vq
