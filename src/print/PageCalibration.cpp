// Applying a printer calibration to what an output draws.
#include "print/PageCalibration.h"

#include <QPainter>

namespace vq {

// Maps x to x * scaleXPercent / 100 + offsetXMM * dotsPerMMX (y alike), so the offset is applied
// after scaling and is not scaled itself; for example, 1.5 mm at 11.811 dots per millimetre shifts
// by about 17.7 dots.
QTransform calibrationTransform(const PrinterCalibration& calibration, double dotsPerMMX,
                                double dotsPerMMY)
{
    return QTransform(calibration.scaleXPercent / 100, 0, 0, calibration.scaleYPercent / 100,
                      calibration.offsetXMM * dotsPerMMX, calibration.offsetYMM * dotsPerMMY);
}

QImage calibratedImage(const QImage& page, const PrinterCalibration& calibration, double dotsPerMM)
{
    if (calibration.isNone() || page.isNull())
        return page;
    QImage shifted(page.size(), page.format());
    // A new QImage's pixels are not initialised, and a shrink or shift leaves edges the page does
    // not cover; white paints them as blank paper.
    shifted.fill(Qt::white);
    QPainter painter(&shifted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // One density serves both axes, since image pixels are square.
    painter.setTransform(calibrationTransform(calibration, dotsPerMM, dotsPerMM));
    painter.drawImage(0, 0, page);
    return shifted;
}

} // namespace vq
