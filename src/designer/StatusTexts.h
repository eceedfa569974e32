// The texts of the designer's status bar panels.
#pragma once

#include "model/Figure.h"
#include "model/PageGeometry.h"

#include <QLocale>
#include <QPoint>
#include <QString>

namespace vq {

// Panel 1: "Line select", "Square select", "Roundrec select", "Label select" or "Field select"
// for the kind of the first selected figure in array order; empty when none is selected or its
// kind has no text.
QString SelectionStatusText(const TFigureArray& figures);

// Panel 2: "X = 52.9 mm / Y = 10.6 mm" for a point of the paint box (screen pixels at the
// geometry's scale), one decimal with `locale`'s separator (exponent form beyond five digits
// before the point).
QString MousePositionText(const PageGeometry& geometry, QPoint boxPoint,
                          const QLocale& locale = QLocale());

} // namespace vq
