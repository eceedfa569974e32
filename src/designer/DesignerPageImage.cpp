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
    return QSize(std::clamp(geometry.PageWidthPixels, 1, kMaxBitmapSide),
                 std::clamp(geometry.PageHeightPixels, 1, kMaxBitmapSide));
}

} // namespace

const QImage& DesignerPageImage::draw(const DesignerDocument& document, const MacroContext& macros)
{
    const PageGeometry& geometry = document.geometry();
    const PageDocument& page = document.page();
    const QSize size = bitmapSize(geometry);
    if (mImage.size() != size)
        mImage = QImage(size, QImage::Format_RGB32);
    mImage.fill(Qt::white);

    TechnicalInfoInput overlay;
    overlay.page = &page;
    overlay.geometry = &geometry;
    overlay.bitmapWidth = size.width();
    overlay.bitmapHeight = size.height();
    overlay.DrawGrid = document.grid().DrawGrid;
    if (overlay.DrawGrid) {
        const int scale = geometry.PageScale;
        overlay.grid = mGrid.RebuildGridImage(size, document.GridStepXPixels() * scale,
                                              document.GridStepYPixels() * scale);
    }

    RenderContext context;
    context.pageType = page.pageType;
    context.BackgroundPicture = page.BackgroundPicture;
    context.technicalInfo = [&overlay](GdiCanvas& canvas) { DrawTechnicalInfo(canvas, overlay); };
    context.QSOCountOnQSL = page.QSOCountOnQSL;
    context.PointsBetweenQSO = page.PointsBetweenQSO;
    context.fontDpi = document.fontDpi();
    context.macros = macros;

    DrawParams params;
    params.PageWidth = size.width();
    params.PageHeight = size.height();
    params.XScale = params.YScale = params.FontScale = geometry.PageScale;
    params.ShowSelection = true;

    QPainter painter(&mImage);
    PainterTarget target(painter);
    target.setLargeTextsFromImages(mLargeTextImages);
    GdiCanvas canvas(target, document.fontDpi());
    DrawFigures(canvas, page.figures, params, context);
    return mImage;
}

} // namespace vq
