// Colours (0x00BBGGRR, or a system colour 0x800000nn) as texts: "clRed" or "$00FF0000".
#pragma once

#include <QString>

#include <optional>

namespace vq {

inline constexpr quint32 kClBlack = 0x000000;
inline constexpr quint32 kClWindowText = 0x80000008;
inline constexpr quint32 kClNone = 0x1FFFFFFF;
inline constexpr quint32 kClDefault = 0x20000000;

// The colour's identifier ("clRed", "clBtnFace") when it has one, else "$" and eight
// upper-case hexadecimal digits.
QString colorToText(quint32 color);

// An identifier in any letter case, or a number as StrToIntDefault reads it ("$0000FF", "255");
// no value for any other text.
std::optional<quint32> textToColor(QStringView text);

} // namespace vq
