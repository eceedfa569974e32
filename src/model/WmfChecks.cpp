// The checks of a Windows metafile: header, record lengths, and the sizes each record needs.
#include "model/MetafileChecks.h"

#include "model/ByteCursor.h"
#include "model/DibHeader.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vq {
namespace {

const QString kCannotPlay = QStringLiteral("the WMF file cannot be played");

constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
constexpr qsizetype kPlaceableSize = 22;
constexpr qsizetype kHeaderSize = 18;
// The longest text the reader draws; it reads past its own buffers for longer ones.
constexpr quint64 kLongestText = 126;

// Words each record function needs at least (its 3-word header included), sorted by function.
// Functions not listed are not drawn from their fields and need the header alone.
constexpr std::array<std::pair<quint16, quint16>, 66> kMinimumWords = {{
    {0x001E, 3},  {0x0035, 3},  {0x0037, 5},  {0x00F7, 5},  {0x0102, 4},  {0x0103, 4}, {0x0104, 4},
    {0x0106, 4},  {0x0107, 4},  {0x0108, 4},  {0x0127, 4},  {0x012A, 4},  {0x012B, 4}, {0x012C, 4},
    {0x012D, 4},  {0x012E, 4},  {0x0139, 4},  {0x0142, 5},  {0x01F0, 4},  {0x0201, 5}, {0x0209, 5},
    {0x020A, 5},  {0x020B, 5},  {0x020C, 5},  {0x020D, 5},  {0x020E, 5},  {0x020F, 5}, {0x0211, 5},
    {0x0213, 5},  {0x0214, 5},  {0x0220, 5},  {0x0228, 5},  {0x0231, 5},  {0x0234, 4}, {0x02FA, 8},
    {0x02FB, 12}, {0x02FC, 7},  {0x0324, 4},  {0x0325, 4},  {0x0410, 7},  {0x0412, 7}, {0x0415, 7},
    {0x0416, 7},  {0x0418, 7},  {0x0419, 7},  {0x041B, 7},  {0x041F, 7},  {0x0429, 7}, {0x0436, 5},
    {0x0521, 4},  {0x0538, 4},  {0x0548, 8},  {0x061C, 9},  {0x061D, 9},  {0x0626, 5}, {0x06FF, 14},
    {0x0817, 11}, {0x081A, 11}, {0x0830, 11}, {0x0922, 11}, {0x0940, 11}, {0x0A32, 7}, {0x0B23, 13},
    {0x0B41, 13}, {0x0D33, 12}, {0x0F43, 14},
}};

// Records that carry a device-independent bitmap, and the word at which it starts.
constexpr std::array<std::pair<quint16, quint16>, 5> kBitmapWord = {{
    {0x0142, 5},
    {0x0940, 11},
    {0x0B41, 13},
    {0x0D33, 12},
    {0x0F43, 14},
}};

quint16 minimumWords(quint16 function)
{
    const auto* entry = std::lower_bound(
        kMinimumWords.begin(), kMinimumWords.end(), function,
        [](const std::pair<quint16, quint16>& item, quint16 key) { return item.first < key; });
    return entry != kMinimumWords.end() && entry->first == function ? entry->second : 3;
}

// One record: its bytes from the size on, and its function.
struct Record
{
    QByteArray bytes;
    quint16 function = 0;

    quint64 word(qsizetype index) const { return readLe16(bytes, index * 2); }
    quint64 words() const { return quint64(bytes.size()) / 2; }
};

// Whether the record holds `fixed` words plus `count` items of `unit` words.
bool holds(const Record& record, quint64 fixed, quint64 count, quint64 unit)
{
    return fixed <= record.words() && count <= (record.words() - fixed) / unit;
}

bool holdsPolygons(const Record& record)
{
    const quint64 polygons = record.word(3);
    if (!holds(record, 4, polygons, 1))
        return false;
    quint64 points = 0;
    for (quint64 i = 0; i < polygons; ++i)
        points += record.word(qsizetype(4 + i));
    return holds(record, 4 + polygons, points, 2);
}

// Why the text record must not be played; empty when it may.
QString textProblem(const Record& record)
{
    constexpr quint64 kOpaque = 0x0002, kClipped = 0x0004;
    quint64 chars = 0;
    bool fits = true;
    if (record.function == 0x0521) { // TEXTOUT: count, characters, y, x
        chars = record.word(3);
        fits = holds(record, 6, (chars + 1) / 2, 1);
    } else if (record.function == 0x0A32) { // EXTTEXTOUT: y, x, count, options, [rect], text
        chars = record.word(5);
        const quint64 rect = record.word(6) & (kOpaque | kClipped) ? 4 : 0;
        fits = holds(record, 7 + rect, (chars + 1) / 2, 1);
    }
    if (!fits)
        return kCannotPlay;
    if (chars > kLongestText)
        return kCannotPlay + QStringLiteral(": a text of %1 characters is longer than the %2 the "
                                            "WMF reader can draw")
                                 .arg(chars)
                                 .arg(kLongestText);
    return QString();
}

bool holdsBitmap(const Record& record)
{
    const auto* entry = std::find_if(
        kBitmapWord.begin(), kBitmapWord.end(),
        [&](const std::pair<quint16, quint16>& item) { return item.first == record.function; });
    if (entry == kBitmapWord.end())
        return true;
    // Blits from the screen carry no bitmap: their size is the function's high byte plus 3.
    const bool mayLackBitmap = record.function == 0x0940 || record.function == 0x0B41;
    if (mayLackBitmap && record.words() == quint64(record.function >> 8) + 3)
        return true;
    // A pattern brush of the old style carries a device-dependent bitmap instead.
    constexpr quint64 kOldPatternStyle = 3;
    if (record.function == 0x0142 && record.word(3) == kOldPatternStyle)
        return true;
    const qsizetype at = qsizetype(entry->second) * 2;
    const auto header = ReadDibHeader(record.bytes, at);
    return header && DibPixelsProblem(*header, record.bytes.size() - at).isEmpty();
}

// Why the record must not reach the library; empty when it holds what its function needs.
QString recordProblem(const Record& record, qsizetype offset)
{
    const QString text = textProblem(record);
    if (!text.isEmpty())
        return text;
    bool fits = record.words() >= minimumWords(record.function) && holdsBitmap(record);
    if (record.function == 0x0324 || record.function == 0x0325) // POLYGON, POLYLINE
        fits = fits && holds(record, 4, record.word(3), 2);
    else if (record.function == 0x0538) // POLYPOLYGON
        fits = fits && holdsPolygons(record);
    else if (record.function == 0x0037 || record.function == 0x00F7 ||
             record.function == 0x0436) // palettes
        fits = fits && holds(record, 5, record.word(4), 2);
    else if (record.function == 0x0626) // ESCAPE
        fits = fits && holds(record, 5, (record.word(4) + 1) / 2, 1);
    if (fits)
        return QString();
    return kCannotPlay + QStringLiteral(": the record of function 0x%1 at byte %2 is too short "
                                        "for what it holds")
                             .arg(record.function, 4, 16, QLatin1Char('0'))
                             .arg(offset);
}

} // namespace

QString WmfProblem(const QByteArray& wmf)
{
    // The library sizes its buffers from the largest record the header declares and trusts
    // every record's length, so a few damaged bytes could make it ask for gigabytes.
    qsizetype at = readLe32(wmf, 0) == kPlaceableKey ? kPlaceableSize : 0;
    if (wmf.size() - at < kHeaderSize)
        return kCannotPlay;
    const quint64 largestRecord = quint64(readLe32(wmf, at + 12)) * 2;
    at += kHeaderSize;
    if (largestRecord > quint64(wmf.size() - at))
        return kCannotPlay;
    while (wmf.size() - at >= 6) {
        const quint64 size = quint64(readLe32(wmf, at)) * 2;
        if (size < 6 || size > quint64(wmf.size() - at))
            return kCannotPlay;
        const Record record{wmf.mid(at, qsizetype(size)), readLe16(wmf, at + 4)};
        const QString problem = recordProblem(record, at);
        if (!problem.isEmpty())
            return problem;
        if (record.function == 0) // the last record
            return QString();
        at += qsizetype(size);
    }
    return QString();
}

} // namespace vq
