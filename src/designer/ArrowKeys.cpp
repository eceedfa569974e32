// The arrow-key table of the designer.
#include "designer/ArrowKeys.h"

#include "model/Figure.h"

#include <algorithm>
#include <climits>

namespace vq {
namespace {

ArrowKeyAction moveBy(qint32 dx, qint32 dy)
{
    ArrowKeyAction action;
    action.kind = ArrowKeyAction::Kind::Move;
    action.dx = dx;
    action.dy = dy;
    return action;
}

ArrowKeyAction resize(int handle, qint64 x, qint64 y)
{
    ArrowKeyAction action;
    action.kind = ArrowKeyAction::Kind::Resize;
    action.handle = handle;
    // Each coordinate is clamped into int range, so an edge pushed past the limit stays at the
    // limit: XBegin INT_MAX plus a step of 1 gives INT_MAX, not INT_MIN.
    action.point = QPoint(int(std::clamp<qint64>(x, INT_MIN, INT_MAX)),
                          int(std::clamp<qint64>(y, INT_MIN, INT_MAX)));
    return action;
}

} // namespace

ArrowKeyAction arrowKeyAction(int key, Qt::KeyboardModifiers modifiers, const TFigureObj& figure,
                              qint32 stepX, qint32 stepY)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    // The corners are widened to 64 bits so that adding a step cannot overflow before resize
    // clamps the result.
    const qint64 x1 = figure.XBegin, y1 = figure.YBegin;
    const qint64 x2 = figure.XEnd, y2 = figure.YEnd;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // Left subtracts the step and Right adds it: with stepX 5, Ctrl+Left moves handle 1 from x
        // 20 to 15 and keeps y1.
        const qint64 s = key == Qt::Key_Left ? -qint64(stepX) : stepX;
        if (ctrl)
            return resize(1, x1 + s, y1);
        if (shift)
            return resize(2, x2 + s, y1);
        return moveBy(qint32(s), 0);
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const qint64 s = key == Qt::Key_Up ? -qint64(stepY) : stepY;
        if (shift)
            return resize(1, x1, y1 + s);
        // The bottom edge is handle 3, moved from the figure's own YEnd. Its x stays XBegin.
        if (ctrl)
            return resize(3, x1, y2 + s);
        return moveBy(0, qint32(s));
    }
    default:
        return {};
    }
}

} // namespace vq
