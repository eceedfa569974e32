// Small helpers for the designer tests: a page with given figures and mouse gestures on it.
#pragma once

#include "designer/DesignerDocument.h"

namespace vq::test {

// Puts `figures` on the page of `document` with nothing to undo and no unsaved change.
inline void placeFigures(DesignerDocument& document, const TFigureArray& figures)
{
    document.editPage([&figures](PageDocument& page) { page.figures = figures; });
    document.setProjectChanged(false);
}

// A left-button drag from `from` to `to` with the current tool.
inline void dragLeft(DesignerDocument& document, QPoint from, QPoint to,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    document.mousePress(Qt::LeftButton, modifiers, from);
    document.mouseMove(Qt::LeftButton, to);
    document.mouseRelease(Qt::LeftButton, to);
}

// A left click at `point` with the current tool.
inline void clickLeft(DesignerDocument& document, QPoint point,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    document.mousePress(Qt::LeftButton, modifiers, point);
    document.mouseRelease(Qt::LeftButton, point);
}

// Draws one figure with `tool` by a drag, the grid not in use.
inline void drawFigure(DesignerDocument& document, ToolKind tool, QPoint from, QPoint to)
{
    document.setCurrentTool(tool);
    dragLeft(document, from, to);
}

} // namespace vq::test
