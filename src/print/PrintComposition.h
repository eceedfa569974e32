// Composing printed pages: page counts and the drawing of a card, a label sheet or a log page.
#pragma once

#include "config/PrinterCalibration.h"

#include "model/PageDocument.h"
#include "model/PageGeometry.h"
#include "render/FigureRenderer.h"

namespace vq {

// A template together with the cards it prints: everything composition reads.
struct PrintDocument
{
    PageDocument page;     // the template's figures and page settings
    PageGeometry geometry; // page scale 1, UpdatePageSetup done with `page`
    int StartLabel = 0;    // zero-based first label cell of the first sheet
    int RecordCount = 0;   // number of cards
    RenderContext context;
    // Where a print job finds its output's calibration; none when empty.
    CalibrationLookup calibrationFor;
};

// The render context of a template: its page type, background picture and QSO counts.
RenderContext MakeRenderContext(const PageDocument& page, bool drawEmptyLines,
                                const MacroContext& macros, int fontDpi);

// The document of `page` as printed: geometry at page scale 1 for a screen of `screenDpi` with the
// paint rectangle set, the render context, and RecordCount from the macros' cards.
PrintDocument MakePrintDocument(const PageDocument& page, bool drawEmptyLines,
                                const MacroContext& macros, int screenDpi);

// Pages of the document: a card per page, label sheets, or log pages. A sheet without cells or
// a log page without rows holds nothing, so it gives no pages.
int PrintPageCount(const PrintDocument& document);

// Draws page `params.PageIndex` (QSOIndex is chosen here) for the document's page type.
void DrawPrintPage(GdiCanvas& canvas, const PrintDocument& document, const DrawParams& params);
// A sheet of labels, cell by cell down each column; the first StartLabel cells of the first
// sheet stay empty.
void DrawLabelSheet(GdiCanvas& canvas, const PrintDocument& document, const DrawParams& params);
// The page's figures once, then the group fields once per log row, each row moved down by its
// field's height less 2.
void DrawLogPage(GdiCanvas& canvas, const PrintDocument& document, const DrawParams& params);

} // namespace vq
