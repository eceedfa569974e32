// Texts the raster engine would draw from their outlines, drawn once into an image and reused.
#pragma once

#include <QColor>
#include <QPoint>
#include <QString>

class QPainter;

namespace vq {

class CanvasFont;

// Qt's raster engine keeps rasterised glyphs only up to a pixel size (64 unless
// QT_MAX_CACHED_GLYPH_SIZE says otherwise); larger text is filled from the glyph outlines on every
// draw, which a page of large texts pays on every redraw. Such a text is filled once into a
// transparent image, kept per thread by font, text, colour and place, and composited from there:
// the same coverage blended by the same source-over rule, so the pixels are the ones drawing the
// text gives. A text that moves is filled anew at its new place.
class LargeTextImages
{
public:
    // Draws `text` with its baseline starting at `baseline` from the cache and returns true when
    // the painter and the text allow it (a raster device without transformation, plain
    // source-over, an opaque colour, a font above the glyph cache's size); false leaves the
    // painter untouched for the caller to draw the text itself.
    static bool draw(QPainter& painter, QPoint baseline, const CanvasFont& font,
                     const QColor& color, const QString& text);
};

} // namespace vq
