// The calibration page: rulers along the edges and crosshairs at known places, for measuring how
// far a printer moves and stretches what it prints.
#pragma once

#include "print/PageSink.h"
#include "print/PrintComposition.h"

#include <QList>
#include <QPointF>

namespace vq {

// The crosshair centres of a page of `widthMM` x `heightMM`, in millimetres from its top-left
// corner: near each corner (20 mm in, less on small pages) and in the middle.
QList<QPointF> CalibrationCrosshairs(double widthMM, double heightMM);

// Prints the calibration page at the size of the document's page on `sink`, with the
// calibration the document's settings hold for the sink (so the page shows what the next print
// will look like); the values in force are printed on it. Fails like PrintTemplate.
bool PrintCalibrationPage(const PrintDocument& document, PageSink& sink);

} // namespace vq
