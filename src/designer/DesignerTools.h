// The drawing tools of the designer: what a mouse press, move and release over the page do.
#pragma once

#include "model/Figure.h"

#include <QPoint>
#include <Qt>

namespace vq {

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

// What a tool may do to the page it edits. The designer document implements it; a tool sees
// nothing else of the document. Points are page pixels.
class ToolTarget
{
public:
    virtual const TFigureArray& figures() const = 0;
    virtual int SelectedFigureObj() const = 0;
    virtual void setSelectedFigureObj(int index) = 0;
    virtual void DeselectAll() = 0;
    // The toolbar's line width and style take a clicked figure's values.
    virtual void takeLineSettings(qint32 width, TLineStyle style) = 0;
    // The values new figures take.
    virtual qint32 lineWidth() const = 0;
    virtual TLineStyle lineStyle() const = 0;
    virtual qint32 DefaultFillTransparent() const = 0;
    virtual void setupObject() = 0;
    virtual void SaveUndoStep() = 0;
    virtual void markChanged() = 0;
    virtual void redraw() = 0;
    // The drag in progress, which the tools start, follow and end.
    virtual DragState& dragState() = 0;
    virtual void endDrag(bool openEditor) = 0;
    virtual void moveSelected(qint64 dx, qint64 dy) = 0;
    virtual void resizeSelected(int handle, QPoint point) = 0;
    // Appends `figure` to the page and returns its index.
    virtual int appendFigure(const TFigureObj& figure) = 0;
    // The far corner of figure `index` (a figure being drawn); ignored for a wrong index.
    virtual void setFigureEnd(int index, QPoint end) = 0;
    virtual qint32 SnapX(qint32 x) const = 0;
    virtual qint32 SnapY(qint32 y) const = 0;
    virtual qint32 GridStepXPixels() const = 0;
    virtual qint32 GridStepYPixels() const = 0;

protected:
    ~ToolTarget() = default;
};

// One tool. The document calls press for every button; move only while the left button is
// down; release for the left button away from page point (0, 0) handling and the right button
// (the document does those). Points are page pixels. Tools keep no state of their own: the drag
// lives in the document, so any interruption can end it.
class DesignerTool
{
public:
    virtual ~DesignerTool() = default;
    virtual void press(ToolTarget& document, Qt::MouseButton button,
                       Qt::KeyboardModifiers modifiers, QPoint point) const = 0;
    virtual void move(ToolTarget& document, QPoint point) const = 0;
    virtual void release(ToolTarget& document, QPoint point) const = 0;
};

// Selects figures with any button; with the left button on the selected figure starts moving
// it (with all others selected) or dragging one of its corners.
class CursorTool : public DesignerTool
{
public:
    void press(ToolTarget& document, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
               QPoint point) const override;
    void move(ToolTarget& document, QPoint point) const override;
    void release(ToolTarget& document, QPoint point) const override;
};

// Draws one figure of its kind with the left button, then hands over to the Cursor tool.
class CreateFigureTool : public DesignerTool
{
public:
    explicit CreateFigureTool(ToolKind kind)
        : mKind(kind)
    {}
    void press(ToolTarget& document, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
               QPoint point) const override;
    void move(ToolTarget& document, QPoint point) const override;
    void release(ToolTarget& document, QPoint point) const override;

private:
    ToolKind mKind;
};

// The tool object for `kind` (a shared stateless instance; Cursor for values outside 0 to 5).
const DesignerTool& toolFor(ToolKind kind);

} // namespace vq
