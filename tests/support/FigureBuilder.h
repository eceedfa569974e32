// Figures for tests and benchmarks: a kind and a rectangle, every other field at its default.
#pragma once

#include "model/Figure.h"

namespace vq::test {

inline TFigureObj figureAt(TFigureType type, int x1, int y1, int x2, int y2)
{
    TFigureObj figure;
    figure.FType = type;
    figure.XBegin = x1;
    figure.YBegin = y1;
    figure.XEnd = x2;
    figure.YEnd = y2;
    return figure;
}

} // namespace vq::test
