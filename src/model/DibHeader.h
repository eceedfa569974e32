// The header of a device-independent bitmap, as BMP files and metafile records carry it.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vq {

// The header fields that say how large a bitmap is.
struct DibHeader
{
    qint64 width = 0;
    qint64 height = 0; // negative for rows that run top-down
    int bits = 0;
    quint32 compression = 0;

    qint64 rows() const { return height < 0 ? -height : height; }
    // Bytes of the picture the bitmap decodes into (one byte per pixel up to 8 bits, four above).
    qint64 decodedBytes() const;
};

// The bitmap info header, or the old 12-byte core header, at `at`; nullopt when neither is there.
std::optional<DibHeader> ReadDibHeader(const QByteArray& bytes, qsizetype at);

// Why `available` bytes of pixel data cannot hold the pixels the header claims; empty when they
// can. A damaged or hostile header must not make a reader allocate far more than its input.
QString DibPixelsProblem(const DibHeader& header, qint64 available);

} // namespace vq
