// Large texts filled once per place and composited from kept images.
#include "LargeTextImages.h"

#include "render/CanvasFont.h"

#include <QCache>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <cstdlib>

namespace vq {
namespace {

// What one thread keeps; least recently used images go first.
constexpr qint64 kCacheBytes = 64LL * 1024 * 1024;
// Larger devices are drawn on directly: filling a text takes zeroed memory of the device's size.
constexpr qint64 kMaxDevicePixels = 64LL * 1024 * 1024;
// Qt's raster engine fills glyphs from their outlines above this pixel size.
constexpr int kDefaultGlyphCacheLimit = 64;

int glyphCacheLimit()
{
    static const int limit = [] {
        const int fromEnvironment = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return fromEnvironment > 0 ? fromEnvironment : kDefaultGlyphCacheLimit;
    }();
    return limit;
}

struct TextKey
{
    QString font;
    QString text;
    QRgb color;
    QPoint baseline;
    QSize device;
    friend bool operator==(const TextKey&, const TextKey&) = default;
};

size_t qHash(const TextKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.text, key.color, key.baseline.x(), key.baseline.y(),
                      key.device.width(), key.device.height());
}

// A filled text and where its top-left corner lies on the device.
struct TextImage
{
    QImage image;
    QPoint at;
};

bool suitable(const QPainter& painter, const CanvasFont& font, const QColor& color)
{
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = painter.device();
    return engine && engine->type() == QPaintEngine::Raster && device &&
           qint64(device->width()) * device->height() <= kMaxDevicePixels &&
           painter.worldTransform().type() == QTransform::TxNone && !painter.hasClipping() &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
           painter.opacity() == 1.0 && color.alpha() == 255 &&
           font.font().pixelSize() > glyphCacheLimit();
}

// The text filled onto a transparent device of the target's size at the same place, where the
// outlines are flattened and rasterised from the same coordinates (the rasteriser's rounding
// depends on them), and the part it covers cut out. The zeroed memory is touched only where the
// text lies.
TextImage fill(const QPainter& target, QPoint baseline, const CanvasFont& font, const QColor& color,
               const QString& text)
{
    const QPaintDevice& device = *target.device();
    QPainterPath outline;
    outline.addText(baseline, font.font(), text);
    // Room around the outline for antialiased edges and hinting.
    const int margin = 2 + font.font().pixelSize() / 8;
    const QRect bounds = outline.boundingRect()
                             .toAlignedRect()
                             .adjusted(-margin, -margin, margin, margin)
                             .intersected(QRect(0, 0, device.width(), device.height()));
    if (bounds.isEmpty())
        return {};
    const std::size_t rowBytes = std::size_t(device.width()) * 4;
    void* memory = std::calloc(std::size_t(device.height()), rowBytes);
    if (!memory)
        return {};
    QImage canvas(static_cast<uchar*>(memory), device.width(), device.height(), qsizetype(rowBytes),
                  QImage::Format_ARGB32_Premultiplied, std::free, memory);
    canvas.setDotsPerMeterX(qRound(device.logicalDpiX() / 0.0254));
    canvas.setDotsPerMeterY(qRound(device.logicalDpiY() / 0.0254));
    QPainter painter(&canvas);
    painter.setRenderHints(target.renderHints());
    painter.setFont(font.font());
    painter.setPen(color);
    painter.drawText(baseline, text);
    painter.end();
    return {canvas.copy(bounds), bounds.topLeft()};
}

} // namespace

bool LargeTextImages::draw(QPainter& painter, QPoint baseline, const CanvasFont& font,
                           const QColor& color, const QString& text)
{
    if (!suitable(painter, font, color))
        return false;
    thread_local QCache<TextKey, TextImage> cache(kCacheBytes);
    const QSize device(painter.device()->width(), painter.device()->height());
    const TextKey key{font.font().key(), text, color.rgb(), baseline, device};
    const TextImage* known = cache.object(key);
    if (!known) {
        auto made = std::make_unique<TextImage>(fill(painter, baseline, font, color, text));
        if (made->image.isNull())
            return false;
        const qint64 bytes = made->image.sizeInBytes();
        known = made.get();
        if (!cache.insert(key, made.release(), bytes))
            return false; // larger than the whole cache: drawn directly
    }
    painter.drawImage(known->at, known->image);
    return true;
}

} // namespace vq
