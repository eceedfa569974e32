// Hit-testing of figures: lines by distance along their minor axis, boxes by a grown rectangle.
#include "model/FigureHitTest.h"

#include "utils/Rounding.h"

#include <algorithm>
#include <cstdlib>

namespace vq {
namespace {

constexpr int kLineTolerance = 5; // a rounded distance below this hits
constexpr int kBoxMargin = 5;     // the box grows by this on every side

// Tests `point` against a line that runs mostly along the first coordinate: `along` are the
// line's ends and the point on that axis, `across` the same on the other axis.
bool nearMostlyAlong(long double beginAlong, long double beginAcross, long double deltaAlong,
                     long double deltaAcross, long double endAlong, long double pointAlong,
                     long double pointAcross)
{
    if (pointAlong < std::min(beginAlong, endAlong) || pointAlong > std::max(beginAlong, endAlong))
        return false;
    const long double slope = deltaAcross / deltaAlong;
    const long double intercept = beginAcross - beginAlong * slope;
    const long double distance = std::abs(pointAcross - (pointAlong * slope + intercept));
    return roundHalfEven(distance) < kLineTolerance;
}

} // namespace

bool PointNearLine(QPoint begin, QPoint end, QPoint point)
{
    // 64-bit differences: coordinates from a file may span the whole int range.
    const long long dx = static_cast<long long>(end.x()) - begin.x();
    const long long dy = static_cast<long long>(end.y()) - begin.y();
    if (dx == 0 && dy == 0)
        return false;
    if (std::llabs(dx) >= std::llabs(dy))
        return nearMostlyAlong(begin.x(), begin.y(), dx, dy, end.x(), point.x(), point.y());
    return nearMostlyAlong(begin.y(), begin.x(), dy, dx, end.y(), point.y(), point.x());
}

bool PointOnFigure(const TFigureArray& figures, int index, QPoint point)
{
    if (index < 0 || index >= figures.size())
        return false;
    const TFigureObj& figure = figures[index];
    switch (figure.FType) {
    case TFigureType::ftLine:
        return PointNearLine(QPoint(figure.XBegin, figure.YBegin), QPoint(figure.XEnd, figure.YEnd),
                             point);
    case TFigureType::ftSquare:
    case TFigureType::ftRoundRect:
    case TFigureType::ftLabel:
    case TFigureType::ftField: {
        const long long x = point.x();
        const long long y = point.y();
        return x >= static_cast<long long>(figure.XBegin) - kBoxMargin &&
               y >= static_cast<long long>(figure.YBegin) - kBoxMargin &&
               x <= static_cast<long long>(figure.XEnd) + kBoxMargin &&
               y <= static_cast<long long>(figure.YEnd) + kBoxMargin;
    }
    default:
        return false;
    }
}

int FigureAtPoint(const TFigureArray& figures, int preferred, QPoint point)
{
    if (preferred >= 0 && PointOnFigure(figures, preferred, point))
        return preferred;
    for (int index = int(figures.size()) - 1; index >= 0; --index) {
        if (PointOnFigure(figures, index, point))
            return index;
    }
    return -1;
}

} // namespace vq
