// The designer document: project, layout, selection, history and grid state.
#include "designer/DesignerDocument.h"

#include "designer/FigureEditing.h"
#include "designer/StatusTexts.h"
#include "designer/WheelRules.h"
#include "model/FigureArrayOps.h"
#include "model/TemplateProject.h"

#include <algorithm>

namespace vq {

// The empty page is laid out at once, so geometry() is valid before any project is opened.
DesignerDocument::DesignerDocument(QObject* parent)
    : QObject(parent)
{
    mGeometry.UpdatePageSetup(mPage);
    mGeometry.SetPaintRect(mPage);
}

DesignerDocument::~DesignerDocument() = default;

const TFigureObj* DesignerDocument::selectedFigure() const
{
    // Any index outside the figures, including -1, gives nullptr.
    return mSelected >= 0 && mSelected < mPage.figures.size() ? &mPage.figures[mSelected] : nullptr;
}

TFigureObj* DesignerDocument::editableSelected()
{
    return mSelected >= 0 && mSelected < mPage.figures.size() ? &mPage.figures[mSelected] : nullptr;
}

// --- Project ---------------------------------------------------------------------------------

void DesignerDocument::newPage(PageType type, const PageDefaults& defaults)
{
    finishDrag();
    ResetPage(mPage, type, defaults);
    resetEditing();
    setProjectName(QString());
    markChanged();
    relayout();
}

bool DesignerDocument::openProject(const QString& fileName, const PageDefaults& defaults)
{
    finishDrag();
    TemplateProject project{mPage, mProjectName, mProjectChanged, mSelected};
    const bool loaded = OpenProject(project, fileName, mGeometry.ScreenDpiWidth, defaults);
    // A failed load that left the page equal to the current one changed nothing, so the history,
    // selection and tool stay as they were.
    if (!loaded && project.page == mPage)
        return false; // nothing was read: the page stays as it was
    mPage = std::move(project.page);
    resetEditing();
    if (!loaded) {
        // A half-read file must not leave its grid behind (it would be kept at exit).
        mPage.GridStep = mGrid.GridStepValue;
        mPage.GridUnit = mGrid.GridUnit;
    }
    // The unit is normalised and the step clamped from the page just read, and both are written
    // back into the page.
    takeGridFromPage();
    // Only a full load keeps the loader's selected index. A partial page starts with no selection.
    setSelectedFigureObj(loaded ? project.selectedIndex : -1);
    setProjectName(project.ProjectName);
    setProjectChanged(project.ProjectChanged);
    updateSelectionText();
    relayout();
    return loaded;
}

bool DesignerDocument::saveProject(const QString& fileName)
{
    TemplateProject project{mPage, mProjectName, mProjectChanged, mSelected};
    if (!SaveProject(project, fileName, mGeometry.ScreenDpiWidth))
        return false;
    setProjectName(project.ProjectName);
    setProjectChanged(false);
    return true;
}

void DesignerDocument::setProjectName(const QString& name)
{
    // Equal values return early here and in setProjectChanged, so each signal fires only on a real
    // change.
    if (name == mProjectName)
        return;
    mProjectName = name;
    emit projectNameChanged(name);
}

void DesignerDocument::setProjectChanged(bool changed)
{
    if (changed == mProjectChanged)
        return;
    mProjectChanged = changed;
    emit projectChangedChanged(changed);
}

void DesignerDocument::markChanged()
{
    setProjectChanged(true);
}

void DesignerDocument::resetEditing()
{
    // The drag is cleared before the history reset. selectionChanged(-1) is emitted even when
    // nothing was selected, because the figures behind the index may have been replaced.
    mDrag = DragState();
    mHistory.reset();
    mSelected = -1;
    emit selectionChanged(-1);
    setToolOnly(ToolKind::Cursor);
    updateSelectionText();
    emitUndoState();
}

// --- Layout ----------------------------------------------------------------------------------

void DesignerDocument::setScreenResolution(ScreenResolution screen)
{
    // A resolution of zero or less falls back to kHeadlessDpi, so the page can still be laid out
    // without a screen.
    mGeometry.ScreenDpiWidth = screen.dpiX > 0 ? screen.dpiX : kHeadlessDpi;
    mGeometry.ScreenDpiHeight = screen.dpiY > 0 ? screen.dpiY : kHeadlessDpi;
    relayout();
}

void DesignerDocument::readPrinterCaps(const PrinterInformation* printer)
{
    mGeometry.ReadPrinterCaps(printer);
    redraw(); // the page overlay shows the printer's border
}

void DesignerDocument::setPageScale(int scale)
{
    // The scale is clamped before the comparison. Asking for 5 when the scale is already the
    // maximum 3 clamps to 3 and returns without a signal.
    scale = std::clamp(scale, kPageScaleMin, kPageScaleMax);
    if (scale == mGeometry.PageScale)
        return;
    mGeometry.PageScale = scale;
    emit pageScaleChanged(scale);
    relayout();
}

void DesignerDocument::relayout()
{
    // Page setup comes first, then the paint rect, as in the constructor. layoutChanged then tells
    // the views that geometry() is current.
    mGeometry.UpdatePageSetup(mPage);
    mGeometry.SetPaintRect(mPage);
    emit layoutChanged();
}

void DesignerDocument::redraw()
{
    emit redrawWanted();
}

// --- Selection -------------------------------------------------------------------------------

void DesignerDocument::setSelectedFigureObj(int index)
{
    // An out-of-range index becomes -1 before the comparison. Asking for index 7 on a 3-figure
    // page with nothing selected therefore does nothing.
    if (index < 0 || index >= mPage.figures.size())
        index = -1;
    if (index == mSelected)
        return;
    mSelected = index;
    // Only this figure's flag is set and none are cleared, so several figures can be Selected
    // while the index names one.
    if (index >= 0)
        mPage.figures[index].Selected = true;
    emit selectionChanged(index);
}

void DesignerDocument::DeselectAll()
{
    // The flags are cleared before the index is reset. setSelectedFigureObj never clears flags
    // itself.
    vq::DeselectAll(mPage.figures);
    setSelectedFigureObj(-1);
}

void DesignerDocument::updateSelectionText()
{
    const QString text = SelectionStatusText(mPage.figures);
    if (text == mSelectionText)
        return;
    mSelectionText = text;
    emit selectionTextChanged(text);
}

// --- History ---------------------------------------------------------------------------------

void DesignerDocument::SaveUndoStep()
{
    mHistory.SaveUndoStep(mPage.figures);
    emitUndoState();
}

void DesignerDocument::undo()
{
    finishDrag();
    if (mHistory.undo(mPage.figures))
        afterHistoryStep();
}

void DesignerDocument::redo()
{
    finishDrag();
    if (mHistory.redo(mPage.figures))
        afterHistoryStep();
}

void DesignerDocument::afterHistoryStep()
{
    mSelected = -1;
    // The scan runs from the end, so the last flagged figure wins: with figures 1 and 3 flagged,
    // the selection becomes 3.
    for (qsizetype i = mPage.figures.size() - 1; i >= 0; --i) {
        if (mPage.figures[i].Selected) {
            mSelected = int(i);
            break;
        }
    }
    // This is emitted even when the index is unchanged, because the figures were replaced.
    emit selectionChanged(mSelected);
    updateSelectionText();
    // The page counts as changed after any undo or redo, even one that returns to the saved state.
    markChanged();
    emitUndoState();
    redraw();
}

void DesignerDocument::emitUndoState()
{
    emit undoStateChanged(mHistory.canUndo(), mHistory.canRedo());
}

// --- Grid ------------------------------------------------------------------------------------

qint32 DesignerDocument::setGridStep(qint32 step, qint32 unit)
{
    // Any unit other than pixels is taken as mm.
    unit = unit == kGridUnitPixels ? kGridUnitPixels : kGridUnitMm;
    step = ClampGridStep(step, unit);
    // The clamped step is returned even when nothing changed, so the box shows the value actually
    // in use.
    if (step == mGrid.GridStepValue && unit == mGrid.GridUnit)
        return step;
    // The grid is mirrored into the page so that it is saved with the project.
    mGrid.GridStepValue = mPage.GridStep = step;
    mGrid.GridUnit = mPage.GridUnit = unit;
    markChanged();
    emit gridChanged();
    redraw();
    return step;
}

void DesignerDocument::takeGridFromPage()
{
    mGrid.GridUnit = mPage.GridUnit =
        mPage.GridUnit == kGridUnitPixels ? kGridUnitPixels : kGridUnitMm;
    mGrid.GridStepValue = mPage.GridStep = ClampGridStep(mPage.GridStep, mGrid.GridUnit);
    emit gridChanged();
}

void DesignerDocument::setDrawGrid(bool draw)
{
    if (draw == mGrid.DrawGrid)
        return;
    mGrid.DrawGrid = draw;
    emit gridChanged();
    redraw();
}

void DesignerDocument::setUseGrid(bool use)
{
    if (use == mGrid.UseGrid)
        return;
    mGrid.UseGrid = use;
    emit gridChanged();
}

bool DesignerDocument::alignToGrid()
{
    // Without "Use grid" nothing happens and no undo step is pushed.
    if (!mGrid.UseGrid)
        return false;
    finishDrag();
    // The undo step comes before snapping, so one Undo restores every figure's coordinates.
    SaveUndoStep();
    AlignFiguresToGrid(mPage.figures, snapper(), pageBounds());
    markChanged();
    redraw();
    return true;
}

} // namespace vq
