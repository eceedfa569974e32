// The grid dots drawn once into an image and rebuilt only when size or spacing change.
#pragma once

#include <QImage>
#include <QSize>

namespace vq {

// White with black dots (all four bytes 0) at every column 0, sX, 2 sX, ... and row
// 0, sY, 2 sY, ... inside the size, in Format_RGB32.
class GridImage
{
public:
    // The grid for a page bitmap of `size` with dots every `stepX` by `stepY` screen pixels
    // (steps below 1 count as 1). Rebuilds only when one of the three differs from the last
    // call; otherwise returns the image made before.
    const QImage& RebuildGridImage(QSize size, int stepX, int stepY);
    // How many times the image was built (tests check that redraws reuse it).
    int buildCount() const { return mBuilds; }

private:
    QImage mImage;
    int mStepX = 0;
    int mStepY = 0;
    int mBuilds = 0;
};

} // namespace vq
