// Where the canvas's drawing goes: a painter at once, or a recording played onto one later.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

namespace vq {

class CanvasFont;

// The primitive calls the canvas makes, already in target pixels.
class CanvasTarget
{
public:
    virtual ~CanvasTarget() = default;
    virtual void drawLine(QPoint from, QPoint to, const QPen& pen) = 0;
    virtual void fillRect(const QRect& rect, const QColor& color) = 0;
    // The outline covers the rectangle's right and bottom edge (QPainter's rule).
    virtual void drawRoundedRect(const QRect& rect, qreal xRadius, qreal yRadius, const QPen& pen,
                                 const QBrush& brush) = 0;
    virtual void drawRect(const QRect& rect, const QPen& pen, const QBrush& brush) = 0;
    virtual void drawText(QPoint baseline, const QFont& font, const QColor& color,
                          const QString& text) = 0;
    // The same text in a canvas font, whose shaped texts a target may reuse.
    virtual void drawShapedText(QPoint baseline, CanvasFont& font, const QColor& color,
                                const QString& text);
    // The image resampled smoothly to `target`'s size, drawn over what lies beneath.
    virtual void drawImage(const QRect& target, const QImage& image) = 0;
    // The area of `path` in `color`, at fractional places (exact shapes in a PDF, edges on whole
    // pixels in a raster without antialiasing). This default fills each part's bounding box.
    virtual void fillPath(const QPainterPath& path, const QColor& color);
    // Combines `image` into the target at (0, 0) with a bitwise AND of the pixels (grid dots,
    // black on white, over a page bitmap). Only raster targets can do it.
    virtual void combineAnd(const QImage& image) = 0;
};

// Draws straight onto an active painter, which must outlive the target.
class PainterTarget : public CanvasTarget
{
public:
    // Raster: images are resampled here, through a cache shared by all threads, so a picture
    // repeated on every page is resampled once. Vector: the painter gets the original image and
    // its target rectangle, so a PDF holds the picture once, at its own resolution.
    enum class Images { Resample, PassOriginal };

    explicit PainterTarget(QPainter& painter, Images images = Images::Resample);

    // Texts above the raster engine's glyph cache size are drawn from images kept per thread
    // (LargeTextImages), with the same pixels: for a target redrawn often with the same texts.
    void setLargeTextsFromImages(bool on) { mLargeTextImages = on; }

    void drawLine(QPoint from, QPoint to, const QPen& pen) override;
    void fillRect(const QRect& rect, const QColor& color) override;
    void drawRoundedRect(const QRect& rect, qreal xRadius, qreal yRadius, const QPen& pen,
                         const QBrush& brush) override;
    void drawRect(const QRect& rect, const QPen& pen, const QBrush& brush) override;
    void drawText(QPoint baseline, const QFont& font, const QColor& color,
                  const QString& text) override;
    // A PDF painter draws texts it drew before from their glyph runs, without shaping them
    // again; the glyphs and their places are the ones drawText gives.
    void drawShapedText(QPoint baseline, CanvasFont& font, const QColor& color,
                        const QString& text) override;
    void drawImage(const QRect& target, const QImage& image) override;
    void fillPath(const QPainterPath& path, const QColor& color) override;
    void combineAnd(const QImage& image) override;

private:
    void setTextPen(const QColor& color);

    QPainter& mPainter;
    Images mImages;
    bool mPdf;
    bool mLargeTextImages = false;
};

// `image` resampled smoothly to `size`, from the shared cache when it was made before. Sizes
// too large to hold in memory give a null image (the caller then lets the painter scale).
QImage ResampledImage(const QImage& image, QSize size);

} // namespace vq
