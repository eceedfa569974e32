// Drawing the calibration page straight into a page recording.
#include "print/CalibrationPage.h"

#include "config/TranslateText.h"
#include "print/PrintJob.h"
#include "render/PageRecording.h"

#include <QFont>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace vq {
namespace {

// Page pixels per millimetre: fine enough that every mark lies where its label says.
constexpr int kPixelsPerMM = 1000;
// The page geometry counts 25.412 mm to its inch.
constexpr int kCalibrationDpi = 25412;

// Crosshairs sit this far in from each corner, unless a quarter of the page is less: 20 mm on A4,
// 15 mm on a 60 mm wide page.
constexpr double kRulerMarginMM = 20;
// Each arm reaches this far on each side of the centre, so a crosshair is 12 mm across.
constexpr double kArmMM = 6;
// At 1000 pixels per millimetre this is a pen 150 pixels wide.
constexpr double kLineMM = 0.15;

// Takes millimetres from the page's top-left corner and turns them into recording pixels, shifted
// by the origin, so callers never handle pixels.
class CalibrationDrawing
{
public:
    CalibrationDrawing(PageRecording& recording, QPoint origin)
        : mRecording(recording)
        , mOrigin(origin)
        , mPen(Qt::black, kLineMM * kPixelsPerMM, Qt::SolidLine, Qt::FlatCap)
    {
        mFont.setFamily(QStringLiteral("DejaVu Sans"));
        // 2.5 mm text, that is 2500 page pixels.
        mFont.setPixelSize(int(2.5 * kPixelsPerMM));
    }

    void line(QPointF fromMM, QPointF toMM) { mRecording.drawLine(at(fromMM), at(toMM), mPen); }
    void text(QPointF baselineMM, const QString& text)
    {
        mRecording.drawText(at(baselineMM), mFont, Qt::black, text);
    }
    void crosshair(QPointF centre)
    {
        line(centre - QPointF(kArmMM, 0), centre + QPointF(kArmMM, 0));
        line(centre - QPointF(0, kArmMM), centre + QPointF(0, kArmMM));
        // The label's baseline starts 1 mm right of and 1 mm above the centre, in the quadrant
        // between the two arms.
        text(centre + QPointF(1, -1),
             QStringLiteral("%1 / %2 mm").arg(centre.x(), 0, 'f', 1).arg(centre.y(), 0, 'f', 1));
    }
    // Ticks every millimetre along one edge, longer every 5 and 10, numbered every 10.
    void ruler(double lengthMM, bool horizontal, bool farEdge, double edgeMM)
    {
        // The length is truncated, so a 297.9 mm edge gets ticks 0 to 297 and none past the paper.
        for (int mm = 0; mm <= int(lengthMM); ++mm) {
            // For example, mm 30 gives 6, 35 gives 4 and 37 gives 2.
            const double tick = mm % 10 == 0 ? 6 : mm % 5 == 0 ? 4 : 2;
            const double from = farEdge ? edgeMM : 0;
            // On the far edge the tick runs inward from edgeMM, so ticks on opposite edges both
            // point into the page.
            const double to = farEdge ? edgeMM - tick : tick;
            if (horizontal)
                line({double(mm), from}, {double(mm), to});
            else
                line({from, double(mm)}, {to, double(mm)});
            if (mm % 10 != 0 || mm == 0)
                continue;
            // Labels sit 9 mm in from their edge, beyond the longest 6 mm tick. Horizontal labels
            // go 0.5 mm right of their tick; vertical ones go 0.5 mm above it and 1 mm nearer the
            // edge.
            const double label = farEdge ? edgeMM - 9 : 9;
            text(horizontal ? QPointF(mm + 0.5, label) : QPointF(label - 1, mm - 0.5),
                 QString::number(mm));
        }
    }

private:
    QPoint at(QPointF mm) const
    {
        // Each coordinate is rounded on its own: 12.3456 mm becomes 12346 before the origin is
        // subtracted.
        return QPoint(int(std::lround(mm.x() * kPixelsPerMM)) - mOrigin.x(),
                      int(std::lround(mm.y() * kPixelsPerMM)) - mOrigin.y());
    }

    PageRecording& mRecording;
    QPoint mOrigin;
    QPen mPen;
    QFont mFont;
};

QString calibrationText(const PrinterCalibration& c)
{
    return TranslateText(QStringLiteral("Calibration: X %1 mm, Y %2 mm, scale %3 % / %4 %"))
        .arg(c.offsetXMM, 0, 'f', 2)
        .arg(c.offsetYMM, 0, 'f', 2)
        .arg(c.scaleXPercent, 0, 'f', 2)
        .arg(c.scaleYPercent, 0, 'f', 2);
}

void drawCalibrationPage(PageRecording& recording, QPoint origin, double widthMM, double heightMM,
                         const PrinterCalibration& calibration)
{
    CalibrationDrawing drawing(recording, origin);
    drawing.ruler(widthMM, true, false, 0);
    drawing.ruler(widthMM, true, true, heightMM);
    drawing.ruler(heightMM, false, false, 0);
    drawing.ruler(heightMM, false, true, widthMM);
    for (const QPointF centre : CalibrationCrosshairs(widthMM, heightMM))
        drawing.crosshair(centre);
    const QPointF middle(widthMM / 2, heightMM / 2);
    // The line starts a quarter of the width left of the middle and 10 mm below it, clear of the
    // central crosshair's 6 mm arm.
    drawing.text(middle + QPointF(-widthMM / 4, 10), calibrationText(calibration));
}

bool printCalibrationPage(const PrintDocument& document, PageSink& sink)
{
    PageGeometry geometry;
    // At 25.412 mm to the inch, 25412 dots per inch is exactly 1000 per millimetre, which matches
    // kPixelsPerMM.
    geometry.ScreenDpiWidth = geometry.ScreenDpiHeight = kCalibrationDpi;
    geometry.UpdatePageSetup(document.page);
    geometry.SetPaintRect(document.page);
    // The calibration is set on the sink and read back from it below, so the page prints the
    // values the sink holds.
    sink.setCalibration(CalibrationFor(document, sink.calibrationName()));
    if (!sink.begin(geometry))
        return false;
    // The printable size is the full page less the four screen offsets.
    const QSize size(
        geometry.RealPrintPageWidth() - geometry.LeftScreenOffset - geometry.RightScreenOffset,
        geometry.RealPrintPageHeight() - geometry.TopScreenOffset - geometry.BottomScreenOffset);
    PageRecording recording;
    drawCalibrationPage(recording, QPoint(geometry.LeftScreenOffset, geometry.TopScreenOffset),
                        document.page.PageWidthMM, document.page.PageHeightMM, sink.calibration());
    // A page the sink refuses is aborted with the sink's own message, and end is never called.
    if (!sink.addPage(recording, size)) {
        sink.abort(sink.errorString());
        return false;
    }
    return sink.end();
}

} // namespace

QList<QPointF> CalibrationCrosshairs(double widthMM, double heightMM)
{
    // With A4 210 x 297 mm the inset is 20; with a 60 x 40 mm page it is 10, a quarter of the
    // height.
    const double in = std::min({kRulerMarginMM, widthMM / 4, heightMM / 4});
    return {{in, in},
            {widthMM - in, in},
            {in, heightMM - in},
            {widthMM - in, heightMM - in},
            {widthMM / 2, heightMM / 2}};
}

bool PrintCalibrationPage(const PrintDocument& document, PageSink& sink)
{
    // Exceptions from drawing or the sink become an abort carrying their text, so callers only see
    // false.
    try {
        return printCalibrationPage(document, sink);
    } catch (const std::exception& e) {
        sink.abort(QString::fromLocal8Bit(e.what()));
        return false;
    }
}

} // namespace vq
