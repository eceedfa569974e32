// Building the grid dot image.
#include "designer/GridImage.h"

#include <algorithm>

namespace vq {

const QImage& GridImage::RebuildGridImage(QSize size, int stepX, int stepY)
{
    stepX = std::max(stepX, 1);
    stepY = std::max(stepY, 1);
    // The image is reused only after a first build, and only when the size and the clamped steps
    // match that build.
    if (mImage.size() == size && mStepX == stepX && mStepY == stepY && mBuilds > 0)
        return mImage;
    mImage = QImage(size, QImage::Format_RGB32);
    mImage.fill(0xFFFFFFFFu);
    for (int y = 0; y < mImage.height(); y += stepY) {
        // Format_RGB32 pixels are 32 bits, so writing 0 through a quint32 zeroes all four bytes.
        auto* line = reinterpret_cast<quint32*>(mImage.scanLine(y));
        for (int x = 0; x < mImage.width(); x += stepX)
            line[x] = 0;
    }
    mStepX = stepX;
    mStepY = stepY;
    ++mBuilds;
    return mImage;
}

} // namespace vq
