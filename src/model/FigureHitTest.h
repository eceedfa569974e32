// Finding the figure under a point of the page (page pixels throughout).
#pragma once

#include "model/Figure.h"

#include <QPoint>

namespace vq {

// Whether `point` lies within 4 page pixels of the line across its major axis and within its
// extent along it. A line whose ends coincide is never hit.
bool PointNearLine(QPoint begin, QPoint end, QPoint point);

// Whether `point` hits figure `index`: lines by PointNearLine, kinds 2 to 5 by their box grown
// by 5 on every side (bounds inclusive). Other kinds and indexes outside the array never hit.
bool PointOnFigure(const TFigureArray& figures, int index, QPoint point);

// The figure under `point`: `preferred` when it is hit, else the topmost hit figure; -1 if none.
int FigureAtPoint(const TFigureArray& figures, int preferred, QPoint point);

} // namespace vq
