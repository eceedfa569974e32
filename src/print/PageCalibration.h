// Where a printer calibration acts on a page: the one transform every output applies.
#pragma once

#include "config/PrinterCalibration.h"

#include <QImage>
#include <QTransform>

namespace vq {

// Dots per millimetre of a device with `dotsPerInch`.
inline double dotsPerMM(double dotsPerInch)
{
    return dotsPerInch / 25.4;
}

// The calibration as a transform of output coordinates with `dotsPerMMX` and `dotsPerMMY`
// dots per millimetre, their origin at the top-left of what is printed: scale, then offset.
QTransform calibrationTransform(const PrinterCalibration& calibration, double dotsPerMMX,
                                double dotsPerMMY);

// The page image drawn again on white with the calibration (`dotsPerMM` pixels per millimetre);
// the image itself when the calibration is none.
QImage calibratedImage(const QImage& page, const PrinterCalibration& calibration, double dotsPerMM);

} // namespace vq
