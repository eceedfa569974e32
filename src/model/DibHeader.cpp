// Reading a bitmap header and checking its claims against the bytes that follow.
#include "model/DibHeader.h"

#include "model/ByteCursor.h"

#include <limits>

namespace vq {
namespace {

constexpr int kInfoHeaderSize = 40;
constexpr int kCoreHeaderSize = 12; // the old OS/2 header, whose bit count sits elsewhere

bool isDibBitCount(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

} // namespace

qint64 DibHeader::decodedBytes() const
{
    // Bytes per row: 1-bit pictures round up to 32 pixels per 4 bytes, depths up to 8 take one
    // byte per pixel rounded to 4, and deeper ones take 4. For width 10 that gives 4 bytes at 1
    // bit, 12 at 8 bits and 40 at 24 bits.
    const qint64 stride = bits == 1   ? (width + 31) / 32 * 4
                          : bits <= 8 ? (width + 3) / 4 * 4
                                      : width * 4;
    // A width of zero or below gives a stride of zero or below. For example, width -5 at 8 bits
    // gives (-2)/4*4 = 0, so the result is 0.
    if (stride <= 0 || rows() == 0)
        return 0;
    // Saturates for hostile sizes instead of overflowing.
    return rows() > std::numeric_limits<qint64>::max() / stride ? std::numeric_limits<qint64>::max()
                                                                : stride * rows();
}

std::optional<DibHeader> ReadDibHeader(const QByteArray& bytes, qsizetype at)
{
    // readLe32 gives 0 when fewer than four bytes remain, which matches neither branch, so short
    // input yields nullopt.
    const quint32 headerSize = readLe32(bytes, at);
    DibHeader header;
    // The core header's sizes are unsigned 16-bit fields, so width and height read from it are
    // never negative.
    if (headerSize == kCoreHeaderSize && bytes.size() - at >= kCoreHeaderSize) {
        header.width = readLe16(bytes, at + 4);
        header.height = readLe16(bytes, at + 6);
        header.bits = readLe16(bytes, at + 10);
    } else if (headerSize >= kInfoHeaderSize && bytes.size() - at >= kInfoHeaderSize) {
        // The cast to qint32 lets a top-down picture's height read negative.
        header.width = qint32(readLe32(bytes, at + 4));
        header.height = qint32(readLe32(bytes, at + 8));
        header.bits = readLe16(bytes, at + 14);
        header.compression = readLe32(bytes, at + 16);
    } else {
        return std::nullopt;
    }
    return header;
}

QString DibPixelsProblem(const DibHeader& header, qint64 available)
{
    constexpr quint32 kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;
    constexpr qint64 kPixelsPerRleByte = 128; // a run of 255 pixels takes two bytes
    const qint64 rows = header.rows();
    if (header.width <= 0 || rows == 0)
        return QStringLiteral("the BMP picture has no pixels");
    if (!isDibBitCount(header.bits))
        return QStringLiteral("%1 bits per pixel is no BMP depth").arg(header.bits);
    // Divisions instead of products, which could overflow for hostile sizes.
    bool holds = false;
    switch (header.compression) {
    case kRgb:
    case kBitFields:
    case kAlphaBitFields: {
        // File rows are padded to 32 bits. Width 10 at 24 bits gives (240+31)/32*4 = 32 bytes, and
        // since width and bits are positive the stride is at least 4, so the division below is
        // safe.
        const qint64 stride = (header.width * header.bits + 31) / 32 * 4;
        holds = rows <= available / stride;
        break;
    }
    case kRle8:
    case kRle4:
        // Each RLE byte yields at most 128 pixels. With 10 bytes available, the limit is 1280
        // pixels, so width 100 allows 12 rows. The first test keeps the second one's quotient
        // meaningful.
        holds = header.width <= available * kPixelsPerRleByte &&
                rows <= available * kPixelsPerRleByte / header.width;
        break;
    default:
        return QStringLiteral("unknown BMP compression %1").arg(header.compression);
    }
    return holds ? QString() : QStringLiteral("the BMP file is too short for its pixels");
}

} // namespace vq
