// One page panel of the preview: a white box that draws its page afresh on every paint.
#pragma once

#include "print/PreviewPainter.h"

#include <QWidget>

namespace vq {

class PreviewPageView : public QWidget
{
    Q_OBJECT

public:
    // `document` must outlive the view.
    PreviewPageView(const PrintDocument& document, QWidget* parent);

    // What to draw: page `pageIndex` of `pages` at `zoom`, with or without the grid.
    void setPage(int pageIndex, int pages, double zoom, bool grid);
    int pageIndex() const { return mPageIndex; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PrintDocument& mDocument;
    int mPageIndex = 0;
    int mPages = 0;
    double mZoom = 1;
    bool mGrid = false;
};

} // namespace vq
