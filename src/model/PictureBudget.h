// Limits on the memory decoded pictures may take: one picture alone, and all pictures of a page.
#pragma once

#include <QString>

namespace vq {

// The most pixels one picture may have once decoded.
inline constexpr qint64 kMaxPicturePixels = qint64(64) * 1024 * 1024;
// The most bytes all decoded pictures of one template may take together.
inline constexpr qint64 kMaxTemplatePictureBytes = qint64(512) * 1024 * 1024;

// Why a picture of `width` x `height` pixels is too large to decode; empty when it is not.
QString PictureSizeProblem(qint64 width, qint64 height);

// The decoded bytes of the pictures of one template, counted as they are read from their headers
// and before any of them is decoded.
class PictureBudget
{
public:
    // Takes a picture of `width` x `height` pixels that decodes into `decodedBytes`. Returns why
    // it does not fit (nothing is counted then), or an empty text after counting it.
    QString charge(qint64 width, qint64 height, qint64 decodedBytes);

private:
    qint64 mSpent = 0;
};

} // namespace vq
