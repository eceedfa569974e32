// Moving, resizing and snapping figures.
#include "designer/FigureEditing.h"

#include "designer/LabelSize.h"

#include <algorithm>
#include <cstdlib>

namespace vq {
namespace {

// Square, Round rect and Group Field are the kinds with four draggable corners. Lines and Labels
// are not boxes.
bool isBox(TFigureType type)
{
    return type == TFigureType::ftSquare || type == TFigureType::ftRoundRect ||
           type == TFigureType::ftField;
}

bool near(qint32 x, qint32 y, QPoint point)
{
    // The differences are taken in 64 bits, so far-off points cannot overflow. Corner (100,100)
    // reaches point (110,90), since both differences are 10, but not point (111,100).
    return std::llabs(qint64(point.x()) - x) <= kHandleReach &&
           std::llabs(qint64(point.y()) - y) <= kHandleReach;
}

// Writes `value` into `field`, reporting whether it differed.
bool assign(qint32& field, qint32 value)
{
    // An unchanged value reports false, so the callers' "changed" result counts only real edits.
    if (field == value)
        return false;
    field = value;
    return true;
}

// The new begin coordinate of a moved figure on one axis: snapped, at least 0, and pulled back
// so that its far side stays on the page.
qint32 movedBegin(qint32 begin, qint32 end, qint32 delta, qint32 pageSize,
                  qint32 (GridSnapper::*snapAxis)(qint32) const, const GridSnapper& snap)
{
    // begin + delta is summed in 64 bits and clamped to the coordinate limit before snapping.
    qint32 moved = (snap.*snapAxis)(clampCoordinate(qint64(begin) + delta));
    if (moved <= 0)
        moved = 0;
    // extent = end - begin. For example, begin 50, end 150, delta 900 and page 1000 give moved
    // 950; 950 + 100 > 1000, so moved becomes the snap of 900.
    const qint64 extent = qint64(end) - begin;
    if (moved + extent > pageSize)
        moved = (snap.*snapAxis)(clampCoordinate(pageSize - extent));
    return moved;
}

bool moveFigure(TFigureObj& figure, qint32 dx, qint32 dy, qint32 pageWidth, qint32 pageHeight,
                const GridSnapper& snap, int fontDpi)
{
    const qint32 nx =
        movedBegin(figure.XBegin, figure.XEnd, dx, pageWidth, &GridSnapper::SnapX, snap);
    const qint32 ny =
        movedBegin(figure.YBegin, figure.YEnd, dy, pageHeight, &GridSnapper::SnapY, snap);
    // The ends shift by nx minus the old begin, so they must be written before XBegin and YBegin
    // are overwritten.
    bool changed = assign(figure.XEnd, clampCoordinate(qint64(figure.XEnd) + nx - figure.XBegin));
    changed |= assign(figure.YEnd, clampCoordinate(qint64(figure.YEnd) + ny - figure.YBegin));
    changed |= assign(figure.XBegin, nx);
    changed |= assign(figure.YBegin, ny);
    // A Label's shifted ends are replaced by a fresh measurement of its text. A Label with empty
    // text keeps the shifted ends.
    if (figure.FType == TFigureType::ftLabel)
        changed |= SetXEndYEndForLabel(figure, fontDpi);
    return changed;
}

// `snapped` held within 0..extent unless `original` lay outside that range already.
qint32 keptOnPage(qint32 snapped, qint32 original, qint32 extent)
{
    // If extent is 1000, original 995 snapped to 1010 becomes 1000. Original -5 snapped to -10
    // stays -5, because the lower bound drops to -5.
    return std::clamp(snapped, std::min(0, original), std::max(extent, original));
}

} // namespace

qint32 clampCoordinate(qint64 value)
{
    // The value is clamped in 64 bits before narrowing, so the cast never truncates.
    return static_cast<qint32>(std::clamp<qint64>(value, -kCoordinateLimit, kCoordinateLimit));
}

int HandleAtPoint(const TFigureArray& figures, int index, QPoint point)
{
    // An index outside the array means no handle.
    if (index < 0 || index >= figures.size())
        return 0;
    const TFigureObj& f = figures[index];
    // The begin corner is tested first, so it wins when a small figure's corners lie within reach
    // of each other.
    if (near(f.XBegin, f.YBegin, point))
        return 1;
    if (near(f.XEnd, f.YEnd, point))
        return 4;
    // This relies on the enum order from ftSquare to ftField.
    const bool corners = f.FType >= TFigureType::ftSquare && f.FType <= TFigureType::ftField;
    if (corners && near(f.XBegin, f.YEnd, point))
        return 3;
    if (corners && near(f.XEnd, f.YBegin, point))
        return 2;
    return 0;
}

bool MoveSelectedFigures(TFigureArray& figures, qint32 dx, qint32 dy, qint32 pageWidth,
                         qint32 pageHeight, const GridSnapper& snap, int fontDpi)
{
    // Unselected figures are never touched.
    bool changed = false;
    for (TFigureObj& figure : figures) {
        if (figure.Selected)
            changed |= moveFigure(figure, dx, dy, pageWidth, pageHeight, snap, fontDpi);
    }
    return changed;
}

bool ResizeSelectedFigure(TFigureArray& figures, int index, int handle, QPoint point,
                          const GridSnapper& snap, PageBounds page)
{
    if (index < 0 || index >= figures.size())
        return false;
    TFigureObj& f = figures[index];
    const bool line = f.FType == TFigureType::ftLine;
    if (!line && !isBox(f.FType))
        return false;
    // std::max(0, width) keeps the clamp's bounds ordered when the page size is negative.
    const qint32 x = std::clamp(snap.SnapX(clampCoordinate(point.x())), 0, std::max(0, page.width));
    const qint32 y =
        std::clamp(snap.SnapY(clampCoordinate(point.y())), 0, std::max(0, page.height));
    switch (handle) {
    case 1:
        // The bitwise | makes both assignments run; || would skip the second once the first
        // changed.
        return assign(f.XBegin, x) | assign(f.YBegin, y);
    case 2:
        // For a Line, && stops before any assignment, so handles 2 and 3 leave it unchanged.
        return !line && (assign(f.XEnd, x) | assign(f.YBegin, y));
    case 3:
        return !line && (assign(f.XBegin, x) | assign(f.YEnd, y));
    case 4:
        return assign(f.XEnd, x) | assign(f.YEnd, y);
    default:
        return false;
    }
}

bool AlignFiguresToGrid(TFigureArray& figures, const GridSnapper& snap, PageBounds page)
{
    const auto alignX = [&](qint32& x) {
        return assign(x, keptOnPage(snap.SnapX(x), x, page.width));
    };
    const auto alignY = [&](qint32& y) {
        return assign(y, keptOnPage(snap.SnapY(y), y, page.height));
    };
    bool changed = false;
    // Every kind is snapped here, Lines and Labels included.
    for (TFigureObj& f : figures) {
        changed |= alignX(f.XBegin);
        changed |= alignY(f.YBegin);
        changed |= alignX(f.XEnd);
        changed |= alignY(f.YEnd);
    }
    return changed;
}

bool HasTextEditor(TFigureType type)
{
    return isBox(type) || type == TFigureType::ftLabel;
}

void NormalizeBox(TFigureObj& figure)
{
    // Lines and Labels are left unordered.
    if (isBox(figure.FType))
        NormalizeRect(figure);
}

} // namespace vq
