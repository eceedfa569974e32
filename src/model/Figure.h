// The figures of a template page: their kinds, styles, fields and the routines on one figure.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QList>
#include <QString>

namespace vq {

// Every enumeration is one byte in the template file. A file may hold values outside the named
// ones; they are kept and written back as read.
enum class TFigureType : quint8 {
    ftNone = 0,      // placeholder: never painted, never hit
    ftLine = 1,      // straight line from (XBegin, YBegin) to (XEnd, YEnd)
    ftSquare = 2,    // box with fill, picture, any of its four sides and text
    ftRoundRect = 3, // box with rounded corners (XCurve by YCurve), fill, picture and text
    ftLabel = 4,     // free text anchored at (XBegin, YBegin); its box follows the text
    ftField = 5,     // box whose one-line text repeats for each QSO of the printed group
    ftGroup = 6,     // placeholder: never painted, never hit
};

// Pen styles; the values are the canvas pen styles and the indexes of the line style list.
enum class TLineStyle : quint8 {
    lsLine = 0,
    lsDash = 1,
    lsDot = 2,
    lsDashDot = 3,
    lsDashDotDot = 4,
};

enum class TVAlign : quint8 { vaTop = 0, vaCentre = 1, vaBottom = 2 };
enum class THAlign : quint8 { haLeft = 0, haCentre = 1, haRight = 2 };

// Colours are 0x00BBGGRR (red in the low byte), as template files store them.
using TColor = quint32;

// Font style bits of `FontStyle`.
inline constexpr qint32 kFontBold = 1;
inline constexpr qint32 kFontItalic = 2;
inline constexpr qint32 kFontUnderline = 4;
inline constexpr qint32 kFontStrikeOut = 8;

// The designer's fill choices of `FillTransparent`; -1 and 255 fill, every other value does not.
inline constexpr qint32 kFillNotTransparent = -1;
inline constexpr qint32 kFillFullTransparent = 0;
inline constexpr qint32 kFillHalfTransparent = 1;

// Corner ellipse used by a round rectangle whose XCurve or YCurve is 0.
inline constexpr qint32 kDefaultCurve = 30;

// One figure of a page. Coordinates and sizes are page pixels; texts are 8-bit strings in the
// code page (utils/CodePage.h) with lines separated by CR LF. The picture is a value: copying a
// figure copies it, so no two figures ever share one (a null image means "no picture").
struct TFigureObj
{
    TFigureType FType = TFigureType::ftNone;
    QByteArray Text;
    QByteArray FontName;
    qint32 FontSize = 0;  // points at page scale 1
    qint32 FontStyle = 0; // kFontBold | kFontItalic | kFontUnderline | kFontStrikeOut
    TColor FontColor = 0;
    TVAlign VAlign = TVAlign::vaTop;
    THAlign HAlign = THAlign::haLeft;
    QImage BkgPicture; // stretched over the box of kinds 2, 3 and 5
    TColor PenColor = 0;
    TColor BrushColor = 0;
    qint32 LineWidth = 0;
    TLineStyle LineStyle = TLineStyle::lsLine;
    bool LeftLine = false;
    bool RightLine = false;
    bool TopLine = false;
    bool BottomLine = false;
    qint32 XBegin = 0;
    qint32 YBegin = 0;
    qint32 XEnd = 0;
    qint32 YEnd = 0;
    qint32 XCurve = 0; // corner ellipse width of ftRoundRect; 0 means kDefaultCurve
    qint32 YCurve = 0;
    qint32 FillTransparent = 0;
    bool Selected = false;

    friend bool operator==(const TFigureObj&, const TFigureObj&) = default;
};

// The figures of a page in painting order: index 0 lies at the bottom, the last on top.
using TFigureArray = QList<TFigureObj>;

// Display name of a figure kind in the interface language; empty for a value outside 0 to 6.
QString FigureTypeName(int figureType);
// English display names of the enumerations; the list index is the value.
QStringList LineStyleNames();
QStringList VAlignNames();
QStringList HAlignNames();

// Copies every field of `src` into `dest`; `dest` gets its own copy of the picture.
void AssignFigure(TFigureObj& dest, const TFigureObj& src);

// Orders each pair independently: afterwards x1 <= x2 and y1 <= y2.
void NormalizeRect(qint32& x1, qint32& x2, qint32& y1, qint32& y2);
void NormalizeRect(TFigureObj& figure);

// Whether `FillTransparent` asks for the box to be filled with `BrushColor`.
bool FillsBox(qint32 fillTransparent);

// Font style bits to and from a font; bits above 8 are dropped.
void IntToFontStyle(qint32 bits, QFont& font);
qint32 FontStyleToInt(const QFont& font);

} // namespace vq
