// The canvas rules: exclusive right and bottom edges, lines without their end point, text cells
// placed by their top-left corner and measured in whole pixels.
#include "GdiCanvas.h"

#include "utils/Rounding.h"

#include <algorithm>
#include <cstdlib>

namespace vq {
namespace {

// Beyond this a font is no longer text anyone can read; the bound keeps damaged templates from
// asking the font engine for glyphs of gigapixels.
constexpr int kMaxFontPixels = 16384;
// The widest pen QPen takes.
constexpr int kMaxPenWidth = 32767;

Qt::PenStyle qtPenStyle(TLineStyle style)
{
    switch (style) {
    case TLineStyle::lsDash:
        return Qt::DashLine;
    case TLineStyle::lsDot:
        return Qt::DotLine;
    case TLineStyle::lsDashDot:
        return Qt::DashDotLine;
    case TLineStyle::lsDashDotDot:
        return Qt::DashDotDotLine;
    case TLineStyle::lsLine:
        break;
    }
    // A value outside the list draws solid.
    return Qt::SolidLine;
}

// Point size to the pixel height of the character cell without leading, rounded as Windows'
// MulDiv does (halves away from zero).
int fontPixels(int pointSize, int dpi)
{
    const long long scaled = std::llabs(static_cast<long long>(pointSize) * dpi);
    const long long pixels = (scaled + 36) / 72;
    return static_cast<int>(std::clamp<long long>(pixels, 1, kMaxFontPixels));
}

// The last pixel a line from `from` reaches before `to`: one step back along the major axis,
// on the line through both points.
QPoint pixelBefore(QPoint from, QPoint to)
{
    const qint64 dx = qint64(to.x()) - from.x();
    const qint64 dy = qint64(to.y()) - from.y();
    if (std::llabs(dx) >= std::llabs(dy)) {
        const qint64 x = to.x() - (dx > 0 ? 1 : -1);
        return QPoint(int(x), from.y() + int(roundHalfEven((long double)(x - from.x()) * dy / dx)));
    }
    const qint64 y = to.y() - (dy > 0 ? 1 : -1);
    return QPoint(from.x() + int(roundHalfEven((long double)(y - from.y()) * dx / dy)), int(y));
}

} // namespace

QColor colorFromColorRef(TColor colorRef)
{
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

GdiCanvas::GdiCanvas(CanvasTarget& target, int fontDpi)
    : mTarget(target)
    , mFontDpi(fontDpi > 0 ? fontDpi : 96)
    , mFont(ThreadDefaultCanvasFont())
{
    setPen(Qt::black, 1, TLineStyle::lsLine);
}

void GdiCanvas::setPen(const QColor& color, int width, TLineStyle style)
{
    const int penWidth = std::clamp(width, 0, kMaxPenWidth);
    mPen = QPen(color);
    mPen.setWidth(penWidth);
    mPen.setStyle(qtPenStyle(style));
    mPen.setCapStyle(Qt::RoundCap);
    mPen.setJoinStyle(Qt::RoundJoin);
}

void GdiCanvas::setBrush(const QColor& color, bool solid)
{
    mBrushColor = color;
    mBrushSolid = solid;
}

QBrush GdiCanvas::brush() const
{
    return mBrushSolid ? QBrush(mBrushColor) : QBrush(Qt::NoBrush);
}

void GdiCanvas::setFont(const QString& family, int pointSize, const QColor& color, int styleBits)
{
    mFont = ThreadCanvasFont(family, fontPixels(pointSize, mFontDpi), styleBits);
    mFontColor = color;
}

void GdiCanvas::moveTo(int x, int y)
{
    mCurrent = QPoint(x, y);
}

void GdiCanvas::lineTo(int x, int y)
{
    const QPoint end(x, y);
    if (end != mCurrent) {
        const QLine line = drawnPart(mCurrent, end);
        mTarget.drawLine(line.p1(), line.p2(), linePen());
    }
    mCurrent = end;
}

// A thin line covers its pixels from the start up to the one before the end point: drawn to
// that pixel with both ends included (square caps), on raster and vector targets alike.
QPen GdiCanvas::linePen() const
{
    if (mPen.width() > 1)
        return mPen;
    QPen pen = mPen;
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

QLine GdiCanvas::drawnPart(QPoint from, QPoint to) const
{
    return mPen.width() > 1 ? QLine(from, to) : QLine(from, pixelBefore(from, to));
}

void GdiCanvas::fillRect(int left, int top, int right, int bottom)
{
    if (!mBrushSolid || right <= left || bottom <= top)
        return;
    mTarget.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), mBrushColor);
}

void GdiCanvas::fillPath(const QPainterPath& path, const QColor& color)
{
    mTarget.fillPath(path, color);
}

// An outline drawn by the target covers its rectangle's right and bottom edge, so the rectangle
// handed on ends one pixel inside the exclusive edges.
void GdiCanvas::roundRect(int left, int top, int right, int bottom, int ellipseWidth,
                          int ellipseHeight)
{
    if (right - left < 2 || bottom - top < 2)
        return;
    mTarget.drawRoundedRect(QRect(QPoint(left, top), QPoint(right - 2, bottom - 2)),
                            std::abs(ellipseWidth) / 2.0, std::abs(ellipseHeight) / 2.0, mPen,
                            brush());
}

void GdiCanvas::rectangle(int left, int top, int right, int bottom)
{
    if (right - left < 2 || bottom - top < 2)
        return;
    mTarget.drawRect(QRect(QPoint(left, top), QPoint(right - 2, bottom - 2)), mPen, brush());
}

void GdiCanvas::textOut(int x, int y, const QString& text)
{
    if (!text.isEmpty())
        mTarget.drawShapedText(QPoint(x, y + mFont->ascent()), *mFont, mFontColor, text);
}

void GdiCanvas::drawText(const QString& text, int left, int top, int right, int bottom, THAlign h,
                         TVAlign v)
{
    int x = left;
    if (h == THAlign::haCentre)
        x = left + (right - left - textWidth(text)) / 2;
    else if (h == THAlign::haRight)
        x = right - textWidth(text);
    int y = top;
    if (v == TVAlign::vaCentre)
        y = top + (bottom - top - textHeight()) / 2;
    else if (v == TVAlign::vaBottom)
        y = bottom - textHeight();
    textOut(x, y, text);
}

int GdiCanvas::textWidth(const QString& text) const
{
    return mFont->width(text);
}

int GdiCanvas::textHeight() const
{
    return mFont->height();
}

void GdiCanvas::drawImage(int x, int y, int width, int height, const QImage& image)
{
    if (!image.isNull() && width > 0 && height > 0)
        mTarget.drawImage(QRect(x, y, width, height), image);
}

} // namespace vq
