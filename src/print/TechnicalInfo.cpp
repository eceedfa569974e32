/*
 * Draws the designer's overlay beneath the figures, choosing by page type. For label sheets
 * drawLabelGrid runs first, and the white rounded label is then drawn over the grid inside it.
 * Other pages get the background picture and a dotted printable-area outline. The grid image is
 * ANDed in last, so its black dots darken whatever lies beneath them.
 */
#include "TechnicalInfo.h"

#include "render/FigureRenderer.h"

#include <algorithm>

namespace vq {
namespace {

// Grid lines beyond this many columns or rows lie off any page.
constexpr int kMaxGridLines = 1000;
// Corner size of the designed label before scaling by PageScale; for example, 30 at PageScale 2
// gives 60 pixels.
constexpr int kLabelCorner = 30;

void drawLabelGrid(GdiCanvas& canvas, const TechnicalInfoInput& input)
{
    const PageDocument& page = *input.page;
    const PageGeometry& geometry = *input.geometry;
    canvas.setBrush(Qt::lightGray, true);
    canvas.fillRect(geometry.MarginLeftPixels, geometry.MarginTopPixels,
                    input.bitmapWidth - geometry.MarginRightPixels,
                    input.bitmapHeight - geometry.MarginBottomPixels);
    canvas.setPen(Qt::black, 1, TLineStyle::lsDot);
    const int left = geometry.FromMMToPixelsXScale(page.LabelLeftMarginMM);
    const int top = geometry.FromMMToPixelsYScale(page.LabelTopMarginMM);
    // The caps stop a damaged column or row count from looping over lines that would lie off the
    // page anyway.
    const int columns = std::min(page.LabelColumns, kMaxGridLines);
    const int rows = std::min(page.LabelRows, kMaxGridLines);
    for (int k = 0; k <= columns; ++k) {
        // Each line's offset is converted from the whole product k * step, so rounding is done
        // once per line and does not add up across the grid.
        const int x = left + (k ? geometry.FromMMToPixelsXScale(k * page.LabelHorzStepMM) : 0);
        canvas.moveTo(x, top);
        canvas.lineTo(x, input.bitmapHeight);
    }
    for (int k = 0; k <= rows; ++k) {
        const int y = top + (k ? geometry.FromMMToPixelsYScale(k * page.LabelVertStepMM) : 0);
        canvas.moveTo(left, y);
        canvas.lineTo(input.bitmapWidth, y);
    }
}

} // namespace

void DrawTechnicalInfo(GdiCanvas& canvas, const TechnicalInfoInput& input)
{
    const PageDocument& page = *input.page;
    const EdgeRect& paint = input.geometry->paintRect;
    if (page.pageType == PageType::Labels)
        drawLabelGrid(canvas, input);
    canvas.setBrush(Qt::white, true);
    if (page.pageType == PageType::Labels) {
        canvas.setPen(Qt::black, 1, TLineStyle::lsLine);
        const int corner = kLabelCorner * input.geometry->PageScale;
        canvas.roundRect(paint.left, paint.top, paint.right, paint.bottom, corner, corner);
    } else {
        DrawPictureInBox(page.BackgroundPicture, canvas, 0, 0, input.bitmapWidth,
                         input.bitmapHeight);
        canvas.setPen(Qt::black, 1, TLineStyle::lsDot);
        canvas.moveTo(paint.left, paint.top);
        canvas.lineTo(paint.right, paint.top);
        canvas.lineTo(paint.right, paint.bottom);
        canvas.lineTo(paint.left, paint.bottom);
        canvas.lineTo(paint.left, paint.top);
    }
    if (input.DrawGrid && !input.grid.isNull())
        canvas.target().combineAnd(input.grid);
}

} // namespace vq
