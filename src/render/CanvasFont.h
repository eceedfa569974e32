// The canvas's fonts, made once per thread and kept with the widths of the texts measured in them.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>

#include <memory>

namespace vq {

// A font with its metrics. Used by one thread only.
class CanvasFont
{
public:
    explicit CanvasFont(const QFont& font);

    const QFont& font() const { return mFont; }
    int height() const { return mHeight; }
    int ascent() const { return mAscent; }
    // The advance of `text` in whole pixels (QFontMetrics::horizontalAdvance), measured once
    // per text: pages repeat their texts, and shaping them is the costly part of measuring.
    int width(const QString& text);

private:
    QFont mFont;
    QFontMetrics mMetrics;
    int mHeight;
    int mAscent;
    QHash<QString, int> mWidths;
};

// The font of `family` at `pixelSize` with FontStyle bits (kFontBold ...) for the calling
// thread, made at its first use and shared by the thread's canvases after that.
std::shared_ptr<CanvasFont> ThreadCanvasFont(const QString& family, int pixelSize, int styleBits);

// The application's default font for the calling thread.
std::shared_ptr<CanvasFont> ThreadDefaultCanvasFont();

} // namespace vq
