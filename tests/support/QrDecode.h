// Reading QR codes back from page images with zbarimg (Debian zbar-tools), byte for byte.
#pragma once

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace vq::test {

inline bool haveZbar()
{
    return !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty();
}

// The bytes encoded in the QR code zbarimg finds in `imageFile` (an image with one code: the
// binary output of several codes runs together); empty when it finds none.
inline QByteArray decodeQrCode(const QString& imageFile)
{
    QProcess zbar;
    // Binary output keeps the encoded bytes exactly, with nothing added.
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Sbinary"),
                QStringLiteral("-Sqrcode.enable"), imageFile});
    if (!zbar.waitForFinished(60000) || zbar.exitCode() != 0)
        return {};
    return zbar.readAllStandardOutput();
}

inline QByteArray decodeQrCode(const QImage& image)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("code.png"));
    image.save(file);
    return decodeQrCode(file);
}

} // namespace vq::test
