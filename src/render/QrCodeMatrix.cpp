/*
 * Encodes the content's UTF-8 bytes with libqrencode in byte mode and copies the low bit of each
 * module byte into a bit array, row by row, giving a square matrix with no quiet zone.
 */
#include "QrCodeMatrix.h"

#include <qrencode.h>

#include <memory>

namespace vq {
namespace {

// M and any value outside the four cases reach the final return, so M is the fallback level.
QRecLevel recLevel(QrErrorLevel level)
{
    switch (level) {
    case QrErrorLevel::L:
        return QR_ECLEVEL_L;
    case QrErrorLevel::Q:
        return QR_ECLEVEL_Q;
    case QrErrorLevel::H:
        return QR_ECLEVEL_H;
    case QrErrorLevel::M:
        break;
    }
    return QR_ECLEVEL_M;
}

} // namespace

std::optional<QrCodeMatrix> EncodeQrCode(const QString& content, QrErrorLevel level)
{
    const QByteArray bytes = content.toUtf8();
    // Byte mode keeps the UTF-8 bytes exactly as they are; version 0 picks the smallest symbol.
    const std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.data()),
                          0, recLevel(level)),
        QRcode_free);
    // A null result from the encoder, such as for content too long for any version, becomes an
    // empty optional.
    if (!code)
        return std::nullopt;
    QrCodeMatrix matrix;
    matrix.size = code->width;
    matrix.modules.resize(matrix.size * matrix.size);
    for (int i = 0; i < matrix.size * matrix.size; ++i)
        matrix.modules.setBit(i, code->data[i] & 1);
    return matrix;
}

} // namespace vq
