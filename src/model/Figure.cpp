// Routines on one figure: names, copying, normalising and font styles.
#include "model/Figure.h"

#include "config/TranslateText.h"

#include <utility>

namespace vq {

QString FigureTypeName(int figureType)
{
    static const char* const kNames[] = {"None",  "Line",        "Square", "Round Rect",
                                         "Label", "Group Field", "Group"};
    if (figureType < 0 || figureType >= int(std::size(kNames)))
        return QString();
    return TranslateText(QString::fromLatin1(kNames[figureType]));
}

QStringList LineStyleNames()
{
    return {QStringLiteral("Line"), QStringLiteral("Dash"), QStringLiteral("Dot"),
            QStringLiteral("Dash Dot"), QStringLiteral("Dash Dot Dot")};
}

QStringList VAlignNames()
{
    return {QStringLiteral("Top"), QStringLiteral("Centre"), QStringLiteral("Bottom")};
}

QStringList HAlignNames()
{
    return {QStringLiteral("Left"), QStringLiteral("Centre"), QStringLiteral("Right")};
}

void AssignFigure(TFigureObj& dest, const TFigureObj& src)
{
    if (&dest == &src)
        return;
    dest = src;
    // QImage shares its pixels until one side writes; detach now so that the two figures never
    // hold the same picture, even for code that paints into one of them.
    if (!dest.BkgPicture.isNull())
        dest.BkgPicture.detach();
}

void NormalizeRect(qint32& x1, qint32& x2, qint32& y1, qint32& y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
}

void NormalizeRect(TFigureObj& figure)
{
    NormalizeRect(figure.XBegin, figure.XEnd, figure.YBegin, figure.YEnd);
}

bool FillsBox(qint32 fillTransparent)
{
    return fillTransparent == -1 || fillTransparent == 255;
}

void IntToFontStyle(qint32 bits, QFont& font)
{
    font.setBold(bits & kFontBold);
    font.setItalic(bits & kFontItalic);
    font.setUnderline(bits & kFontUnderline);
    font.setStrikeOut(bits & kFontStrikeOut);
}

qint32 FontStyleToInt(const QFont& font)
{
    qint32 bits = 0;
    if (font.bold())
        bits |= kFontBold;
    if (font.italic())
        bits |= kFontItalic;
    if (font.underline())
        bits |= kFontUnderline;
    if (font.strikeOut())
        bits |= kFontStrikeOut;
    return bits;
}

} // namespace vq
