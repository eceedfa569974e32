// JPEG images of pages: 24-bit colour, quality 100, full colour resolution.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vq {

// Encodes `image` as a baseline JPEG file: 24-bit colour, quality 100, no colour subsampling
// (4:4:4). Returns the file's bytes; empty, with `error` set, for a null image or when the
// encoder fails.
QByteArray EncodeJpeg(const QImage& image, QString* error = nullptr);

// Writes encoded image bytes to `fileName` through a temporary file renamed over the old one,
// so a failure leaves an existing file as it was and no partial image behind; a device, FIFO or
// folder of that name is refused and left as it is. Returns false with `error` set on failure.
bool WriteJpegFile(const QString& fileName, const QByteArray& jpeg, QString* error = nullptr);

} // namespace vq
