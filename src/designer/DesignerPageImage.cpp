// Drawing the designer's page bitmap: overlay, grid dots, figures and selection marks.
#include "designer/DesignerPageImage.h"

#include "designer/DesignerDocument.h"
#include "print/TechnicalInfo.h"
#include "render/FigureRenderer.h"

#include <QPainter>

#include <algorithm>

namespace vq {
namespace {

// A damaged page size must not ask for a bitmap of gigabytes; no real page comes near this.
constexpr int kMaxBitmapSide = 16384;

QSize bitmapSize(const PageGeometry& geometry)
{
    // Sizes of zero or below become 1 and huge ones become kMaxBitmapSide; for example, 20000 by
    // -5 gives 16384 by 1.
    return QSize(std::clamp(geometry.PageWidthPixels, 1, kMaxBitmapSide),
                 std::clamp(geometry.PageHeightPixels, 1, kMaxBitmapSide));
}

} // namespace

DesignerPageImage::PageInputs DesignerPageImage::inputsOf(const DesignerDocument& document,
                                                          const MacroContext& macros) const
{
    PageInputs inputs;
    inputs.page = document.page();
    // The copy drops the figures, so comparing inputs compares everything but the figures, which
    // are compared on their own.
    inputs.page.figures.clear();
    inputs.geometry = document.geometry();
    inputs.drawGrid = document.grid().DrawGrid;
    inputs.gridStepX = document.GridStepXPixels();
    inputs.gridStepY = document.GridStepYPixels();
    inputs.macros = macros;
    inputs.largeTextsFromImages = mLargeTextImages;
    return inputs;
}

qsizetype DesignerPageImage::resumableFigures(const PageInputs& inputs,
                                              const TFigureArray& figures) const
{
    // Cards behind the macros can change without the context showing it.
    if (!mResume || inputs.macros.cards || mKept.image.isNull() || !(mKept.inputs == inputs))
        return 0;
    const qsizetype kept = mKept.figures.size();
    // Its figures must also be a prefix of the page's figures. For example, with 3 kept figures
    // and 5 on the page, the first 3 of which are equal, the result is 3.
    if (kept > figures.size() ||
        !std::equal(mKept.figures.begin(), mKept.figures.end(), figures.begin()))
        return 0;
    return kept;
}

const QImage& DesignerPageImage::draw(const DesignerDocument& document, const MacroContext& macros)
{
    PageInputs inputs = inputsOf(document, macros);
    const TFigureArray& figures = document.page().figures;
    // start counts figures the kept bitmap already holds, and unchanged counts leading figures
    // equal to the last redraw's. For example, with 10 figures, a drag on index 6 and nothing
    // kept, start is 0 and unchanged is 6. Figures 0 to 5 are drawn and kept, then 6 to 9 are
    // drawn, and the next drag step resumes at 6.
    const qsizetype start = resumableFigures(inputs, figures);
    // The first figure that differs from the last redraw's: where a drag changes the page.
    qsizetype unchanged = 0;
    if (mResume && !inputs.macros.cards && inputs == mLastInputs)
        unchanged =
            std::mismatch(figures.begin(), figures.end(), mLastFigures.begin(), mLastFigures.end())
                .first -
            figures.begin();
    const qsizetype keepAt = std::max(start, unchanged);
    // When resuming, the kept bitmap is copied back; otherwise drawFigures clears the bitmap
    // because it starts at 0.
    if (start > 0)
        mImage = mKept.image;
    bool drawn = true;
    // A failed partial draw is neither kept nor continued, just as a whole redraw stops at the
    // failing figure.
    if (keepAt > start) {
        drawn = drawFigures(document, inputs, start, keepAt);
        if (drawn)
            mKept = {mImage, figures.first(keepAt), inputs};
    }
    if (drawn)
        drawFigures(document, inputs, keepAt, figures.size());
    // The last inputs and figures are recorded even after a failure, so the next call compares
    // against this attempt.
    mLastInputs = std::move(inputs);
    mLastFigures = figures;
    return mImage;
}

bool DesignerPageImage::drawFigures(const DesignerDocument& document, const PageInputs& inputs,
                                    qsizetype from, qsizetype to)
{
    const PageGeometry& geometry = inputs.geometry;
    const PageDocument& page = document.page();
    const QSize size = bitmapSize(geometry);
    // An empty range after a resume draws nothing. An empty range from 0 still clears the bitmap
    // and draws the overlay.
    if (from > 0 && from == to)
        return true;
    // Only a draw from the first figure reallocates (on a size change) and whitens the bitmap; a
    // resumed draw paints over the kept pixels.
    if (from == 0) {
        if (mImage.size() != size)
            mImage = QImage(size, QImage::Format_RGB32);
        mImage.fill(Qt::white);
    }

    TechnicalInfoInput overlay;
    overlay.page = &page;
    overlay.geometry = &geometry;
    overlay.bitmapWidth = size.width();
    overlay.bitmapHeight = size.height();
    overlay.DrawGrid = inputs.drawGrid;
    // The grid image is rebuilt only for a full draw. Its steps are multiplied by PageScale, the
    // same factor used below for XScale and YScale.
    if (overlay.DrawGrid && from == 0) {
        const int scale = geometry.PageScale;
        overlay.grid =
            mGrid.RebuildGridImage(size, inputs.gridStepX * scale, inputs.gridStepY * scale);
    }

    RenderContext context;
    context.pageType = page.pageType;
    context.BackgroundPicture = page.BackgroundPicture;
    // The lambda holds overlay by reference, so it is valid only while this call runs.
    context.technicalInfo = [&overlay](GdiCanvas& canvas) { DrawTechnicalInfo(canvas, overlay); };
    context.QSOCountOnQSL = page.QSOCountOnQSL;
    context.PointsBetweenQSO = page.PointsBetweenQSO;
    context.fontDpi = document.fontDpi();
    context.macros = inputs.macros;

    DrawParams params;
    params.PageWidth = size.width();
    params.PageHeight = size.height();
    params.XScale = params.YScale = params.FontScale = geometry.PageScale;
    params.ShowSelection = true;
    // The background is drawn only from the first figure, so a resumed draw keeps the kept
    // background.
    params.DrawBackground = from == 0;

    QPainter painter(&mImage);
    PainterTarget target(painter);
    target.setLargeTextsFromImages(mLargeTextImages);
    GdiCanvas canvas(target, document.fontDpi());
    // Only figures [from, to) are drawn. The return value tells draw whether to keep this bitmap
    // and go on.
    return DrawFigures(canvas, page.figures.mid(from, to - from), params, context);
}

} // namespace vq
