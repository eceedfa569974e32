// Grid step in page pixels and snapping to it.
#include "designer/DesignerGrid.h"

#include "utils/Rounding.h"

#include <algorithm>

namespace vq {
namespace {

// Divides, rounds to the nearest multiple (halves to even) and multiplies back. For example, 7
// with step 2 gives 3.5, then 4, then 8; 5 with step 2 gives 2.5, then 2, then 4. step is never 0
// here, because GridStep*Pixels return at least 1.
qint32 snap(qint32 value, qint32 step)
{
    // roundHalfEven saturates, so a huge coordinate cannot overflow the product.
    const long double multiple = roundHalfEven(static_cast<long double>(value) / step);
    return roundHalfEven(multiple * step);
}

} // namespace

qint32 MinimumGridStep(qint32 unit)
{
    return unit == kGridUnitPixels ? 2 : 1;
}

qint32 ClampGridStep(qint32 step, qint32 unit)
{
    // std::clamp needs min <= max, which holds: both minimums (1 and 2) lie below kGridStepMax.
    return std::clamp(step, MinimumGridStep(unit), kGridStepMax);
}

qint32 DesignerGrid::GridStepXPixels(const PageGeometry& geometry) const
{
    // A millimetre step may convert to 0 pixels at a small scale; the max below keeps it usable as
    // a divisor.
    const qint32 step =
        GridUnit == kGridUnitPixels ? GridStepValue : geometry.FromMMToPixelsXScale(GridStepValue);
    return std::max(step, 1);
}

qint32 DesignerGrid::GridStepYPixels(const PageGeometry& geometry) const
{
    const qint32 step =
        GridUnit == kGridUnitPixels ? GridStepValue : geometry.FromMMToPixelsYScale(GridStepValue);
    return std::max(step, 1);
}

qint32 DesignerGrid::SnapX(qint32 x, const PageGeometry& geometry) const
{
    return UseGrid ? snap(x, GridStepXPixels(geometry)) : x;
}

qint32 DesignerGrid::SnapY(qint32 y, const PageGeometry& geometry) const
{
    return UseGrid ? snap(y, GridStepYPixels(geometry)) : y;
}

} // namespace vq
