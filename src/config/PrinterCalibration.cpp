// Reading, holding and writing the printer calibrations of the settings file.
#include "config/PrinterCalibration.h"

#include "config/TranslateText.h"
#include "config/ZkIniFile.h"
#include "utils/Messages.h"
#include "utils/QuotedInput.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace vq {
namespace {

// One calibration value: its key, the member it fills, its allowed range and the value a NaN
// becomes.
struct CalibrationValue
{
    const QString& key;
    double PrinterCalibration::*value;
    double minimum;
    double maximum;
    double none;
};

const CalibrationValue kValues[] = {
    {kKeyCalibrationOffsetX, &PrinterCalibration::offsetXMM, kMinCalibrationOffsetMM,
     kMaxCalibrationOffsetMM, 0},
    {kKeyCalibrationOffsetY, &PrinterCalibration::offsetYMM, kMinCalibrationOffsetMM,
     kMaxCalibrationOffsetMM, 0},
    {kKeyCalibrationScaleX, &PrinterCalibration::scaleXPercent, kMinCalibrationScalePercent,
     kMaxCalibrationScalePercent, 100},
    {kKeyCalibrationScaleY, &PrinterCalibration::scaleYPercent, kMinCalibrationScalePercent,
     kMaxCalibrationScalePercent, 100},
};

// Decimal text with a point, as few digits as the value needs.
QString valueText(double value)
{
    // 'g' with 10 significant digits writes 100 as "100" and 0.25 as "0.25"; QString::number
    // always uses a point.
    return QString::number(value, 'g', 10);
}

} // namespace

QString calibrationSection(const QString& outputName)
{
    // Copied because replace changes the string it is called on; "HP/Laser" gives "Calibration
    // HP_Laser".
    return QStringLiteral("Calibration ") + QString(outputName).replace('/', '_');
}

PrinterCalibration heldToRanges(const PrinterCalibration& calibration, QStringList* held)
{
    PrinterCalibration result = calibration;
    for (const CalibrationValue& v : kValues) {
        double& value = result.*(v.value);
        // NaN never equals itself, so a NaN always reaches the report and becomes `none`. For
        // example, a ScaleX of 120 is held to 110 and reported as "ScaleX: 120 is held to 110
        // (allowed: 90 to 110)".
        const double clamped = std::isnan(value) ? v.none : std::clamp(value, v.minimum, v.maximum);
        if (clamped == value)
            continue;
        if (held)
            held->append(TranslateText(QStringLiteral("%1: %2 is held to %3 (allowed: %4 to %5)"))
                             .arg(v.key, valueText(value), valueText(clamped), valueText(v.minimum),
                                  valueText(v.maximum)));
        value = clamped;
    }
    return result;
}

PrinterCalibration readCalibration(const TZkIniFile& settings, const QString& outputName)
{
    const QString section = calibrationSection(outputName);
    PrinterCalibration read;
    QStringList problems;
    for (const CalibrationValue& v : kValues) {
        const QString text = settings.ReadString(section, v.key);
        // An empty text leaves the default in place without a report.
        if (text.isEmpty())
            continue;
        bool ok = false;
        const double value = text.trimmed().toDouble(&ok);
        // Text that does not parse, or parses to infinity, is reported with its section and key
        // and leaves the default.
        if (ok && std::isfinite(value))
            read.*(v.value) = value;
        else
            problems << quotedInput(section) + QLatin1Char(',') + v.key + QStringLiteral(" = ") +
                            quotedInput(text);
    }
    // Range reports are appended after the parse reports, so one message lists both.
    const PrinterCalibration held = heldToRanges(read, &problems);
    if (!problems.isEmpty())
        MSG(TranslateText(QStringLiteral("Printer calibration of %1:"))
                    .arg(quotedInput(outputName)) +
                QStringLiteral("\r\n") + problems.join(QStringLiteral("\r\n")),
            kCaptionWarning, kMbOk);
    return held;
}

void writeCalibration(TZkIniFile& settings, const QString& outputName,
                      const PrinterCalibration& calibration)
{
    const QString section = calibrationSection(outputName);
    const PrinterCalibration held = heldToRanges(calibration);
    // All four keys are written, defaults included, each in its held form.
    for (const CalibrationValue& v : kValues)
        settings.WriteString(section, v.key, valueText(held.*(v.value)));
}

CalibrationLookup calibrationLookup(const TZkIniFile& settings)
{
    // The settings are captured by reference and read again on each call, so later changes to them
    // are seen.
    return [&settings](const QString& outputName) { return readCalibration(settings, outputName); };
}

} // namespace vq
