/*
 * Gives each thread its own CanvasFont objects, keyed by family, pixel size and four style bits,
 * and gives each font a table of per-text entries holding the measured width, a draw count and the
 * shaped glyph runs. width and glyphRuns both go through entry, which keeps a pointer to the last
 * entry found, so measuring a text and then drawing it costs one hash search. Both tables are
 * cleared whole when they reach their bound instead of dropping single items.
 */
#include "CanvasFont.h"

#include "model/Figure.h"

#include <QTextLayout>

namespace vq {
namespace {

// Bounds of what a thread keeps: beyond them the cache starts afresh (fonts in use stay valid).
constexpr qsizetype kMaxFonts = 256;
constexpr qsizetype kMaxTexts = 1 << 16;

// styleBits holds only the bold, italic, underline and strike-out bits that ThreadCanvasFont
// keeps, so requests that differ only in other bits share one font.
struct FontKey
{
    QString family;
    int pixelSize;
    int styleBits;
    friend bool operator==(const FontKey&, const FontKey&) = default;
};

size_t qHash(const FontKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.family, key.pixelSize, key.styleBits);
}

} // namespace

CanvasFont::CanvasFont(const QFont& font)
    : mFont(font)
    , mMetrics(font)
    , mHeight(mMetrics.height())
    , mAscent(mMetrics.ascent())
    , mDecorated(font.underline() || font.strikeOut() || font.overline())
{}

CanvasFont::TextEntry& CanvasFont::entry(const QString& text)
{
    if (mLastEntry && *mLastText == text)
        return *mLastEntry;
    auto known = mTexts.find(text);
    if (known == mTexts.end()) {
        // Clearing also drops the entry mLastEntry points at; this is harmless only because the
        // insert below is followed by setting both cached pointers before they are read again.
        if (mTexts.size() >= kMaxTexts)
            mTexts.clear();
        known = mTexts.insert(text, TextEntry());
    }
    mLastText = &known.key();
    mLastEntry = &known.value();
    return *known;
}

int CanvasFont::width(const QString& text)
{
    TextEntry& known = entry(text);
    // -1 marks an unmeasured text, so a measured width of 0 (an empty text) is kept and not
    // measured again.
    if (known.width < 0)
        known.width = mMetrics.horizontalAdvance(text);
    return known.width;
}

const QList<QGlyphRun>* CanvasFont::glyphRuns(const QString& text)
{
    if (mDecorated)
        return nullptr;
    TextEntry& known = entry(text);
    // Shaping into runs costs more than one draw through the painter: worth it from the
    // second draw on.
    if (++known.draws < 2)
        return nullptr;
    // The shaped flag tells "not shaped yet" from "shaped to no runs", so a text that shape()
    // rejects is not tried again on every later draw.
    if (!known.shaped) {
        known.runs = shape(text);
        known.shaped = true;
    }
    // An empty run list, as shape() gives for rejected texts, becomes null so the caller draws
    // through the painter.
    return known.runs.isEmpty() ? nullptr : &known.runs;
}

QList<QGlyphRun> CanvasFont::shape(const QString& text) const
{
    // Tabs, CR, LF and other codes below 0x20, and line or paragraph separators, give no runs.
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            return {};
    }
    QTextLayout layout(text, mFont);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // NoWrap with a line width of 1e9 keeps the whole text on this single line.
    line.setLineWidth(1e9);
    layout.endLayout();
    QList<QGlyphRun> runs = line.glyphRuns();
    // Positions from the line's top-left to positions from the baseline.
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions)
            position.ry() -= line.ascent();
        run.setPositions(positions);
    }
    return runs;
}

std::shared_ptr<CanvasFont> ThreadCanvasFont(const QString& family, int pixelSize, int styleBits)
{
    // Each thread has its own map and its own CanvasFont objects, which keeps every font to the
    // one thread that made it.
    thread_local QHash<FontKey, std::shared_ptr<CanvasFont>> fonts;
    const FontKey key{family, pixelSize,
                      styleBits & (kFontBold | kFontItalic | kFontUnderline | kFontStrikeOut)};
    if (const auto known = fonts.constFind(key); known != fonts.cend())
        return *known;
    if (fonts.size() >= kMaxFonts)
        fonts.clear();
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(key.styleBits & kFontBold);
    font.setItalic(key.styleBits & kFontItalic);
    font.setUnderline(key.styleBits & kFontUnderline);
    font.setStrikeOut(key.styleBits & kFontStrikeOut);
    auto made = std::make_shared<CanvasFont>(font);
    fonts.insert(key, made);
    return made;
}

std::shared_ptr<CanvasFont> ThreadDefaultCanvasFont()
{
    // Made once per thread at its first call, from a default-constructed QFont.
    thread_local const std::shared_ptr<CanvasFont> font = std::make_shared<CanvasFont>(QFont());
    return font;
}

} // namespace vq
