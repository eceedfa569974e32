// The designer's grid: step and unit, showing and snapping, and snapping page coordinates to it.
#pragma once

#include "model/PageDocument.h"
#include "model/PageGeometry.h"

namespace vq {

// Limits of the grid step box.
inline constexpr qint32 kGridStepMax = 10;
inline constexpr qint32 kGridStepStart = 3;
// Smallest step of a unit: 2 for kGridUnitPixels, 1 for kGridUnitMm (and any other value).
qint32 MinimumGridStep(qint32 unit);
// `step` held within the unit's minimum and kGridStepMax.
qint32 ClampGridStep(qint32 step, qint32 unit);

// The grid state of the designer. Plain value: the document owns one.
struct DesignerGrid
{
    qint32 GridStepValue = kGridStepStart; // the grid step box's value as last taken over
    qint32 GridUnit = kGridUnitMm;         // kGridUnitMm or kGridUnitPixels
    bool DrawGrid = true;                  // Grid, "Show grid"
    bool UseGrid = true;                   // Grid, "Use grid": snapping is on

    // The grid step in page pixels: the step itself for pixels, else the step in millimetres at
    // the geometry's scale (so it grows with the page scale). Never below 1, so it can always
    // be divided by.
    qint32 GridStepXPixels(const PageGeometry& geometry) const;
    qint32 GridStepYPixels(const PageGeometry& geometry) const;

    // The nearest multiple of the grid step (halves to the even multiple) while UseGrid is set,
    // else `x` unchanged. Results beyond the int range saturate.
    qint32 SnapX(qint32 x, const PageGeometry& geometry) const;
    qint32 SnapY(qint32 y, const PageGeometry& geometry) const;
};

// Snaps to a grid at a fixed geometry; what the editing routines take.
class GridSnapper
{
public:
    GridSnapper(const DesignerGrid& grid, const PageGeometry& geometry)
        : mGrid(grid)
        , mGeometry(geometry)
    {}
    qint32 SnapX(qint32 x) const { return mGrid.SnapX(x, mGeometry); }
    qint32 SnapY(qint32 y) const { return mGrid.SnapY(y, mGeometry); }
    qint32 stepX() const { return mGrid.GridStepXPixels(mGeometry); }
    qint32 stepY() const { return mGrid.GridStepYPixels(mGeometry); }
    bool useGrid() const { return mGrid.UseGrid; }

private:
    const DesignerGrid& mGrid;
    const PageGeometry& mGeometry;
};

} // namespace vq
