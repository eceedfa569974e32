/*
 * Implements the generic fallbacks of CanvasTarget, a PainterTarget that forwards each primitive
 * to a QPainter, and ResampledImage, a process-wide cache of smoothly scaled images guarded by one
 * mutex. PainterTarget's drawShapedText tries large-text images first, then glyph runs from the
 * CanvasFont on PDF painters only, then plain drawText. drawImage resamples only in Resample mode
 * and lets the painter scale the original when ResampledImage gives a null image.
 */
#include "CanvasTarget.h"

#include "render/CanvasFont.h"
#include "render/LargeTextImages.h"

#include <QCache>
#include <QMutex>
#include <QPaintEngine>
#include <QPainter>

namespace vq {
namespace {

// Resampled pictures kept for reuse, by total bytes; larger results are not made at all.
constexpr qint64 kCacheBytes = 256LL * 1024 * 1024;
// Bounds the area of the requested size: 8192 x 4096 is exactly 32 * 1024 * 1024 pixels and is
// still resampled; one pixel more gives a null image.
constexpr qint64 kMaxResampledPixels = 32LL * 1024 * 1024;

struct ResampleKey
{
    // QImage::cacheKey changes when an image is modified, so an edited picture gets new entries
    // rather than a stale result.
    qint64 image;
    int width;
    int height;
    friend bool operator==(const ResampleKey&, const ResampleKey&) = default;
};

size_t qHash(const ResampleKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.image, key.width, key.height);
}

// QCache does no locking of its own, so every access from any thread goes through this one mutex.
QMutex gCacheMutex;
QCache<ResampleKey, QImage> gCache(kCacheBytes);

} // namespace

QImage ResampledImage(const QImage& image, QSize size)
{
    // A null result tells drawImage to let the painter scale the original instead.
    if (image.isNull() || size.isEmpty() ||
        qint64(size.width()) * size.height() > kMaxResampledPixels)
        return {};
    // An image already at the target size is returned as it is and never enters the cache.
    if (image.size() == size)
        return image;
    const ResampleKey key{image.cacheKey(), size.width(), size.height()};
    {
        QMutexLocker lock(&gCacheMutex);
        if (const QImage* cached = gCache.object(key))
            return *cached;
    }
    // The lock is not held while scaling, so other threads are not blocked by a slow smooth scale;
    // two threads may scale the same key at once, and the later insert replaces the earlier entry.
    QImage scaled = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QMutexLocker lock(&gCacheMutex);
    // The cache takes ownership of the heap copy with its byte size as cost (at least 1); the
    // returned `scaled` stays valid whatever the cache later does with its copy.
    gCache.insert(key, new QImage(scaled), qMax<qint64>(1, scaled.sizeInBytes()));
    return scaled;
}

void CanvasTarget::drawShapedText(QPoint baseline, CanvasFont& font, const QColor& color,
                                  const QString& text)
{
    // The default ignores the font's cached runs and draws through drawText with the font's QFont.
    drawText(baseline, font.font(), color, text);
}

void CanvasTarget::fillPath(const QPainterPath& path, const QColor& color)
{
    // The default covers each fill polygon's bounding rectangle, so curved or slanted shapes are
    // filled as rectangles.
    for (const QPolygonF& part : path.toFillPolygons())
        fillRect(part.boundingRect().toRect(), color);
}

PainterTarget::PainterTarget(QPainter& painter, Images images)
    : mPainter(painter)
    , mImages(images)
    , mPdf(painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf)
{
    // Pixel rules are exact only without antialiasing; text keeps its smooth edges.
    mPainter.setRenderHint(QPainter::Antialiasing, false);
    mPainter.setRenderHint(QPainter::TextAntialiasing, true);
}

void PainterTarget::drawLine(QPoint from, QPoint to, const QPen& pen)
{
    mPainter.setPen(pen);
    mPainter.drawLine(from, to);
}

void PainterTarget::fillRect(const QRect& rect, const QColor& color)
{
    mPainter.fillRect(rect, color);
}

void PainterTarget::fillPath(const QPainterPath& path, const QColor& color)
{
    mPainter.fillPath(path, color);
}

void PainterTarget::drawRoundedRect(const QRect& rect, qreal xRadius, qreal yRadius,
                                    const QPen& pen, const QBrush& brush)
{
    mPainter.setPen(pen);
    mPainter.setBrush(brush);
    mPainter.drawRoundedRect(rect, xRadius, yRadius, Qt::AbsoluteSize);
}

void PainterTarget::drawRect(const QRect& rect, const QPen& pen, const QBrush& brush)
{
    mPainter.setPen(pen);
    mPainter.setBrush(brush);
    mPainter.drawRect(rect);
}

void PainterTarget::drawText(QPoint baseline, const QFont& font, const QColor& color,
                             const QString& text)
{
    mPainter.setFont(font);
    setTextPen(color);
    mPainter.drawText(baseline, text);
}

void PainterTarget::drawShapedText(QPoint baseline, CanvasFont& font, const QColor& color,
                                   const QString& text)
{
    // A false return means LargeTextImages drew nothing, and drawing goes on the usual way.
    if (mLargeTextImages && LargeTextImages::draw(mPainter, baseline, font, color, text))
        return;
    // Only PDF painters use cached glyph runs; raster painters always draw through drawText.
    const QList<QGlyphRun>* runs = mPdf ? font.glyphRuns(text) : nullptr;
    if (!runs) {
        drawText(baseline, font.font(), color, text);
        return;
    }
    setTextPen(color);
    // shape() already placed the runs relative to the baseline, so each run is drawn at the
    // baseline point itself.
    for (const QGlyphRun& run : *runs)
        mPainter.drawGlyphRun(baseline, run);
}

// Text takes only its colour from the pen. A solid pen of that colour stays as it is, so a
// vector target does not state the pen anew around every text and line.
void PainterTarget::setTextPen(const QColor& color)
{
    const QPen& pen = mPainter.pen();
    // The pen is replaced only when it is no pen, has a non-solid brush or has another colour.
    if (pen.style() == Qt::NoPen || pen.brush().style() != Qt::SolidPattern || pen.color() != color)
        mPainter.setPen(color);
}

void PainterTarget::drawImage(const QRect& target, const QImage& image)
{
    const QImage resampled =
        mImages == Images::Resample ? ResampledImage(image, target.size()) : QImage();
    if (!resampled.isNull()) {
        mPainter.drawImage(target.topLeft(), resampled);
        return;
    }
    // save and restore keep the smooth-transform hint from leaking into later drawing on the same
    // painter.
    mPainter.save();
    mPainter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    mPainter.drawImage(target, image);
    mPainter.restore();
}

void PainterTarget::combineAnd(const QImage& image)
{
    mPainter.save();
    // RasterOp composition modes work only on raster paint engines, hence combineAnd's rule about
    // raster targets.
    mPainter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    mPainter.drawImage(QPoint(0, 0), image);
    mPainter.restore();
}

} // namespace vq
