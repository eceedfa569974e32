// The Cursor tool and the figure-drawing tools.
#include "designer/DesignerTools.h"

#include "designer/FigureEditing.h"
#include "model/FigureHitTest.h"

namespace vq {
namespace {

// A new figure with the designer's defaults at the (already snapped) point.
TFigureObj newFigure(ToolKind kind, const ToolTarget& document, QPoint begin)
{
    TFigureObj figure;
    figure.XBegin = begin.x();
    figure.YBegin = begin.y();
    figure.PenColor = 0;
    figure.BrushColor = 0xFFFFFF;
    figure.LineWidth = document.lineWidth();
    figure.LineStyle = document.lineStyle();
    figure.LeftLine = figure.RightLine = figure.TopLine = figure.BottomLine = true;
    figure.FontName = QByteArrayLiteral("MS Sans Serif");
    figure.FontSize = 12;
    figure.FontStyle = 0;
    figure.FontColor = 0;
    figure.VAlign = TVAlign::vaTop;
    figure.HAlign = THAlign::haCentre;
    figure.FillTransparent = document.DefaultFillTransparent();
    figure.FType = static_cast<TFigureType>(kind);
    // A label gets a fixed 5 by 5 box at once, since the create tool never moves a label's far
    // corner. Other kinds keep their default end until the drag sets it.
    if (figure.FType == TFigureType::ftLabel) {
        figure.XEnd = begin.x() + 5;
        figure.YEnd = begin.y() + 5;
    }
    return figure;
}

void selectClicked(ToolTarget& document, int clicked, Qt::KeyboardModifiers modifiers)
{
    // A click on an empty spot (-1) clears the selection and leaves the toolbar as it is.
    if (clicked == -1) {
        document.DeselectAll();
        return;
    }
    // With Ctrl nothing is deselected first. Without it, a click on another figure deselects all
    // before selecting that figure, and a click on SelectedFigureObj keeps the others selected so
    // they can be dragged together.
    if (modifiers & Qt::ControlModifier) {
        document.setSelectedFigureObj(clicked);
    } else if (clicked != document.SelectedFigureObj()) {
        document.DeselectAll();
        document.setSelectedFigureObj(clicked);
    }
    const TFigureObj& figure = document.figures()[clicked];
    // Either way the toolbar takes the clicked figure's line width and style.
    document.takeLineSettings(figure.LineWidth, figure.LineStyle);
}

} // namespace

void CursorTool::press(ToolTarget& document, Qt::MouseButton button,
                       Qt::KeyboardModifiers modifiers, QPoint point) const
{
    // Selection happens for every button, and the page is redrawn before any drag starts.
    selectClicked(document, FigureAtPoint(document.figures(), document.SelectedFigureObj(), point),
                  modifiers);
    document.redraw();
    // Alt opens the figure's setup instead of starting a drag.
    if (modifiers & Qt::AltModifier) {
        document.setupObject();
        return;
    }
    const int selected = document.SelectedFigureObj();
    if (button != Qt::LeftButton || selected < 0 ||
        !PointOnFigure(document.figures(), selected, point))
        return;
    // The undo step is saved once here, before the first change of the drag.
    document.SaveUndoStep();
    DragState& drag = document.dragState();
    drag.handle = HandleAtPoint(document.figures(), selected, point);
    drag.anchor = point;
    const bool label = document.figures()[selected].FType == TFigureType::ftLabel;
    // A corner hit resizes, unless the figure is a label or Shift is held; both of those move
    // instead.
    const bool resize = drag.handle != 0 && !label && !(modifiers & Qt::ShiftModifier);
    drag.mode = resize ? DragMode::Resizing : DragMode::Moving;
}

void CursorTool::move(ToolTarget& document, QPoint point) const
{
    DragState& drag = document.dragState();
    if (drag.mode == DragMode::Moving) {
        // Offsets are taken in 64 bits, so the difference of two extreme ints cannot overflow.
        document.moveSelected(qint64(point.x()) - drag.anchor.x(),
                              qint64(point.y()) - drag.anchor.y());
        // The anchor becomes the snapped point, not the raw one, so the next offset counts from
        // there. For example, with grid 5, the mouse at 13 gives an anchor of 15.
        drag.anchor = QPoint(document.SnapX(point.x()), document.SnapY(point.y()));
    } else if (drag.mode == DragMode::Resizing) {
        document.resizeSelected(drag.handle, point);
    } else {
        // Without a drag nothing is redrawn.
        return;
    }
    document.redraw();
}

void CursorTool::release(ToolTarget& document, QPoint) const
{
    document.endDrag(true);
}

void CreateFigureTool::press(ToolTarget& document, Qt::MouseButton button, Qt::KeyboardModifiers,
                             QPoint point) const
{
    if (button != Qt::LeftButton)
        return;
    // The page is marked changed and the undo step saved before the figure is appended.
    document.markChanged();
    document.SaveUndoStep();
    qint32 x = document.SnapX(point.x());
    qint32 y = document.SnapY(point.y());
    // No figure starts on the page's left or top edge, also when the grid is not in use.
    if (x == 0)
        x = document.GridStepXPixels();
    if (y == 0)
        y = document.GridStepYPixels();
    const int index = document.appendFigure(newFigure(mKind, document, QPoint(x, y)));
    // The creation drag records the new index, which move and endDrag use; the figure is selected
    // at once.
    document.dragState().mode = DragMode::Creating;
    document.dragState().figure = index;
    document.setSelectedFigureObj(index);
    document.redraw();
}

void CreateFigureTool::move(ToolTarget& document, QPoint point) const
{
    const int index = document.dragState().figure;
    // Follows the pointer only while this creation is recorded and its index is valid.
    if (document.dragState().mode != DragMode::Creating || index < 0 ||
        index >= document.figures().size())
        return;
    document.markChanged();
    // The end is snapped like the start. A label's box stays fixed, but the page is still marked
    // changed and redrawn.
    if (document.figures()[index].FType != TFigureType::ftLabel)
        document.setFigureEnd(index, QPoint(document.SnapX(point.x()), document.SnapY(point.y())));
    document.redraw();
}

void CreateFigureTool::release(ToolTarget& document, QPoint) const
{
    document.endDrag(true);
}

const DesignerTool& toolFor(ToolKind kind)
{
    // One shared instance per kind, built on the first call. The tools hold only mKind, so sharing
    // them carries no drag state.
    static const CursorTool cursor;
    static const CreateFigureTool line(ToolKind::Line);
    static const CreateFigureTool square(ToolKind::Square);
    static const CreateFigureTool roundRect(ToolKind::RoundRect);
    static const CreateFigureTool label(ToolKind::Label);
    static const CreateFigureTool field(ToolKind::Field);
    switch (kind) {
    case ToolKind::Line:
        return line;
    case ToolKind::Square:
        return square;
    case ToolKind::RoundRect:
        return roundRect;
    case ToolKind::Label:
        return label;
    case ToolKind::Field:
        return field;
    default:
        return cursor;
    }
}

} // namespace vq
