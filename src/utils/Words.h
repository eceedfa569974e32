// Words of a text separated by delimiter characters.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <bitset>

namespace vq {

// A set of delimiter characters. Only characters 0 to 255 can belong to it; any character above
// 255 is never a delimiter.
class CharSet
{
public:
    CharSet() = default;
    explicit CharSet(QStringView chars);
    explicit CharSet(QByteArrayView chars);

    bool contains(char16_t c) const { return c < 256 && mBits.test(c); }

private:
    std::bitset<256> mBits;
};

// Positions are 1-based, as the callers count characters; 0 means "none".

// The text from `pos` up to the next delimiter or the end; `pos` then stands past that delimiter
// (at size + 1 when the text ended). A `pos` below 1 counts as 1.
QString ExtractSubstr(const QString& text, qsizetype& pos, const CharSet& delims);
QByteArray ExtractSubstr(const QByteArray& text, qsizetype& pos, const CharSet& delims);

// The number of words; a run of delimiters separates like a single one.
qsizetype WordCount(QStringView text, const CharSet& delims);
qsizetype WordCount(QByteArrayView text, const CharSet& delims);

// The position of the `n`-th word (1-based), 0 when there are fewer words.
qsizetype WordPosition(qsizetype n, QStringView text, const CharSet& delims);
qsizetype WordPosition(qsizetype n, QByteArrayView text, const CharSet& delims);

// The `n`-th word itself (1-based), empty when there are fewer words.
QString ExtractWord(qsizetype n, const QString& text, const CharSet& delims);
QByteArray ExtractWord(qsizetype n, const QByteArray& text, const CharSet& delims);

// The pieces between single delimiters: two delimiters in a row give an empty piece, a delimiter
// at the end gives no empty last piece, an empty text gives no pieces.
QList<QString> SplitByChars(const QString& text, const CharSet& delims);
QList<QByteArray> SplitByChars(const QByteArray& text, const CharSet& delims);

} // namespace vq
