// A drawing surface with the pixel rules the figure renderer is written for.
#pragma once

#include "model/Figure.h"
#include "render/CanvasFont.h"
#include "render/CanvasTarget.h"

#include <QColor>
#include <QLine>
#include <QPoint>
#include <QString>

#include <memory>

namespace vq {

// A colour as templates store it (0x00BBGGRR) as a QColor.
QColor colorFromColorRef(TColor colorRef);

// All coordinates are integer target pixels. Rectangles are (left, top, right, bottom) with the
// right and bottom edges exclusive; lines leave out their end point. Text is drawn with a
// transparent background and measured in whole pixels; point sizes become pixels at `fontDpi`
// (the resolution the page is laid out in, so a recorded page measures its text as the
// designer's screen does). Fonts and measured widths are kept per thread (CanvasFont). The
// target must outlive the canvas.
class GdiCanvas
{
public:
    GdiCanvas(CanvasTarget& target, int fontDpi);

    CanvasTarget& target() { return mTarget; }

    // A width of 0 is one device pixel whatever the scaling; wider pens have round ends.
    void setPen(const QColor& color, int width, TLineStyle style);
    void setBrush(const QColor& color, bool solid);
    // `styleBits` as a figure's FontStyle (kFontBold ...); other bits are ignored.
    void setFont(const QString& family, int pointSize, const QColor& color, int styleBits);

    void moveTo(int x, int y);
    void lineTo(int x, int y);
    void fillRect(int left, int top, int right, int bottom);
    // The area of `path` in `color` at its fractional places; brush and pen stay as they are.
    void fillPath(const QPainterPath& path, const QColor& color);
    // Outline with the pen, inside with the brush.
    void roundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    void rectangle(int left, int top, int right, int bottom);

    // (x, y) is the top-left corner of the text cell.
    void textOut(int x, int y, const QString& text);
    // One line aligned in the rectangle, not clipped to it.
    void drawText(const QString& text, int left, int top, int right, int bottom, THAlign h,
                  TVAlign v);
    int textWidth(const QString& text) const;
    int textHeight() const;

    // The image resampled smoothly to width x height and drawn at (x, y), covering what lies
    // beneath.
    void drawImage(int x, int y, int width, int height, const QImage& image);

private:
    QBrush brush() const;
    QPen linePen() const;
    QLine drawnPart(QPoint from, QPoint to) const;

    CanvasTarget& mTarget;
    int mFontDpi;
    QPoint mCurrent;
    QPen mPen;
    QColor mBrushColor = Qt::white;
    bool mBrushSolid = true;
    QColor mFontColor = Qt::black;
    std::shared_ptr<CanvasFont> mFont;
};

} // namespace vq
