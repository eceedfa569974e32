/*
 * Builds a PrintDocument from a template and turns a page index into drawing calls. PrintPageCount
 * and the drawing functions share one mapping from page to card: one card per QSL page, columns ×
 * rows cells per label sheet offset by StartLabel, and QSOCountOnPaper rows per log page.
 * DrawPrintPage dispatches on the page type; the label and log drawers copy the figures, move them
 * into place and call DrawFigures once per card, stopping at RecordCount.
 */
#include "PrintComposition.h"

#include <algorithm>
#include <limits>

namespace vq {
namespace {

// Clamps 64-bit sums back into the 32-bit figure coordinates instead of letting them wrap.
qint32 saturated(qint64 value)
{
    return static_cast<qint32>(std::clamp<qint64>(value, std::numeric_limits<qint32>::min(),
                                                  std::numeric_limits<qint32>::max()));
}

// Ceiling division for a positive denominator: 10 over 4 gives (10 + 3) / 4 = 3.
qint64 ceilDivide(qint64 numerator, qint64 denominator)
{
    return (numerator + denominator - 1) / denominator;
}

// Works on a copy, leaving the template's figures untouched for the next cell.
TFigureArray shifted(const TFigureArray& figures, qint64 dx, qint64 dy)
{
    TFigureArray copy = figures;
    for (TFigureObj& figure : copy) {
        figure.XBegin = saturated(figure.XBegin + dx);
        figure.XEnd = saturated(figure.XEnd + dx);
        figure.YBegin = saturated(figure.YBegin + dy);
        figure.YEnd = saturated(figure.YEnd + dy);
    }
    return copy;
}

} // namespace

RenderContext MakeRenderContext(const PageDocument& page, bool drawEmptyLines,
                                const MacroContext& macros, int fontDpi)
{
    RenderContext context;
    context.pageType = page.pageType;
    context.BackgroundPicture = page.BackgroundPicture;
    context.QSOCountOnQSL = page.QSOCountOnQSL;
    context.PointsBetweenQSO = page.PointsBetweenQSO;
    context.DrawEmptyLines = drawEmptyLines;
    context.fontDpi = fontDpi;
    context.macros = macros;
    return context;
}

PrintDocument MakePrintDocument(const PageDocument& page, bool drawEmptyLines,
                                const MacroContext& macros, int screenDpi)
{
    PrintDocument document;
    document.page = page;
    document.geometry.ScreenDpiWidth = document.geometry.ScreenDpiHeight = screenDpi;
    document.geometry.UpdatePageSetup(page);
    document.geometry.SetPaintRect(page);
    // Without a card source RecordCount is 0.
    document.RecordCount = macros.cards ? macros.cards->recordCount() : 0;
    // The font DPI passed on is the screen DPI.
    document.context = MakeRenderContext(page, drawEmptyLines, macros, screenDpi);
    return document;
}

int PrintPageCount(const PrintDocument& document)
{
    const PageDocument& page = document.page;
    // A QSL card prints one card per page, so its count is RecordCount.
    qint64 pages = document.RecordCount;
    if (page.pageType == PageType::Labels) {
        const qint64 cells = qint64(page.LabelColumns) * page.LabelRows;
        // The skipped StartLabel cells count as used: 10 cards from cell 3 on a 2 × 4 sheet need
        // ceil(13 / 8) = 2 sheets.
        pages =
            cells > 0 ? ceilDivide(qint64(document.RecordCount) + document.StartLabel, cells) : 0;
    } else if (page.pageType == PageType::Log) {
        pages =
            page.QSOCountOnPaper > 0 ? ceilDivide(document.RecordCount, page.QSOCountOnPaper) : 0;
    }
    return saturated(pages);
}

void DrawPrintPage(GdiCanvas& canvas, const PrintDocument& document, const DrawParams& params)
{
    switch (document.page.pageType) {
    case PageType::Labels:
        DrawLabelSheet(canvas, document, params);
        return;
    case PageType::Log:
        DrawLogPage(canvas, document, params);
        return;
    case PageType::QslCard:
        break;
    }
    DrawParams card = params;
    // A QSL card page draws the card whose index equals the page's.
    card.QSOIndex = params.PageIndex;
    DrawFigures(canvas, document.page.figures, card, document.context);
}

void DrawLabelSheet(GdiCanvas& canvas, const PrintDocument& document, const DrawParams& params)
{
    const PageDocument& page = document.page;
    const qint64 cells = qint64(page.LabelColumns) * page.LabelRows;
    const qint64 stepX = document.geometry.FromMMToPixelsX(page.LabelHorzStepMM);
    const qint64 stepY = document.geometry.FromMMToPixelsY(page.LabelVertStepMM);
    DrawParams cell = params;
    cell.ShowSelection = false;
    qint64 slot = 0;
    for (qint64 col = 0; col < page.LabelColumns; ++col) {
        // `slot` runs down each column before the next one, so it equals col * LabelRows + row.
        for (qint64 row = 0; row < page.LabelRows; ++row, ++slot) {
            if (params.PageIndex == 0 && slot < document.StartLabel)
                continue;
            // Example with 8 cells and StartLabel 3: page 0 slot 3 is card 0; page 1 slot 0 is
            // card 8 - 3 = 5.
            const qint64 qso = cells * params.PageIndex + slot - document.StartLabel;
            // Cards fill the cells in order: past the last card every later cell stays empty.
            if (qso >= document.RecordCount)
                return;
            cell.QSOIndex = static_cast<int>(qso);
            // The figures as designed sit in the first cell; each other cell gets a copy moved by
            // whole steps.
            DrawFigures(canvas, shifted(page.figures, stepX * col, stepY * row), cell,
                        document.context);
        }
    }
}

void DrawLogPage(GdiCanvas& canvas, const PrintDocument& document, const DrawParams& params)
{
    const PageDocument& page = document.page;
    TFigureArray fields;
    TFigureArray rest;
    for (const TFigureObj& figure : page.figures)
        (figure.FType == TFigureType::ftField ? fields : rest).append(figure);

    DrawParams common = params;
    common.QSOIndex = -1;
    common.ShowSelection = false;
    DrawFigures(canvas, rest, common, document.context);

    DrawParams row = common;
    // Rows are drawn without the background, which only the shared pass may draw.
    row.DrawBackground = false;
    // Within a row, PageIndex and LastPageIndex carry the row and the last row, not the page.
    row.LastPageIndex = page.QSOCountOnPaper - 1;
    for (qint64 line = 0; line < page.QSOCountOnPaper; ++line) {
        const qint64 qso = qint64(page.QSOCountOnPaper) * params.PageIndex + line;
        if (qso >= document.RecordCount)
            return;
        TFigureArray moved = fields;
        for (TFigureObj& figure : moved) {
            // Each field moves down by its own height less 2 per row: a field from y 100 to 130
            // sits at 128 to 158 on row 1.
            const qint64 height = qint64(figure.YEnd) - figure.YBegin - 2;
            figure.YBegin = saturated(figure.YBegin + height * line);
            figure.YEnd = saturated(figure.YEnd + height * line);
        }
        row.QSOIndex = static_cast<int>(qso);
        row.PageIndex = static_cast<int>(line);
        DrawFigures(canvas, moved, row, document.context);
    }
}

} // namespace vq
