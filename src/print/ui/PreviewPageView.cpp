/*
 * Stores one panel's page, count, zoom and grid through setPage and schedules a repaint.
 * paintEvent passes them to PaintPreviewPage, together with the panel's own size as the box and
 * the document's horizontal screen DPI.
 */
#include "PreviewPageView.h"

#include <QPainter>

namespace vq {

PreviewPageView::PreviewPageView(const PrintDocument& document, QWidget* parent)
    : QWidget(parent)
    , mDocument(document)
{
    // Qt then does not clear the background before paintEvent, so covering the whole panel is left
    // to PaintPreviewPage.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewPageView::setPage(int pageIndex, int pages, double zoom, bool grid)
{
    mPageIndex = pageIndex;
    mPages = pages;
    mZoom = zoom;
    mGrid = grid;
    // update() only schedules a paint, so several setPage calls in a row lead to one repaint.
    update();
}

void PreviewPageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PreviewPage page;
    page.pageIndex = mPageIndex;
    page.pages = mPages;
    page.zoom = mZoom;
    page.box = size();
    page.grid = mGrid;
    page.screenDpi = mDocument.geometry.ScreenDpiWidth;
    PaintPreviewPage(painter, mDocument, page);
}

} // namespace vq
