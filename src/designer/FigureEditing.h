// Moving, resizing and snapping figures of a page (page pixels throughout).
#pragma once

#include "designer/DesignerGrid.h"
#include "model/Figure.h"

#include <QPoint>

namespace vq {

// Every coordinate the editing routines write stays within +-kCoordinateLimit, the range the
// renderer accepts; sums of coordinates are formed in 64 bits, so no input can overflow.
inline constexpr qint32 kCoordinateLimit = 1 << 26;
qint32 clampCoordinate(qint64 value);

// Distance (page pixels, inclusive on both axes) within which a point grabs a corner.
inline constexpr qint32 kHandleReach = 10;

// The corner of figure `index` under `point`: 1 (XBegin, YBegin), else 4 (XEnd, YEnd), else for
// boxes (kinds 2 to 5) 3 (XBegin, YEnd) and then 2 (XEnd, YBegin); 0 for none or an index
// outside the array.
int HandleAtPoint(const TFigureArray& figures, int index, QPoint point);

// Moves every selected figure by (dx, dy), snapped; a figure stops at 0 on the left and top and
// with its far side on the page edge (pageWidth, pageHeight) on the right and bottom. A Label's
// box is measured again from its text at `fontDpi`. Returns whether any coordinate changed.
bool MoveSelectedFigures(TFigureArray& figures, qint32 dx, qint32 dy, qint32 pageWidth,
                         qint32 pageHeight, const GridSnapper& snap, int fontDpi);

// The page a corner drag or a snap keeps figures on: 0 to width and 0 to height.
struct PageBounds
{
    qint32 width = 0;
    qint32 height = 0;
};

// Drags corner `handle` (1 to 4) of figure `index` to the snapped `point`, held on the page:
// Lines answer to handles 1 and 4, boxes (Square, Round rect, Group Field) to all four, Labels
// and other kinds to none. Returns whether any coordinate changed.
bool ResizeSelectedFigure(TFigureArray& figures, int index, int handle, QPoint point,
                          const GridSnapper& snap, PageBounds page);

// Snaps all four coordinates of every figure, whatever its kind. A coordinate on the page stays
// on it (a snap past an edge stops at the edge); one already off the page only snaps. Returns
// whether any changed.
bool AlignFiguresToGrid(TFigureArray& figures, const GridSnapper& snap, PageBounds page);

// Whether the text editor serves figures of `type` (Square, Round rect, Label, Group Field).
bool HasTextEditor(TFigureType type);

// Orders the corners of a box (Square, Round rect, Group Field) after mouse editing; Lines
// keep their direction and Labels their derived box.
void NormalizeBox(TFigureObj& figure);

} // namespace vq
