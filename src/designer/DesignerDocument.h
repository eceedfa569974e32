// The designer's document: the page being edited with its history, selection, tools and grid.
#pragma once

#include "designer/DesignerGrid.h"
#include "designer/DesignerTools.h"
#include "designer/FigureEditing.h"
#include "designer/UndoHistory.h"
#include "model/PageDocument.h"
#include "model/PageGeometry.h"
#include "utils/ScreenResolution.h"

#include <QFont>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

namespace vq {

class PrinterInformation;

// Holds everything the designer edits and every rule of editing, without a window. The main
// window, the object inspector, the dialogs and the tests all act through its operations and
// observe it through its signals; none of them changes the page behind its back.
//
// Conventions of every operation:
// - Page points are page pixels (geometry().MouseToPagePixels turns a paint-box point into one).
// - An operation on "the selected figure" acts on SelectedFigureObj and does nothing when it is
//   -1; every index is checked before use.
// - Every change of the page (figures, their fields, page settings, background) sets
//   ProjectChanged; an operation that changes nothing leaves it alone. Each change ends with
//   redrawWanted (or layoutChanged when the page's size or paint area may have changed).
// - Esc, Delete, Undo, Redo, a tool change, New and Open first end a drag in progress: a figure
//   being created is finished as a release would finish it, without the editor.
class DesignerDocument : public QObject, private ToolTarget
{
    Q_OBJECT

public:
    explicit DesignerDocument(QObject* parent = nullptr);
    ~DesignerDocument() override;

    // --- State -------------------------------------------------------------------------------
    // The page; its `figures` are the current position of the history.
    const PageDocument& page() const { return mPage; }
    const TFigureArray& figures() const override { return mPage.figures; }
    const UndoHistory& history() const { return mHistory; }
    const DesignerGrid& grid() const { return mGrid; }
    // Geometry at the current scale and screen resolution, page setup and paint rect applied.
    const PageGeometry& geometry() const { return mGeometry; }
    const DragState& drag() const { return mDrag; }

    int SelectedFigureObj() const override { return mSelected; }
    // The selected figure, or nullptr when there is none.
    const TFigureObj* selectedFigure() const;
    ToolKind CurrentTool() const { return mTool; }
    qint32 DefaultFillTransparent() const override { return mDefaultFillTransparent; }
    int PageScale() const { return mGeometry.PageScale; }
    // Resolution that turns font points into page pixels (the screen's vertical resolution).
    int fontDpi() const { return mGeometry.ScreenDpiHeight; }
    // The toolbar's line width and style: taken by new figures.
    qint32 lineWidth() const override { return mLineWidth; }
    TLineStyle lineStyle() const override { return mLineStyle; }

    const QString& ProjectName() const { return mProjectName; }
    bool ProjectChanged() const { return mProjectChanged; }
    // The current texts of status panels 1 (selection) and 2 (mouse position).
    const QString& selectionText() const { return mSelectionText; }
    const QString& positionText() const { return mPositionText; }

    // --- Project -----------------------------------------------------------------------------
    // The New commands: a drag ends, the history and selection are reset, the tool becomes
    // Cursor, the page becomes a new page of `type` (ResetPage with `defaults`; the grid keeps
    // its values), the name is emptied and ProjectChanged is set. Asking to save first is the
    // caller's business (it reads ProjectChanged).
    void newPage(PageType type, const PageDefaults& defaults);
    // Loads `fileName` (through OpenProject; failures are reported by MSG). On success the
    // history starts again with the loaded figures, the selection is the last selected figure
    // read, the grid takes the template's step and unit, the name is set and ProjectChanged is
    // cleared. Returns whether the page was loaded; after a failed load the history is reset
    // with whatever the loader left in the page.
    bool openProject(const QString& fileName, const PageDefaults& defaults);
    // Saves the page (SaveProject); on success ProjectChanged is cleared and the name set.
    bool saveProject(const QString& fileName);
    void setProjectName(const QString& name);
    void setProjectChanged(bool changed);

    // Screen resolution (read at every reset by the window; lays the page out again) and printer
    // figures (the page is drawn again with the printer's border).
    void setScreenResolution(ScreenResolution screen);
    void readPrinterCaps(const PrinterInformation* printer);
    // The scale box: held within 1 to 3; lays the page out again. Coordinates do not change.
    void setPageScale(int scale);

    // --- Selection ---------------------------------------------------------------------------
    // The setter rules: nothing when `index` is the current value; otherwise it is stored (an
    // index outside the page becomes -1) and a figure index also sets that figure's Selected
    // (the others keep theirs). Emits selectionChanged.
    void setSelectedFigureObj(int index) override;
    // Clears every Selected flag and sets SelectedFigureObj to -1.
    void DeselectAll() override;

    // --- Tools and mouse ---------------------------------------------------------------------
    // Choosing a tool (the caller checks the page is shown): the drag ends, DeselectAll, the
    // tool, and cursorWanted (cross for drawing tools, arrow for Cursor).
    void setCurrentTool(ToolKind tool);
    // A mouse button pressed, the mouse moved (with the buttons down at that moment, as the
    // system reports them) and a button released over the page, at page point `point`.
    // A press may emit editorWanted ("Setup obj" with Alt); a left release ending a creation
    // emits editorWanted for the new box or label and waits for the slot to return; a right
    // release with a selection emits figureMenuWanted. A left release at page point (0, 0)
    // ends the drag like any release and then returns to the Cursor tool.
    void mousePress(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint point);
    void mouseMove(Qt::MouseButtons buttonsDown, QPoint point);
    void mouseRelease(Qt::MouseButton button, QPoint point);
    // Status panel 2 for a mouse point of the paint box (screen pixels at the current scale).
    void showMousePosition(QPoint boxPoint);
    // A double click on the page: "Setup obj".
    void doubleClick();
    // The keys the main window passes on: Esc (deselect all, Cursor tool), Delete, Ctrl+Z,
    // Ctrl+Y, and the arrow keys (only with a selected figure). Returns whether the key was
    // taken. The caller checks that the page is shown and that no control wants the key.
    bool keyPress(int key, Qt::KeyboardModifiers modifiers);

    // --- History -----------------------------------------------------------------------------
    // Pushes the current figures before an undoable edit (also for callers outside: a dialog
    // that wants its edit undoable calls it first).
    void SaveUndoStep() override;
    // Undo ("Undo") and Redo ("Rendo"): afterwards the selection is the last figure of the
    // restored figures whose Selected is set, else -1. Nothing at the limits.
    void undo();
    void redo();

    // --- The selected figure (figure menu, toolbar, inspector, editor) -----------------------
    void BringToFront();
    void SendToBack();
    void setFillColor(TColor color); // BrushColor
    void setDrawColor(TColor color); // PenColor
    void setFillTransparent(qint32 value);
    // "Delete" and the Delete key: an undo step, then the figure goes; selection -1.
    void deleteSelected();
    // "Setup obj": editorWanted for boxes and labels, then redraw and ProjectChanged.
    void setupObject() override;
    // The toolbar's line width and style: kept for new figures and given to the selected one.
    void setLineWidth(qint32 width);
    void setLineStyle(TLineStyle style);
    // A clicked figure's line width and style become the ones new figures take (the toolbar
    // shows them through lineSettingsShown); the figure itself is not touched.
    void takeLineSettings(qint32 width, TLineStyle style) override;
    // The font dialog's answer (SetFontForSelectedObject): name (to the code page), point size,
    // style bits and colour.
    void setFont(const QFont& font, TColor color);
    void setFontColor(TColor color); // SetFontColorForSelectedObject
    // The figure's picture; a null image clears it.
    void setFigurePicture(const QImage& picture);
    // A picture the user loaded for the selected figure, as one undo step: the picture, and a
    // filled figure becomes "Full transparent" (its fill would hide the picture).
    void loadFigurePicture(const QImage& picture);
    // SetXEndYEndForLabel on the selected figure (a Label with text).
    void fitLabelToText();
    // Any other edit of the selected figure (object inspector, text editor). ProjectChanged is
    // set when the figure differs afterwards. No undo step.
    void editSelectedFigure(const std::function<void(TFigureObj&)>& edit);
    // Draw menu "Transparent": FillTransparent of figures drawn from now on.
    void setDefaultFillTransparent(qint32 value);

    // --- The page ----------------------------------------------------------------------------
    // The background picture; a null image clears it.
    void setBackgroundPicture(const QImage& picture);
    // Any other edit of the page (page setup, label setup moving every figure): applied, the
    // selection checked against the figures, ProjectChanged set when the page differs, the page
    // laid out again. No undo step.
    void editPage(const std::function<void(PageDocument&)>& edit);

    // --- Grid --------------------------------------------------------------------------------
    // The grid step box or unit list changed: the step is raised to the unit's minimum (2 for
    // pixels, 1 for mm) and held at most 10, taken over, stored in the page, the grid redrawn
    // and ProjectChanged set. Returns the step taken (the box shows it).
    qint32 setGridStep(qint32 step, qint32 unit);
    void setDrawGrid(bool draw); // "Show grid"
    void setUseGrid(bool use);   // "Use grid"
    // "Align to grid all object": only with "Use grid"; an undo step, then every coordinate of
    // every figure snapped. Returns whether it ran.
    bool alignToGrid();
    qint32 GridStepXPixels() const override { return mGrid.GridStepXPixels(mGeometry); }
    qint32 GridStepYPixels() const override { return mGrid.GridStepYPixels(mGeometry); }
    qint32 SnapX(qint32 x) const override { return mGrid.SnapX(x, mGeometry); }
    qint32 SnapY(qint32 y) const override { return mGrid.SnapY(y, mGeometry); }

signals:
    // The page must be drawn again (DrawPage): figures, selection marks, grid or background.
    void redrawWanted();
    // The page's size, margins, paint area or scale changed (geometry() is updated): lay the
    // page out again and draw it.
    void layoutChanged();
    // SelectedFigureObj changed, or the figures were replaced (undo, redo, new, open, delete) so
    // the figure at the index may be another one. -1 for none.
    void selectionChanged(int index);
    // UpdateUndoButtons: after every push, undo, redo and reset.
    void undoStateChanged(bool canUndo, bool canRedo);
    void selectionTextChanged(const QString& text); // status panel 1
    void positionTextChanged(const QString& text);  // status panel 2
    // The application-wide mouse pointer: Qt::CrossCursor for drawing tools, else ArrowCursor.
    void cursorWanted(Qt::CursorShape shape);
    void toolChanged(vq::ToolKind tool);
    // The text editor for figure `index`; the slot may run it modally and edit the figure
    // through editSelectedFigure (the figure is SelectedFigureObj).
    void editorWanted(int index);
    // The figure menu at the mouse pointer for figure `index` (SelectedFigureObj).
    void figureMenuWanted(int index);
    // The toolbar's "Line width:" and "Line style:" take a clicked figure's values.
    void lineSettingsShown(qint32 width, vq::TLineStyle style);
    void projectNameChanged(const QString& name);
    void projectChangedChanged(bool changed);
    // Grid step, unit, "Show grid" or "Use grid" changed (the boxes and menu marks follow).
    void gridChanged();
    void pageScaleChanged(int scale);

private:
    // The tools' access (ToolTarget).
    void markChanged() override;
    void redraw() override;
    DragState& dragState() override { return mDrag; }
    // Ends a drag as a release does; a creation opens the editor only with `openEditor`.
    void endDrag(bool openEditor) override;
    void moveSelected(qint64 dx, qint64 dy) override;
    void resizeSelected(int handle, QPoint point) override;
    int appendFigure(const TFigureObj& figure) override;
    void setFigureEnd(int index, QPoint end) override;

    TFigureObj* editableSelected();
    GridSnapper snapper() const { return GridSnapper(mGrid, mGeometry); }
    PageBounds pageBounds() const
    {
        return {mGeometry.RealPrintPageWidth(), mGeometry.RealPrintPageHeight()};
    }
    void relayout();
    void finishDrag();
    void resetEditing();
    void setToolOnly(ToolKind tool);
    void afterHistoryStep();
    void emitUndoState();
    void updateSelectionText();
    void updateFigure(const std::function<void(TFigureObj&)>& edit);
    void restack(int (*operation)(TFigureArray&, int));
    // Applies `edit` to the selected figure, marking the change; false when none is selected.
    bool changeSelected(const std::function<void(TFigureObj&)>& edit);
    bool arrowKey(int key, Qt::KeyboardModifiers modifiers);
    void takeGridFromPage();

    PageDocument mPage;
    UndoHistory mHistory;
    DesignerGrid mGrid;
    PageGeometry mGeometry;
    DragState mDrag;
    int mSelected = -1;
    ToolKind mTool = ToolKind::Cursor;
    qint32 mDefaultFillTransparent = kFillNotTransparent;
    qint32 mLineWidth = 1;
    TLineStyle mLineStyle = TLineStyle::lsLine;
    QString mProjectName;
    bool mProjectChanged = false;
    QString mSelectionText;
    QString mPositionText;
};

} // namespace vq
