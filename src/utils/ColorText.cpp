/*
 * Converts colour values to and from text through a table of identifiers and their values,
 * searched in order both ways. A value with no entry is written as "$" and eight hexadecimal
 * digits. A text that matches no name is read as a number.
 */
#include "ColorText.h"

#include "NumberText.h"

#include <array>

namespace vq {
namespace {

// Pairs a colour value with its identifier.
struct ColorName
{
    quint32 color;
    const char* name;
};

// The first name of a colour is the one written.
const std::array<ColorName, 52> kColorNames = {{
    {0x000000, "clBlack"},
    {0x000080, "clMaroon"},
    {0x008000, "clGreen"},
    {0x008080, "clOlive"},
    {0x800000, "clNavy"},
    {0x800080, "clPurple"},
    {0x808000, "clTeal"},
    {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},
    {0x00FF00, "clLime"},
    {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},
    {0xFF00FF, "clFuchsia"},
    {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"},
    {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},
    {0xA4A0A0, "clMedGray"},
    {0x8000000A, "clActiveBorder"},
    {0x80000002, "clActiveCaption"},
    {0x8000000C, "clAppWorkSpace"},
    {0x80000001, "clBackground"},
    {0x8000000F, "clBtnFace"},
    {0x80000014, "clBtnHighlight"},
    {0x80000010, "clBtnShadow"},
    {0x80000012, "clBtnText"},
    {0x80000009, "clCaptionText"},
    {0x8000001B, "clGradientActiveCaption"},
    {0x8000001C, "clGradientInactiveCaption"},
    {0x80000011, "clGrayText"},
    {0x8000000D, "clHighlight"},
    {0x8000000E, "clHighlightText"},
    {0x8000001A, "clHotLight"},
    {0x8000000B, "clInactiveBorder"},
    {0x80000003, "clInactiveCaption"},
    {0x80000013, "clInactiveCaptionText"},
    {0x80000018, "clInfoBk"},
    {0x80000017, "clInfoText"},
    {0x80000004, "clMenu"},
    {0x8000001E, "clMenuBar"},
    {0x8000001D, "clMenuHighlight"},
    {0x80000007, "clMenuText"},
    {0x80000000, "clScrollBar"},
    {0x80000015, "cl3DDkShadow"},
    {0x80000016, "cl3DLight"},
    {0x80000005, "clWindow"},
    {0x80000006, "clWindowFrame"},
    {0x80000008, "clWindowText"},
    {kClNone, "clNone"},
    {kClDefault, "clDefault"},
}};

} // namespace

QString colorToText(quint32 color)
{
    // A linear search in table order, so the first entry with the value is the one returned.
    for (const ColorName& entry : kColorNames) {
        if (entry.color == color)
            return QString::fromLatin1(entry.name);
    }
    // E.g. 0x123456 gives "$00123456": padded to eight digits and upper-cased, which leaves the
    // "$" unchanged.
    return QStringLiteral("$%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<quint32> textToColor(QStringView text)
{
    for (const ColorName& entry : kColorNames) {
        // Names are tried before numbers, in any case, so "CLRED" gives the value of clRed.
        if (text.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.color;
    }
    const std::optional<int> value = parseInt(text);
    if (!value)
        return std::nullopt;
    // Converts the int to unsigned, so a negative number wraps, e.g. -1 becomes 0xFFFFFFFF.
    return quint32(*value);
}

} // namespace vq
