/*
 * Draws millimetre rulers. PaintRuler fills an image with the background, then walks from the
 * layout's origin in steps worth 5 mm each. It alternates numbered short ticks at multiples of 10
 * mm with unnumbered long ticks between them, and finally draws a dotted line at the pointer.
 * RulerWidget keeps an image of its own size, asks its source for a layout at each paint and
 * copies the finished image to the screen.
 */
#include "Ruler.h"

#include <QPainter>

namespace vq {
namespace {

// A layout with a 5 mm step below this draws no ticks (nothing sensible to show).
constexpr int kMinStep = 1;

struct TickShape
{
    // Long ticks start nearer the ruler's outer edge than short ones (10 against 15 on top), and
    // both end at `to`.
    int shortFrom, longFrom, to; // across the ruler
    int bandFrom, bandTo;        // where the numbers stand, across the ruler
};

// On the top ruler the numbers stand in rows 3 to 9 and the ticks reach row 19; on the left ruler
// the numbers stand in columns 3 to 17 and the ticks reach column 24.
const TickShape kTopTicks{15, 10, 20, 3, 10};
const TickShape kLeftTicks{20, 15, 25, 3, 18};

void drawTick(QPainter& painter, Qt::Orientation orientation, int along, int from, int to)
{
    if (orientation == Qt::Horizontal)
        painter.drawLine(along, from, along, to - 1);
    else
        painter.drawLine(from, along, to - 1, along);
}

void drawNumber(QPainter& painter, Qt::Orientation orientation, int along, const TickShape& shape,
                int mm)
{
    const int band = shape.bandTo - shape.bandFrom;
    // The box is centred on the tick, 40 pixels wide across a horizontal ruler or 20 tall along a
    // vertical one, and TextDontClip lets wider numbers spill past it.
    const QRect box = orientation == Qt::Horizontal ? QRect(along - 20, shape.bandFrom, 40, band)
                                                    : QRect(shape.bandFrom, along - 10, band, 20);
    painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, QString::number(mm));
}

} // namespace

void PaintRuler(QImage& image, Qt::Orientation orientation, const RulerLayout& layout)
{
    image.fill(layout.background);
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const TickShape& shape = orientation == Qt::Horizontal ? kTopTicks : kLeftTicks;
    const int length = orientation == Qt::Horizontal ? image.width() : image.height();
    // A step of at least 1 keeps the loop moving when fiveMmPixels is zero or negative.
    const int step = std::max(layout.fiveMmPixels, kMinStep);
    bool longTick = false;
    int mm = 0;
    // mm counts from the origin even while the origin is off the image, so labels stay true after
    // scrolling.
    for (int along = layout.origin; along < length; along += step) {
        // Positions before −step are skipped. With origin −50 and step 19, 0 mm at −50 and 5 mm at
        // −31 are skipped, and 10 mm at −12 is drawn, its number box spanning −32 to 8 so that
        // part of it shows.
        if (along >= -step) {
            if (longTick) {
                drawTick(painter, orientation, along, shape.longFrom, shape.to);
            } else {
                drawTick(painter, orientation, along, shape.shortFrom, shape.to);
                drawNumber(painter, orientation, along, shape, mm);
            }
        }
        longTick = !longTick;
        mm += 5;
    }
    // The default pointer of −1 lies off the image, so no line shows.
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    if (orientation == Qt::Horizontal)
        painter.drawLine(layout.pointer, 0, layout.pointer, image.height() - 1);
    else
        painter.drawLine(0, layout.pointer, image.width() - 1, layout.pointer);
}

RulerWidget::RulerWidget(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent)
    , mOrientation(orientation)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RulerWidget::paintEvent(QPaintEvent*)
{
    // The image is rebuilt only when the widget's size changes, and is otherwise reused.
    if (mImage.size() != size())
        mImage = QImage(size(), QImage::Format_RGB32);
    // A zero-sized widget gives a null image, so nothing is painted.
    if (mImage.isNull())
        return;
    RulerLayout layout = mSource ? mSource() : RulerLayout();
    // A default QColor is invalid, so a source that sets no background gets the widget's own
    // Window colour.
    if (!layout.background.isValid())
        layout.background = palette().color(QPalette::Window);
    PaintRuler(mImage, mOrientation, layout);
    QPainter(this).drawImage(0, 0, mImage);
}

} // namespace vq
