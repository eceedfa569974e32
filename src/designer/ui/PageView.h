// The designer's central area: ruler strips, the scrolling area, the page panel and its shadow.
#pragma once

#include "designer/ui/Ruler.h"

#include <QImage>
#include <QWidget>

namespace vq {

class TScrollBoxZk;

// Shows the off-screen page bitmap; a repaint only copies it, never redraws the figures.
class PaintBox : public QWidget
{
public:
    PaintBox(const QImage& bitmap, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& mBitmap;
};

// Lays out the page inside the scrolling area: the white page panel 8 pixels in from the top
// left, the grey shadow panel 4 pixels right of and below it, scroll ranges 16 larger than the
// page. The paint box shows `bitmap`, which must outlive the view.
class PageView : public QWidget
{
public:
    explicit PageView(const QImage& bitmap, QWidget* parent = nullptr);

    PaintBox* paintBox() const { return mPaintBox; }
    TScrollBoxZk* scrollBox() const { return mScrollBox; }
    RulerWidget* topRuler() const { return mTopRuler; }
    RulerWidget* leftRuler() const { return mLeftRuler; }

    // UpdateDrawPanels: the page panel and shadow sized to the page, and the scroll positions
    // back to 0 unless `keepScroll`.
    void UpdateDrawPanels(QSize pagePixels, bool keepScroll = false);
    // ShowDrawPanels / HideDrawPanels: the ruler strips, shadow, page panel and paint box.
    void setPageShown(bool shown);
    bool pageShown() const;

    // The rulers' layouts: 0 mm at the paint box's edge, the mouse at the cursor's position.
    void setFiveMmPixels(int across, int down);
    void repaintRulers();
    // Copies the page bitmap onto the screen.
    void showBitmap();

private:
    RulerLayout rulerLayout(Qt::Orientation orientation) const;

    QWidget* mTopStrip = nullptr;
    QWidget* mLeftStrip = nullptr;
    RulerWidget* mTopRuler = nullptr;
    RulerWidget* mLeftRuler = nullptr;
    TScrollBoxZk* mScrollBox = nullptr;
    QWidget* mContent = nullptr;
    QWidget* mShadowPanel = nullptr;
    QWidget* mPagePanel = nullptr;
    PaintBox* mPaintBox = nullptr;
    int mFiveMmAcross = 19;
    int mFiveMmDown = 19;
};

} // namespace vq
