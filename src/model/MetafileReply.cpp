// The reply of the metafile player: "VQMF", then 'P' with width, height and rows, or 'R' with text.
#include "model/MetafileReply.h"

#include "model/ByteCursor.h"
#include "model/PictureBudget.h"

#include <QtEndian>

#include <cstring>

namespace vq {
namespace {

const QByteArray kMark = QByteArrayLiteral("VQMF");
constexpr char kPicture = 'P';
constexpr char kRefusal = 'R';
// Mark (4 bytes), kind byte, then width and height (4 bytes each): 13 bytes before the rows.
constexpr qsizetype kPictureHeader = 4 + 1 + 4 + 4;

void appendLe32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

} // namespace

QByteArray PictureReply(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    // RGB32 has exactly 4 bytes a pixel, so a 100 x 50 picture gives 400-byte rows and a reply of
    // 13 + 20000 bytes.
    const qsizetype rowBytes = qsizetype(rgb.width()) * 4;
    QByteArray reply = kMark + kPicture;
    reply.reserve(kPictureHeader + rowBytes * rgb.height());
    appendLe32(reply, quint32(rgb.width()));
    appendLe32(reply, quint32(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y)
        reply.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rowBytes);
    return reply;
}

QByteArray RefusalReply(const QString& reason)
{
    // There is no length field: the reason runs to the end of the reply.
    return kMark + kRefusal + reason.toUtf8();
}

qint64 LongestReply()
{
    return kPictureHeader + kMaxPicturePixels * 4;
}

QImage ReadReply(const QByteArray& reply, QString& reason)
{
    if (reply.startsWith(kMark + kRefusal)) {
        reason = QString::fromUtf8(reply.mid(kMark.size() + 1));
        return QImage();
    }
    // Read as 64-bit values so that width * height * 4 below cannot overflow.
    const qint64 width = readLe32(reply, 5);
    const qint64 height = readLe32(reply, 9);
    // The length must match exactly: for 100 x 50 the reply is 20013 bytes, and one byte more or
    // less counts as damage.
    const bool whole = reply.startsWith(kMark + kPicture) && width > 0 && height > 0 &&
                       PictureSizeProblem(width, height).isEmpty() &&
                       reply.size() == kPictureHeader + width * height * 4;
    if (!whole) {
        reason = QStringLiteral("the metafile player gave a damaged answer");
        return QImage();
    }
    QImage picture(int(width), int(height), QImage::Format_RGB32);
    // A null image here means the pixels could not be allocated.
    if (picture.isNull()) {
        reason = QStringLiteral("no memory for a picture of %1 x %2 pixels").arg(width).arg(height);
        return picture;
    }
    const char* rows = reply.constData() + kPictureHeader;
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(picture.scanLine(y), rows + qsizetype(y) * width * 4, size_t(width) * 4);
    return picture;
}

} // namespace vq
