// The designer document: figure menu commands, toolbar values and edits of the page.
#include "designer/DesignerDocument.h"

#include "designer/FigureEditing.h"
#include "designer/LabelSize.h"
#include "model/FigureArrayOps.h"
#include "utils/CodePage.h"

namespace vq {
// The figure is copied before the edit and compared after it, so ProjectChanged is set only on a
// real difference. The result is still true when the edit changed nothing, because a figure was
// selected.
bool DesignerDocument::changeSelected(const std::function<void(TFigureObj&)>& edit)
{
    TFigureObj* figure = editableSelected();
    if (!figure)
        return false;
    const TFigureObj before = *figure;
    edit(*figure);
    if (!(before == *figure))
        markChanged();
    return true;
}

void DesignerDocument::updateFigure(const std::function<void(TFigureObj&)>& edit)
{
    // The redraw follows any edit of a selected figure, changed or not.
    if (changeSelected(edit))
        redraw();
}

void DesignerDocument::BringToFront()
{
    // A capture-less lambda converts to the plain function pointer that restack takes.
    restack([](TFigureArray& figures, int index) { return vq::BringToFront(figures, index); });
}

void DesignerDocument::SendToBack()
{
    restack([](TFigureArray& figures, int index) { return vq::SendToBack(figures, index); });
}

void DesignerDocument::restack(int (*operation)(TFigureArray&, int))
{
    if (!selectedFigure())
        return;
    finishDrag();
    // A snapshot of all figures, because restacking moves figures other than the selected one.
    const TFigureArray before = mPage.figures;
    // The operation returns the selected figure's new index, and the selection follows it.
    const int index = operation(mPage.figures, mSelected);
    if (!(before == mPage.figures))
        markChanged();
    if (index != mSelected) {
        mSelected = index;
        emit selectionChanged(index);
    }
    redraw();
}

void DesignerDocument::setFillColor(TColor color)
{
    updateFigure([color](TFigureObj& f) { f.BrushColor = color; });
}

void DesignerDocument::setDrawColor(TColor color)
{
    updateFigure([color](TFigureObj& f) { f.PenColor = color; });
}

void DesignerDocument::setFillTransparent(qint32 value)
{
    updateFigure([value](TFigureObj& f) { f.FillTransparent = value; });
}

void DesignerDocument::deleteSelected()
{
    // The drag ends even when nothing is selected and the call does nothing else.
    finishDrag();
    if (!selectedFigure())
        return;
    // The undo step is pushed before the deletion, so Undo brings the figure back.
    SaveUndoStep();
    // DeleteFigure supplies the new selection, and the selection is always signalled because the
    // figure at the old index is gone.
    mSelected = vq::DeleteFigure(mPage.figures, mSelected);
    emit selectionChanged(mSelected);
    updateSelectionText();
    markChanged();
    redraw();
}

void DesignerDocument::setupObject()
{
    const TFigureObj* figure = selectedFigure();
    if (!figure)
        return;
    // Only types with a text editor get editorWanted. Every selected figure still marks the
    // project changed and redraws.
    if (HasTextEditor(figure->FType))
        emit editorWanted(mSelected);
    markChanged();
    redraw();
}

void DesignerDocument::setLineWidth(qint32 width)
{
    // The width is kept for new figures even when no figure is selected.
    mLineWidth = width;
    updateFigure([width](TFigureObj& f) { f.LineWidth = width; });
}

void DesignerDocument::setLineStyle(TLineStyle style)
{
    mLineStyle = style;
    updateFigure([style](TFigureObj& f) { f.LineStyle = style; });
}

void DesignerDocument::takeLineSettings(qint32 width, TLineStyle style)
{
    mLineWidth = width;
    mLineStyle = style;
    emit lineSettingsShown(width, style);
}

void DesignerDocument::setFont(const QFont& font, TColor color)
{
    const int dpi = fontDpi();
    updateFigure([&font, color, dpi](TFigureObj& f) {
        f.FontName = toCodePage(font.family());
        // A font without a point size (pointSize() of 0 or less) keeps the figure's old size.
        if (font.pointSize() > 0)
            f.FontSize = font.pointSize();
        f.FontStyle = FontStyleToInt(font);
        f.FontColor = color;
        // A label's box follows its text, so clicks on the resized text still hit it.
        SetXEndYEndForLabel(f, dpi);
    });
}

void DesignerDocument::setFontColor(TColor color)
{
    updateFigure([color](TFigureObj& f) { f.FontColor = color; });
}

void DesignerDocument::setFigurePicture(const QImage& picture)
{
    updateFigure([&picture](TFigureObj& f) { f.BkgPicture = picture; });
}

void DesignerDocument::loadFigurePicture(const QImage& picture)
{
    // The check comes before SaveUndoStep, so no undo step is pushed without a figure.
    if (!selectedFigure())
        return;
    finishDrag();
    SaveUndoStep();
    updateFigure([&picture](TFigureObj& f) {
        f.BkgPicture = picture;
        // Picture and fill change share the one undo step pushed above.
        if (FillsBox(f.FillTransparent))
            f.FillTransparent = kFillFullTransparent;
    });
}

void DesignerDocument::fitLabelToText()
{
    const int dpi = fontDpi();
    updateFigure([dpi](TFigureObj& f) { SetXEndYEndForLabel(f, dpi); });
}

void DesignerDocument::editSelectedFigure(const std::function<void(TFigureObj&)>& edit)
{
    updateFigure(edit);
}

void DesignerDocument::setDefaultFillTransparent(qint32 value)
{
    // Only figures created later take this value, so there is no redraw and no change mark.
    mDefaultFillTransparent = value;
}

void DesignerDocument::setBackgroundPicture(const QImage& picture)
{
    // Clearing an absent picture is a no-op. Any other call marks the project changed, even for
    // the same image.
    if (picture.isNull() && mPage.BackgroundPicture.isNull())
        return;
    mPage.BackgroundPicture = picture;
    markChanged();
    redraw();
}

void DesignerDocument::editPage(const std::function<void(PageDocument&)>& edit)
{
    finishDrag();
    const PageDocument before = mPage;
    edit(mPage);
    // An edit that left the page equal only redraws and does not mark the project changed.
    if (before == mPage) {
        redraw();
        return;
    }
    markChanged();
    // The edit may have changed the page's grid fields, so the grid takes them again.
    takeGridFromPage();
    // The selection is dropped when the edit left fewer figures than the selected index needs.
    if (mSelected >= mPage.figures.size())
        mSelected = -1;
    emit selectionChanged(mSelected); // the figure at the index may be another one now
    updateSelectionText();
    relayout();
}

} // namespace vq
