// The checks of an enhanced metafile: header, record lengths, and the sizes each record type needs.
#include "model/MetafileChecks.h"

#include "model/ByteCursor.h"
#include "model/DibHeader.h"

#include <array>

namespace vq {
namespace {

const QString kCannotRead = QStringLiteral("the EMF file cannot be read");

constexpr quint32 kHeaderRecord = 1;
constexpr quint32 kEofRecord = 14;
constexpr quint32 kLastRecordType = 122; // the record types an enhanced metafile knows

// Bytes each record type needs at least (header included), by type; the fixed fields of its
// layout. Types without fields of their own, or without a known layout, need the 8-byte header.
constexpr std::array<quint16, kLastRecordType + 1> kMinimumSize = {
    8,  88, 28,  28, 28,  28, 28,  32,  32,  16,  // 0-9
    16, 16, 16,  16, 20,  20, 12,  12,  12,  12,  // 10-19
    12, 12, 12,  32, 12,  12, 16,  16,  8,   24,  // 20-29
    24, 24, 24,  8,  12,  32, 36,  12,  28,  24,  // 30-39
    12, 28, 24,  24, 32,  40, 40,  40,  12,  16,  // 40-49
    20, 16, 8,   24, 16,  40, 28,  12,  12,  8,   // 50-59
    8,  8,  24,  24, 24,  8,  8,   12,  8,   8,   // 60-69
    12, 32, 40,  28, 28,  16, 100, 108, 128, 140, // 70-79
    76, 80, 104, 76, 76,  28, 28,  28,  28,  28,  // 80-89
    32, 32, 28,  32, 32,  52, 40,  40,  12,  340, // 90-99
    12, 12, 12,  28, 48,  16, 16,  8,   36,  16,  // 100-109
    20, 24, 20,  20, 108, 12, 108, 8,   36,  12,  // 110-119
    16, 24, 608,                                  // 120-122
};

// One record: its bytes from the type on, and the type.
struct Record
{
    QByteArray bytes;
    quint32 type = 0;

    quint64 at(qsizetype offset) const { return readLe32(bytes, offset); }
    quint64 size() const { return quint64(bytes.size()); }
};

// Whether `count` items of `unit` bytes after `fixed` bytes fit in the record.
bool holds(const Record& record, quint64 fixed, quint64 count, quint64 unit)
{
    return fixed <= record.size() && count <= (record.size() - fixed) / unit;
}

bool holdsPoints(const Record& record)
{
    switch (record.type) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6: // polylines with 32-bit points
        return holds(record, 28, record.at(24), 8);
    case 85:
    case 86:
    case 87:
    case 88:
    case 89: // and with 16-bit points
        return holds(record, 28, record.at(24), 4);
    case 7:
    case 8:
        return holds(record, 32, record.at(24), 4) &&
               holds(record, 32 + record.at(24) * 4, record.at(28), 8);
    case 90:
    case 91:
        return holds(record, 32, record.at(24), 4) &&
               holds(record, 32 + record.at(24) * 4, record.at(28), 4);
    case 56:
        return holds(record, 28, record.at(24), 9);
    case 92:
        return holds(record, 28, record.at(24), 5);
    default:
        return true;
    }
}

bool holdsText(const Record& record)
{
    constexpr quint32 kPdy = 0x2000, kNoRect = 0x100, kSmallChars = 0x200;
    switch (record.type) {
    case 83:
    case 84: { // EXTTEXTOUTA, EXTTEXTOUTW
        const quint64 chars = record.at(44);
        const quint64 dx = record.at(72);
        return holds(record, record.at(48), chars, record.type == 84 ? 2 : 1) &&
               (dx == 0 || holds(record, dx, chars, record.at(52) & kPdy ? 8 : 4));
    }
    case 96:
    case 97: // POLYTEXTOUTA, POLYTEXTOUTW
        return holds(record, 40, record.at(36), 40);
    case 108: { // SMALLTEXTOUT
        const quint64 options = record.at(20);
        return holds(record, 36 + (options & kNoRect ? 0 : 16), record.at(16),
                     options & kSmallChars ? 1 : 2);
    }
    default:
        return true;
    }
}

// Comments, regions and palettes, each with a count of what follows its fixed fields.
bool holdsData(const Record& record)
{
    switch (record.type) {
    case 70: // GDICOMMENT
        return holds(record, 12, record.at(8), 1);
    case 71: // FILLRGN
        return holds(record, 32, record.at(24), 1);
    case 72: // FRAMERGN
        return holds(record, 40, record.at(24), 1);
    case 73:
    case 74: // INVERTRGN, PAINTRGN
        return holds(record, 28, record.at(24), 1);
    case 75: // EXTSELECTCLIPRGN
        return holds(record, 16, record.at(8), 1);
    case 49: // CREATEPALETTE
        return holds(record, 16, readLe16(record.bytes, 14), 4);
    case 50: // SETPALETTEENTRIES
        return holds(record, 20, record.at(16), 4);
    default:
        return true;
    }
}

// Whether a bitmap the record points to (info at `infoAt`, pixels at `bitsAt`, each an offset
// followed by a byte count) lies within the record and holds the pixels its header claims.
bool holdsBitmap(const Record& record, qsizetype infoAt, qsizetype bitsAt)
{
    const quint64 infoOffset = record.at(infoAt), infoSize = record.at(infoAt + 4);
    const quint64 bitsOffset = record.at(bitsAt), bitsSize = record.at(bitsAt + 4);
    if (infoSize == 0)
        return true;
    if (!holds(record, infoOffset, infoSize, 1) || !holds(record, bitsOffset, bitsSize, 1))
        return false;
    const auto header =
        ReadDibHeader(record.bytes.mid(qsizetype(infoOffset), qsizetype(infoSize)), 0);
    return header && DibPixelsProblem(*header, qint64(bitsSize)).isEmpty();
}

bool holdsBitmaps(const Record& record)
{
    switch (record.type) {
    case 76:
    case 77:
    case 114:
    case 116: // BITBLT, STRETCHBLT, ALPHABLEND, TRANSPARENTBLT
        return holdsBitmap(record, 84, 92);
    case 78: // MASKBLT
        return holdsBitmap(record, 84, 92) && holdsBitmap(record, 112, 120);
    case 79: // PLGBLT
        return holdsBitmap(record, 100, 108) && holdsBitmap(record, 128, 136);
    case 80:
    case 81: // SETDIBITSTODEVICE, STRETCHDIBITS
        return holdsBitmap(record, 48, 56);
    case 93:
    case 94: // CREATEMONOBRUSH, CREATEDIBPATTERNBRUSHPT
        return holdsBitmap(record, 16, 24);
    case 95: // EXTCREATEPEN, with its style entries
        return holdsBitmap(record, 12, 20) && holds(record, 52, record.at(48), 4);
    default:
        return true;
    }
}

// Why the record must not reach the library; empty when it holds what its type needs.
QString recordProblem(const Record& record, qsizetype offset)
{
    if (record.size() >= kMinimumSize[record.type] && holdsPoints(record) && holdsText(record) &&
        holdsData(record) && holdsBitmaps(record))
        return QString();
    return kCannotRead + QStringLiteral(": the record of type %1 at byte %2 is too short for "
                                        "what it holds")
                             .arg(record.type)
                             .arg(offset);
}

// Whether a description or pixel format the header points to lies within the header; a
// description without a length would be read up to a terminator that may not come.
bool withinHeader(const QByteArray& emf, quint64 headerSize, qsizetype countAt, qsizetype offsetAt,
                  quint64 unit)
{
    const quint64 count = readLe32(emf, countAt);
    const quint64 offset = readLe32(emf, offsetAt);
    return offset == 0 || (count > 0 && offset + unit * count <= headerSize);
}

bool headerHoldsTogether(const QByteArray& emf)
{
    constexpr qsizetype kHeaderFields = 88;
    if (emf.size() < kHeaderFields || readLe32(emf, 0) != kHeaderRecord)
        return false;
    const quint64 headerSize = readLe32(emf, 4);
    if (headerSize < quint64(kHeaderFields) || headerSize > quint64(emf.size()) ||
        quint64(readLe32(emf, 48)) > quint64(emf.size()))
        return false;
    return withinHeader(emf, headerSize, 60, 64, 2) &&
           (headerSize < kHeaderFields + 12 || withinHeader(emf, headerSize, 88, 92, 1));
}

} // namespace

QString EmfProblem(const QByteArray& emf)
{
    if (!headerHoldsTogether(emf))
        return kCannotRead;
    for (qsizetype at = 0; emf.size() - at >= 8;) {
        const quint32 type = readLe32(emf, at);
        const quint64 size = readLe32(emf, at + 4);
        if (type == 0 || type > kLastRecordType || size < 8 || size % 4 != 0 ||
            size > quint64(emf.size() - at))
            return kCannotRead;
        const QString problem = recordProblem(Record{emf.mid(at, qsizetype(size)), type}, at);
        if (!problem.isEmpty())
            return problem;
        if (type == kEofRecord)
            return QString();
        at += qsizetype(size);
    }
    return QString();
}

} // namespace vq
