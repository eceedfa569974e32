// A BMP writer that keeps 1, 4, 8, 24 and 32 bits per pixel, and the reader that records them.
#include "model/BmpFile.h"

#include "model/DibHeader.h"
#include "model/PictureBudget.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <cstring>
#include <optional>

namespace vq {
namespace {

// Where the bit depth read from a BMP file image travels with the picture.
const QString kBitCountKey = QStringLiteral("BitCount");

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;

int naturalBitCount(const QImage& picture)
{
    switch (picture.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return 1;
    case QImage::Format_Indexed8:
        if (picture.colorCount() > 0)
            return 8;
        break;
    default:
        break;
    }
    return picture.hasAlphaChannel() ? 32 : 24;
}

// Whether the picture can be written with `bits` per pixel without losing anything.
bool fitsBitCount(const QImage& picture, int bits)
{
    if (bits == 24 || bits == 32)
        return true;
    if (bits != 1 && bits != 4 && bits != 8)
        return false;
    const bool indexed = picture.format() == QImage::Format_Mono ||
                         picture.format() == QImage::Format_MonoLSB ||
                         picture.format() == QImage::Format_Indexed8;
    return indexed && picture.colorCount() > 0 && picture.colorCount() <= (1 << bits);
}

void appendLe16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void appendLe32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void appendHeaders(QByteArray& out, const QImage& picture, int bits, int paletteSize,
                   quint32 pixelBytes)
{
    const quint32 pixelOffset = kFileHeaderSize + kInfoHeaderSize + paletteSize * 4;
    out.append("BM", 2);
    appendLe32(out, pixelOffset + pixelBytes);
    appendLe32(out, 0); // reserved
    appendLe32(out, pixelOffset);
    appendLe32(out, kInfoHeaderSize);
    appendLe32(out, quint32(picture.width()));
    appendLe32(out, quint32(picture.height())); // positive: rows run bottom-up
    appendLe16(out, 1);                         // planes
    appendLe16(out, quint16(bits));
    appendLe32(out, 0); // uncompressed
    appendLe32(out, pixelBytes);
    appendLe32(out, quint32(picture.dotsPerMeterX()));
    appendLe32(out, quint32(picture.dotsPerMeterY()));
    appendLe32(out, quint32(paletteSize));
    appendLe32(out, 0); // all colours important
}

void appendPalette(QByteArray& out, const QImage& picture)
{
    for (const QRgb colour : picture.colorTable()) {
        out.append(char(qBlue(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qRed(colour)));
        out.append(char(0));
    }
}

// One row of palette indexes packed at 1, 4 or 8 bits, most significant bits first.
void packIndexedRow(char* row, const QImage& picture, int y, int bits)
{
    // An 8-bit picture's row holds the indexes as they are: no call per pixel for large pictures.
    const uchar* indexes =
        picture.format() == QImage::Format_Indexed8 ? picture.constScanLine(y) : nullptr;
    if (indexes && bits == 8) {
        std::memcpy(row, indexes, size_t(picture.width()));
        return;
    }
    const int perByte = 8 / bits;
    for (int x = 0; x < picture.width(); ++x) {
        const int shift = (perByte - 1 - x % perByte) * bits;
        const int index = indexes ? indexes[x] : picture.pixelIndex(x, y);
        row[x / perByte] = char(uchar(row[x / perByte]) | (index << shift));
    }
}

void packColourRow(char* row, const QImage& picture, int y, int bits)
{
    const auto* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    const int bytesPerPixel = bits / 8;
    for (int x = 0; x < picture.width(); ++x) {
        char* out = row + x * bytesPerPixel;
        out[0] = char(qBlue(pixels[x]));
        out[1] = char(qGreen(pixels[x]));
        out[2] = char(qRed(pixels[x]));
        // The fourth byte of a 32-bit row is reserved; readers take the pixels as opaque.
        if (bytesPerPixel == 4)
            out[3] = 0;
    }
}

std::optional<DibHeader> readHeader(const QByteArray& bmp)
{
    return bmp.startsWith("BM") ? ReadDibHeader(bmp, kFileHeaderSize) : std::nullopt;
}

// Why the bytes are no BMP file image the reader accepts; empty when they are one.
QString bmpProblem(const QByteArray& bmp, const std::optional<DibHeader>& header)
{
    if (!bmp.startsWith("BM"))
        return QStringLiteral("not a BMP file");
    if (!header)
        return QStringLiteral("the BMP file header is damaged or cut short");
    const QString pixels = DibPixelsProblem(*header, bmp.size());
    return pixels.isEmpty() ? PictureSizeProblem(header->width, header->rows()) : pixels;
}

} // namespace

int PictureBitCount(const QImage& picture)
{
    bool known = false;
    const int recorded = picture.text(kBitCountKey).toInt(&known);
    if (known && fitsBitCount(picture, recorded))
        return recorded;
    return naturalBitCount(picture);
}

QByteArray EncodeBmp(const QImage& picture)
{
    if (picture.isNull())
        return QByteArray();
    const int bits = PictureBitCount(picture);
    const bool indexed = bits <= 8;
    const QImage source = indexed ? picture
                                  : picture.convertToFormat(bits == 32 ? QImage::Format_ARGB32
                                                                       : QImage::Format_RGB32);
    const qsizetype stride = (qsizetype(source.width()) * bits + 31) / 32 * 4;
    const qsizetype pixelBytes = stride * source.height();
    const int paletteSize = indexed ? int(source.colorCount()) : 0;

    QByteArray out;
    out.reserve(kFileHeaderSize + kInfoHeaderSize + paletteSize * 4 + pixelBytes);
    appendHeaders(out, source, bits, paletteSize, quint32(pixelBytes));
    if (indexed)
        appendPalette(out, source);
    QByteArray row(stride, '\0');
    for (int y = source.height() - 1; y >= 0; --y) {
        row.fill('\0');
        if (indexed)
            packIndexedRow(row.data(), source, y, bits);
        else
            packColourRow(row.data(), source, y, bits);
        out.append(row);
    }
    return out;
}

QString ChargeBmp(const QByteArray& bmp, PictureBudget& budget)
{
    const std::optional<DibHeader> header = readHeader(bmp);
    if (!header || !DibPixelsProblem(*header, bmp.size()).isEmpty())
        return QString();
    return budget.charge(header->width, header->rows(), header->decodedBytes());
}

QImage DecodeBmp(const QByteArray& bmp, QString* error)
{
    const std::optional<DibHeader> header = readHeader(bmp);
    const QString problem = bmpProblem(bmp, header);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return QImage();
    }
    QBuffer buffer;
    buffer.setData(bmp);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    QImage picture = reader.read();
    if (picture.isNull()) {
        if (error)
            *error = reader.errorString();
        return picture;
    }
    const int bits = header->bits;
    // Depths the writer does not produce (16 bits, for one) are stored as 24 from then on.
    if (fitsBitCount(picture, bits))
        picture.setText(kBitCountKey, QString::number(bits));
    return picture;
}

} // namespace vq
