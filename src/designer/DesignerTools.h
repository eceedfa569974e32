// The drawing tools of the designer: what a mouse press, move and release over the page do.
#pragma once

#include <QPoint>
#include <Qt>

namespace vq {

class DesignerDocument;

// The tool buttons. Values 1 to 5 equal the TFigureType of the figure the tool draws.
enum class ToolKind : int {
    Cursor = 0,
    Line = 1,
    Square = 2,
    RoundRect = 3,
    Label = 4,
    Field = 5,
};

// What the left mouse button is doing.
enum class DragMode : int { None = 0, Creating = 1, Moving = 2, Resizing = 3 };

// The drag in progress: its mode, the last (snapped) point of a move and the corner being
// dragged (0 none, 1 (XBegin, YBegin), 2 (XEnd, YBegin), 3 (XBegin, YEnd), 4 (XEnd, YEnd)).
// `handle` also records the corner the last arrow key resized; `figure` is the index of the
// figure being created (-1 otherwise).
struct DragState
{
    DragMode mode = DragMode::None;
    QPoint anchor;
    int handle = 0;
    int figure = -1;
};

// One tool. The document calls press for every button; move only while the left button is
// down; release for the left button away from page point (0, 0) handling and the right button
// (the document does those). Points are page pixels. Tools keep no state of their own: the drag
// lives in the document, so any interruption can end it.
class DesignerTool
{
public:
    virtual ~DesignerTool() = default;
    virtual void press(DesignerDocument& document, Qt::MouseButton button,
                       Qt::KeyboardModifiers modifiers, QPoint point) const = 0;
    virtual void move(DesignerDocument& document, QPoint point) const = 0;
    virtual void release(DesignerDocument& document, QPoint point) const = 0;
};

// Selects figures with any button; with the left button on the selected figure starts moving
// it (with all others selected) or dragging one of its corners.
class CursorTool : public DesignerTool
{
public:
    void press(DesignerDocument& document, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
               QPoint point) const override;
    void move(DesignerDocument& document, QPoint point) const override;
    void release(DesignerDocument& document, QPoint point) const override;
};

// Draws one figure of its kind with the left button, then hands over to the Cursor tool.
class CreateFigureTool : public DesignerTool
{
public:
    explicit CreateFigureTool(ToolKind kind)
        : mKind(kind)
    {}
    void press(DesignerDocument& document, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
               QPoint point) const override;
    void move(DesignerDocument& document, QPoint point) const override;
    void release(DesignerDocument& document, QPoint point) const override;

private:
    ToolKind mKind;
};

// The tool object for `kind` (a shared stateless instance; Cursor for values outside 0 to 5).
const DesignerTool& toolFor(ToolKind kind);

} // namespace vq
