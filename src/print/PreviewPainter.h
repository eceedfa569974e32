// Drawing one page of the preview: the label cells, the page itself and the centimetre grid.
#pragma once

#include "print/PrintComposition.h"

#include <QSize>

class QPainter;

namespace vq {

// One page panel of the preview.
struct PreviewPage
{
    int pageIndex = 0;  // zero-based page of the document
    int pages = 0;      // pages of the document; a page at or past it is not drawn
    double zoom = 1;    // screen pixels per page pixel
    QSize box;          // the panel's size in screen pixels
    bool grid = false;  // the one-centimetre grid over the page
    int screenDpi = 96; // the screen the grid is measured on
};

// Paints the panel afresh onto `painter` (nothing is cached): white, then for label sheets the
// dotted outline of every label cell, the page drawn with DrawPrintPage at the zoom, and the
// silver grid when it is on (also over a panel without a page).
void PaintPreviewPage(QPainter& painter, const PrintDocument& document, const PreviewPage& page);

} // namespace vq
