// The designer document: mouse, keys and the drags they start and end.
#include "designer/DesignerDocument.h"

#include "designer/ArrowKeys.h"
#include "designer/FigureEditing.h"
#include "designer/StatusTexts.h"

namespace vq {
namespace {

// Clamps each axis of a mouse point with clampCoordinate, so the tools only ever get clamped page
// pixels.
QPoint clampPoint(QPoint point)
{
    return QPoint(clampCoordinate(point.x()), clampCoordinate(point.y()));
}

} // namespace

void DesignerDocument::setCurrentTool(ToolKind tool)
{
    // Ends any drag without opening an editor before the selection is cleared. A half-drawn figure
    // is normalized and left selected, and endDrag switches to the Cursor tool. DeselectAll then
    // clears the selection and the chosen tool is set.
    finishDrag();
    DeselectAll();
    setToolOnly(tool);
    updateSelectionText();
    redraw();
}

void DesignerDocument::setToolOnly(ToolKind tool)
{
    // Values outside Cursor..Field fall back to Cursor. toolChanged fires only on a real change.
    // cursorWanted fires on every call: arrow for Cursor, cross for each drawing tool.
    if (static_cast<int>(tool) < 0 || static_cast<int>(tool) > static_cast<int>(ToolKind::Field))
        tool = ToolKind::Cursor;
    if (tool != mTool) {
        mTool = tool;
        emit toolChanged(tool);
    }
    emit cursorWanted(tool == ToolKind::Cursor ? Qt::ArrowCursor : Qt::CrossCursor);
}

void DesignerDocument::mousePress(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                  QPoint point)
{
    // A move or resize still recorded at a new press is dropped here, without the NormalizeBox
    // that endDrag would apply. A Creating drag is kept as it is.
    if (mDrag.mode == DragMode::Moving || mDrag.mode == DragMode::Resizing)
        mDrag.mode = DragMode::None;
    // Every button reaches the tool; the tool decides what a press with any other button does.
    toolFor(mTool).press(*this, button, modifiers, clampPoint(point));
    updateSelectionText();
}

void DesignerDocument::mouseMove(Qt::MouseButtons buttonsDown, QPoint point)
{
    // Hovering, or dragging with no drag recorded, never reaches the tools.
    if (!(buttonsDown & Qt::LeftButton) || mDrag.mode == DragMode::None)
        return;
    toolFor(mTool).move(*this, clampPoint(point));
}

void DesignerDocument::mouseRelease(Qt::MouseButton button, QPoint point)
{
    // A right release opens the figure menu for the selection and never reaches the tool. Other
    // buttons besides left are ignored.
    if (button == Qt::RightButton) {
        if (selectedFigure())
            emit figureMenuWanted(mSelected);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    toolFor(mTool).release(*this, clampPoint(point));
    // This test uses the raw point, not the clamped one: a release at exactly (0, 0) also forces
    // the Cursor tool after the tool's own release.
    if (point == QPoint(0, 0))
        setToolOnly(ToolKind::Cursor);
    redraw();
}

void DesignerDocument::showMousePosition(QPoint boxPoint)
{
    const QString text = MousePositionText(mGeometry, boxPoint);
    // Emits positionTextChanged only when the text differs, so moves within one displayed position
    // send nothing.
    if (text == mPositionText)
        return;
    mPositionText = text;
    emit positionTextChanged(text);
}

void DesignerDocument::doubleClick()
{
    setupObject();
}

void DesignerDocument::finishDrag()
{
    endDrag(false);
}

void DesignerDocument::endDrag(bool openEditor)
{
    // The drag is copied and cleared before anything below runs, so calls made from here
    // (including the editorWanted slot) see no drag in progress.
    const DragState drag = mDrag;
    mDrag.mode = DragMode::None;
    mDrag.figure = -1;
    // A resize drag gets its box normalized once at its end. A move drag ends with nothing more.
    if (drag.mode == DragMode::Resizing)
        changeSelected(NormalizeBox);
    if (drag.mode != DragMode::Creating)
        return;
    // Only a creation goes on: the Cursor tool comes back even if the new figure's index is no
    // longer valid.
    setToolOnly(ToolKind::Cursor);
    if (drag.figure < 0 || drag.figure >= mPage.figures.size())
        return;
    NormalizeBox(mPage.figures[drag.figure]);
    // The editor opens only when asked for (a mouse release, not finishDrag) and only for types
    // with a text editor.
    if (openEditor && HasTextEditor(mPage.figures[drag.figure].FType)) {
        setSelectedFigureObj(drag.figure);
        emit editorWanted(drag.figure);
    }
    // The editor's slot may have changed the page; the index is checked again.
    if (drag.figure < mPage.figures.size())
        mPage.figures[drag.figure].Selected = true;
}

void DesignerDocument::moveSelected(qint64 dx, qint64 dy)
{
    // Both offsets are clamped before the move. The page counts as changed only when
    // MoveSelectedFigures reports a change.
    if (MoveSelectedFigures(mPage.figures, clampCoordinate(dx), clampCoordinate(dy),
                            mGeometry.RealPrintPageWidth(), mGeometry.RealPrintPageHeight(),
                            snapper(), fontDpi()))
        markChanged();
}

int DesignerDocument::appendFigure(const TFigureObj& figure)
{
    mPage.figures.append(figure);
    // The index of the appended figure, which is the page size before the append.
    return int(mPage.figures.size() - 1);
}

void DesignerDocument::setFigureEnd(int index, QPoint end)
{
    if (index < 0 || index >= mPage.figures.size())
        return;
    mPage.figures[index].XEnd = end.x();
    mPage.figures[index].YEnd = end.y();
}

void DesignerDocument::resizeSelected(int handle, QPoint point)
{
    // mSelected picks the figure; the page is marked changed only when ResizeSelectedFigure
    // reports a change.
    if (ResizeSelectedFigure(mPage.figures, mSelected, handle, point, snapper(), pageBounds()))
        markChanged();
}

bool DesignerDocument::keyPress(int key, Qt::KeyboardModifiers modifiers)
{
    // Returns whether the key was consumed, so the caller can pass the others on. Escape and
    // Delete are always consumed, Z and Y only with Ctrl (undo, redo), and arrows as arrowKey
    // decides.
    const bool ctrl = modifiers & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Escape:
        setCurrentTool(ToolKind::Cursor);
        return true;
    case Qt::Key_Delete:
        deleteSelected();
        return true;
    case Qt::Key_Z:
        if (ctrl)
            undo();
        return ctrl;
    case Qt::Key_Y:
        if (ctrl)
            redo();
        return ctrl;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return arrowKey(key, modifiers);
    default:
        return false;
    }
}

bool DesignerDocument::arrowKey(int key, Qt::KeyboardModifiers modifiers)
{
    // A mouse drag in progress is ended first, so the key acts on settled figures.
    finishDrag();
    const TFigureObj* figure = selectedFigure();
    // Without a selection the key is not consumed.
    if (!figure)
        return false;
    // The step given to arrowKeyAction is the grid step in page pixels while the grid is in use,
    // else 1 pixel.
    const qint32 stepX = mGrid.UseGrid ? GridStepXPixels() : 1;
    const qint32 stepY = mGrid.UseGrid ? GridStepYPixels() : 1;
    const ArrowKeyAction action = arrowKeyAction(key, modifiers, *figure, stepX, stepY);
    if (action.kind == ArrowKeyAction::Kind::Move) {
        moveSelected(action.dx, action.dy);
    } else if (action.kind == ArrowKeyAction::Kind::Resize) {
        // The resized corner is recorded in the drag state, though no drag is running (finishDrag
        // left the mode at None).
        mDrag.handle = action.handle;
        resizeSelected(action.handle, action.point);
    }
    redraw();
    // Consumed whenever a figure is selected, even if the action neither moved nor resized it.
    return true;
}

} // namespace vq
