// The canvas's fonts, made once per thread and kept with the widths of the texts measured in them.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QList>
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
    // `text` shaped into glyph runs placed from a baseline at (0, 0), as QPainter::drawText
    // places them, for a text drawn the second time or more; null while drawing it through
    // the painter costs less, and for texts the painter lays out in its own way (tabs and
    // other control characters) or decorates (underline, strike-out).
    const QList<QGlyphRun>* glyphRuns(const QString& text);

private:
    // What is known of one text in this font.
    struct TextEntry
    {
        int width = -1; // not measured yet
        int draws = 0;
        bool shaped = false;
        QList<QGlyphRun> runs;
    };

    TextEntry& entry(const QString& text);
    QList<QGlyphRun> shape(const QString& text) const;

    QFont mFont;
    QFontMetrics mMetrics;
    int mHeight;
    int mAscent;
    bool mDecorated;
    QHash<QString, TextEntry> mTexts;
    // The entry found last: a text is measured and then drawn, so it is asked for twice in a
    // row. Valid until the next insertion, which makes the new entry the last one.
    const QString* mLastText = nullptr;
    TextEntry* mLastEntry = nullptr;
};

// The font of `family` at `pixelSize` with FontStyle bits (kFontBold ...) for the calling
// thread, made at its first use and shared by the thread's canvases after that.
std::shared_ptr<CanvasFont> ThreadCanvasFont(const QString& family, int pixelSize, int styleBits);

// The application's default font for the calling thread.
std::shared_ptr<CanvasFont> ThreadDefaultCanvasFont();

} // namespace vq
