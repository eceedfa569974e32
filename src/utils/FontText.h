// A font as the program stores it, and its one-line text form "Arial,10,BI,0,clRed,204".
#pragma once

#include "ColorText.h"

#include <QString>

namespace vq {

enum FontStyleBit : quint8 {
    kFontBold = 1,
    kFontItalic = 2,
    kFontUnderline = 4,
    kFontStrikeOut = 8,
};

enum class FontPitch : quint8 { Default = 0, Variable = 1, Fixed = 2 };

// Everything a stored font carries, including what QFont has no place for (colour, pitch,
// character set).
struct FontInfo
{
    QString name = QStringLiteral("Tahoma");
    int size = 8;     // points
    quint8 style = 0; // FontStyleBit values
    FontPitch pitch = FontPitch::Default;
    quint32 color = kClWindowText; // 0x00BBGGRR or a system colour
    int charset = 1;               // 0 to 255; 1 is the system's default character set

    bool operator==(const FontInfo&) const = default;
};

// "name,size,style,pitch,colour,charset"; the style as the letters B, I, U, S in that order.
QString FontToText(const FontInfo& font);

// Applies the fields of `text`, cut at each "," or ";" and trimmed, to `font`: name, size, style
// letters (any order and case; a present field sets all four styles), pitch, colour, character
// set. Missing fields, and sizes, pitches or character sets that are no valid number, leave the
// attribute as it was; an empty name keeps the name. A colour that is neither an identifier nor a
// number makes the call return false, with the fields before it already applied.
bool TextToFont(QStringView text, FontInfo& font);

} // namespace vq
