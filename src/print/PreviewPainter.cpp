/*
 * Paints one preview panel through a GdiCanvas laid over the QPainter: a white fill, dotted
 * label-cell outlines for label sheets, the page from DrawPrintPage scaled by the panel's zoom,
 * and an optional grid. Page-pixel positions from the document's geometry become screen pixels by
 * multiplying by the zoom and rounding half to even.
 */
#include "PreviewPainter.h"

#include "print/PreviewLayout.h"
#include "utils/Rounding.h"

#include <QPainter>

namespace vq {
namespace {

// Takes qint64 so the cell offsets summed from margins and steps are scaled without 32-bit
// overflow.
int scaled(double zoom, qint64 pagePixels)
{
    return roundHalfEven(static_cast<long double>(zoom) * pagePixels);
}

void drawLabelCells(GdiCanvas& canvas, const PrintDocument& document, double zoom)
{
    const PageDocument& page = document.page;
    const PageGeometry& geometry = document.geometry;
    const qint64 left = geometry.FromMMToPixelsX(page.LabelLeftMarginMM);
    const qint64 top = geometry.FromMMToPixelsY(page.LabelTopMarginMM);
    const qint64 width = geometry.FromMMToPixelsX(page.LabelWidthMM);
    const qint64 height = geometry.FromMMToPixelsY(page.LabelHeightMM);
    const qint64 stepX = geometry.FromMMToPixelsX(page.LabelHorzStepMM);
    const qint64 stepY = geometry.FromMMToPixelsY(page.LabelVertStepMM);
    // The corner radius is 30 page pixels, scaled with the zoom like everything else.
    const int corner = scaled(zoom, 30);
    canvas.setPen(Qt::black, 1, TLineStyle::lsDot);
    canvas.setBrush(Qt::white, true);
    // Every cell is outlined whether or not a card fills it, so the sheet shows its whole layout.
    for (qint64 c = 0; c < page.LabelColumns; ++c) {
        for (qint64 r = 0; r < page.LabelRows; ++r) {
            // Each edge is scaled and rounded on its own, the right and bottom ones from the
            // margin plus size plus whole steps.
            canvas.roundRect(scaled(zoom, left + c * stepX), scaled(zoom, top + r * stepY),
                             scaled(zoom, left + width + c * stepX),
                             scaled(zoom, top + height + r * stepY), corner, corner);
        }
    }
}

void drawGrid(QPainter& painter, QSize box, int step)
{
    // A zero-width pen draws cosmetic one-pixel lines whatever the painter's transform.
    painter.setPen(QPen(QColor(192, 192, 192), 0));
    for (int x = 1; x < box.width(); x += step)
        painter.drawLine(x, 0, x, box.height() - 1);
    for (int y = 1; y < box.height(); y += step)
        painter.drawLine(0, y, box.width() - 1, y);
}

} // namespace

void PaintPreviewPage(QPainter& painter, const PrintDocument& document, const PreviewPage& page)
{
    painter.fillRect(QRect(QPoint(0, 0), page.box), Qt::white);
    // A page index outside 0..pages-1 leaves the panel white; the grid below is still drawn.
    if (page.pageIndex >= 0 && page.pageIndex < page.pages) {
        PainterTarget target(painter);
        GdiCanvas canvas(target, document.context.fontDpi);
        if (document.page.pageType == PageType::Labels)
            drawLabelCells(canvas, document, page.zoom);
        DrawParams params;
        params.PageWidth = page.box.width();
        params.PageHeight = page.box.height();
        // One zoom scales x, y and font sizes alike.
        params.XScale = params.YScale = params.FontScale = page.zoom;
        params.PageIndex = page.pageIndex;
        params.LastPageIndex = page.pages - 1;
        DrawPrintPage(canvas, document, params);
    }
    if (page.grid)
        drawGrid(painter, page.box, PreviewGridStep(page.screenDpi, page.zoom));
}

} // namespace vq
