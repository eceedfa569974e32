// The BMP file image in which template files store pictures, at the picture's own bit depth.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vq {

class PictureBudget;

// Bits per pixel the picture is stored with: 1, 4, 8, 24 or 32. A picture read from a BMP file
// image keeps the depth it had there; any other picture takes the depth nearest its format.
int PictureBitCount(const QImage& picture);

// The complete BMP file image of `picture` (file header, info header, palette, rows) at its
// PictureBitCount. Empty for a null picture.
QByteArray EncodeBmp(const QImage& picture);

// Counts the picture of a BMP file image against `budget`, from its header alone. Returns why it
// does not fit; empty when it fits or when the bytes are no BMP file image (DecodeBmp then says
// why).
QString ChargeBmp(const QByteArray& bmp, PictureBudget& budget);

// Reads a BMP file image. Returns a null image when the bytes are not one the reader accepts or
// its picture has more than kMaxPicturePixels, with the reason in `error` when given; the result
// remembers the file's bit depth for EncodeBmp.
QImage DecodeBmp(const QByteArray& bmp, QString* error = nullptr);

} // namespace vq
