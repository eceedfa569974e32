/*
 * Builds the designer's central area on a grid. A top strip and a left strip each hold a ruler,
 * and a scroll box holds a content widget. That content widget carries a grey shadow panel, a
 * white page panel and the paint box that copies the page bitmap. The rulers pull their layout
 * through callbacks at each repaint, worked out from where the paint box sits at that moment, so a
 * scroll only has to trigger a repaint. UpdateDrawPanels sizes and places the panels for a page,
 * and setPageShown shows or hides the strips and panels together.
 */
#include "PageView.h"

#include "utils/ui/ScrollBoxZk.h"

#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vq {
namespace {

constexpr int kTopStripHeight = 25;
constexpr int kLeftStripWidth = 35;
constexpr int kPageInset = 8;
constexpr int kShadowOffset = 4;
constexpr int kRangeMargin = 16;

// The panel fills itself with the Window colour of its own palette, so it needs no paint event of
// its own.
QWidget* colouredPanel(QWidget* parent, const QColor& colour, const QString& name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    return panel;
}

} // namespace

PaintBox::PaintBox(const QImage& bitmap, QWidget* parent)
    : QWidget(parent)
    , mBitmap(bitmap)
{
    setObjectName(QStringLiteral("DrawPaintBox"));
    // The paint event covers every pixel, first with white and then with the bitmap, so Qt need
    // not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void PaintBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // White covers whatever part of the box the bitmap does not reach, for example a bitmap
    // smaller than the box.
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, mBitmap);
}

PageView::PageView(const QImage& bitmap, QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    mTopStrip = new QWidget(this);
    mTopStrip->setFixedHeight(kTopStripHeight);
    auto* topLayout = new QHBoxLayout(mTopStrip);
    // The left margin equal to the left strip's width keeps the top ruler over the scroll box's
    // column, clear of the corner above the left ruler.
    topLayout->setContentsMargins(kLeftStripWidth, 0, 0, 0);
    mTopRuler = new RulerWidget(Qt::Horizontal, mTopStrip);
    topLayout->addWidget(mTopRuler);
    mLeftStrip = new QWidget(this);
    mLeftStrip->setFixedWidth(kLeftStripWidth);
    auto* leftLayout = new QVBoxLayout(mLeftStrip);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    mLeftRuler = new RulerWidget(Qt::Vertical, mLeftStrip);
    leftLayout->addWidget(mLeftRuler);
    // Each ruler asks the view for its layout at every repaint, so it never holds a stale origin
    // or pointer.
    mTopRuler->setLayoutSource([this] { return rulerLayout(Qt::Horizontal); });
    mLeftRuler->setLayoutSource([this] { return rulerLayout(Qt::Vertical); });

    mScrollBox = new TScrollBoxZk(this);
    mScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    mScrollBox->setFrameShape(QFrame::NoFrame);
    // The content keeps the size UpdateDrawPanels gives it, so the scroll ranges follow the page
    // rather than the viewport.
    mScrollBox->setWidgetResizable(false);
    mContent = new QWidget;
    mShadowPanel = colouredPanel(mContent, Qt::gray, QStringLiteral("ShadowPanel"));
    mPagePanel = colouredPanel(mContent, Qt::white, QStringLiteral("PagePanel"));
    mPaintBox = new PaintBox(bitmap, mPagePanel);
    mScrollBox->setWidget(mContent);

    grid->addWidget(mTopStrip, 0, 0, 1, 2);
    grid->addWidget(mLeftStrip, 1, 0);
    grid->addWidget(mScrollBox, 1, 1);

    // Scrolling moves the paint box relative to both rulers, so both are redrawn with a fresh
    // origin.
    connect(mScrollBox, &TScrollBoxZk::OnScrollHorz, this, &PageView::repaintRulers);
    connect(mScrollBox, &TScrollBoxZk::OnScrollVert, this, &PageView::repaintRulers);
    setPageShown(false);
}

void PageView::UpdateDrawPanels(QSize pagePixels, bool keepScroll)
{
    if (!keepScroll) {
        mScrollBox->horizontalScrollBar()->setValue(0);
        mScrollBox->verticalScrollBar()->setValue(0);
    }
    // For a 600×400 page, the page panel is at (8,8) and the shadow at (12,12), both 600×400, and
    // the content is 616×416.
    mPagePanel->setGeometry(kPageInset, kPageInset, pagePixels.width(), pagePixels.height());
    mPaintBox->setGeometry(0, 0, pagePixels.width(), pagePixels.height());
    mShadowPanel->setGeometry(mPagePanel->geometry().translated(kShadowOffset, kShadowOffset));
    // Lowering the shadow among the content's children keeps it beneath the page panel, so only
    // its offset edge shows.
    mShadowPanel->lower();
    mContent->resize(pagePixels.width() + kRangeMargin, pagePixels.height() + kRangeMargin);
    // The rulers' origin depends on where the paint box now lies.
    repaintRulers();
}

void PageView::setPageShown(bool shown)
{
    for (QWidget* part :
         {mTopStrip, mLeftStrip, mShadowPanel, mPagePanel, static_cast<QWidget*>(mPaintBox)})
        part->setVisible(shown);
}

bool PageView::pageShown() const
{
    // isHidden reports the flag that setPageShown sets, even while this view or its window is not
    // yet on screen.
    return !mPagePanel->isHidden();
}

void PageView::setFiveMmPixels(int across, int down)
{
    mFiveMmAcross = across;
    mFiveMmDown = down;
}

RulerLayout PageView::rulerLayout(Qt::Orientation orientation) const
{
    const RulerWidget* ruler = orientation == Qt::Horizontal ? mTopRuler : mLeftRuler;
    // 0 mm lies at the paint box's left or top edge, measured from the ruler's own corner, with
    // both mapped into the window. For example, a paint box at window x 100 and a top ruler at x
    // 35 give an origin of 65, and scrolling 30 pixels right makes it 35.
    const QPoint origin =
        mPaintBox->mapTo(window(), QPoint(0, 0)) - ruler->mapTo(window(), QPoint(0, 0));
    // The cursor is taken in ruler pixels and may lie outside the ruler.
    const QPoint pointer = ruler->mapFromGlobal(QCursor::pos());
    RulerLayout layout;
    // The rulers take the scroll area's background colour, so they match the area around the page.
    layout.background = mScrollBox->palette().color(QPalette::Window);
    if (orientation == Qt::Horizontal) {
        layout.origin = origin.x();
        layout.fiveMmPixels = mFiveMmAcross;
        layout.pointer = pointer.x();
    } else {
        layout.origin = origin.y();
        layout.fiveMmPixels = mFiveMmDown;
        layout.pointer = pointer.y();
    }
    return layout;
}

void PageView::repaintRulers()
{
    mTopRuler->update();
    mLeftRuler->update();
}

void PageView::showBitmap()
{
    mPaintBox->update();
}

} // namespace vq
