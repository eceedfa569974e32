// What an arrow key does to the selected figures: the designer's key table.
#pragma once

#include <QPoint>
#include <Qt>

namespace vq {

struct TFigureObj;

// One arrow key's effect. Move: all selected figures by (dx, dy). Resize: corner `handle` of
// the selected figure to `point` (through ResizeSelectedFigure, so Lines answer to handle 1 only
// and Labels never resize).
struct ArrowKeyAction
{
    enum class Kind { None, Move, Resize };
    Kind kind = Kind::None;
    qint32 dx = 0;
    qint32 dy = 0;
    int handle = 0;
    QPoint point;
};

// The action of `key` (Qt::Key_Left, _Right, _Up, _Down; others give None) with `modifiers` on
// `figure`, the selected one. Left/Right: Ctrl moves the left edge (handle 1), else Shift the
// right edge (handle 2), else all selected move. Up/Down: Shift moves the top edge (handle 1),
// else Ctrl the bottom edge (handle 3), else all selected move. `stepX`/`stepY` are the grid
// steps in page pixels when the grid is in use, else 1.
ArrowKeyAction arrowKeyAction(int key, Qt::KeyboardModifiers modifiers, const TFigureObj& figure,
                              qint32 stepX, qint32 stepY);

} // namespace vq
