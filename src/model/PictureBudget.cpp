// The picture limits: megapixels per picture, decoded bytes per template.
#include "model/PictureBudget.h"

namespace vq {
namespace {

constexpr qint64 kMegabyte = 1024 * 1024;

QString sizeText(qint64 width, qint64 height)
{
    return QStringLiteral("%1 x %2 pixels").arg(width).arg(height);
}

} // namespace

QString PictureSizeProblem(qint64 width, qint64 height)
{
    // A division keeps hostile sizes from overflowing the product.
    if (width <= 0 || height <= kMaxPicturePixels / width)
        return QString();
    return QStringLiteral("the picture of %1 is larger than the %2 megapixels a picture may have")
        .arg(sizeText(width, height))
        .arg(kMaxPicturePixels / kMegabyte);
}

QString PictureBudget::charge(qint64 width, qint64 height, qint64 decodedBytes)
{
    const QString tooLarge = PictureSizeProblem(width, height);
    if (!tooLarge.isEmpty())
        return tooLarge;
    // Compared against what is left rather than mSpent + decodedBytes, which could overflow; a
    // refused picture charges nothing.
    if (decodedBytes > kMaxTemplatePictureBytes - mSpent)
        return QStringLiteral("the picture of %1 (%2 MB decoded) would take the template's "
                              "pictures beyond %3 MB")
            .arg(sizeText(width, height))
            .arg((decodedBytes + kMegabyte - 1) / kMegabyte)
            .arg(kMaxTemplatePictureBytes / kMegabyte);
    mSpent += decodedBytes;
    return QString();
}

} // namespace vq
