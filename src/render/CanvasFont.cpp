#include "CanvasFont.h"

#include "model/Figure.h"

namespace vq {
namespace {

// Bounds of what a thread keeps: beyond them the cache starts afresh (fonts in use stay valid).
constexpr qsizetype kMaxFonts = 256;
constexpr qsizetype kMaxWidths = 1 << 16;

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
{}

int CanvasFont::width(const QString& text)
{
    if (const auto known = mWidths.constFind(text); known != mWidths.cend())
        return *known;
    if (mWidths.size() >= kMaxWidths)
        mWidths.clear();
    const int width = mMetrics.horizontalAdvance(text);
    mWidths.insert(text, width);
    return width;
}

std::shared_ptr<CanvasFont> ThreadCanvasFont(const QString& family, int pixelSize, int styleBits)
{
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
    thread_local const std::shared_ptr<CanvasFont> font = std::make_shared<CanvasFont>(QFont());
    return font;
}

} // namespace vq
