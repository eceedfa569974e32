// Status bar texts: the selected figure's kind and the mouse position in millimetres.
#include "designer/StatusTexts.h"

#include <cmath>

namespace vq {
namespace {

// Fixed notation with one decimal; beyond five digits before the point, exponent form.
QString millimetres(double value, QLocale locale)
{
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    if (std::abs(value) >= 100000.0 || !std::isfinite(value))
        return locale.toString(value, 'E', 4);
    return locale.toString(value, 'f', 1);
}

} // namespace

QString SelectionStatusText(const TFigureArray& figures)
{
    for (const TFigureObj& figure : figures) {
        if (!figure.Selected)
            continue;
        switch (figure.FType) {
        case TFigureType::ftLine:
            return QStringLiteral("Line select");
        case TFigureType::ftSquare:
            return QStringLiteral("Square select");
        case TFigureType::ftRoundRect:
            return QStringLiteral("Roundrec select");
        case TFigureType::ftLabel:
            return QStringLiteral("Label select");
        case TFigureType::ftField:
            return QStringLiteral("Field select");
        default:
            return {};
        }
    }
    return {};
}

QString MousePositionText(const PageGeometry& geometry, QPoint boxPoint, const QLocale& locale)
{
    return QStringLiteral("X = ") + millimetres(geometry.FromPixelsXToMM(boxPoint.x()), locale) +
           QStringLiteral(" mm / ") + QStringLiteral("Y = ") +
           millimetres(geometry.FromPixelsYToMM(boxPoint.y()), locale) + QStringLiteral(" mm");
}

} // namespace vq
