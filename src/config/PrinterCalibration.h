// The correction a printer needs to put a page where it is drawn: an offset and a scale per axis,
// kept in the settings file in a section per printer.
#pragma once

#include <QString>

#include <functional>

namespace vq {

class TZkIniFile;

// A page point p (millimetres from the sheet's top-left corner) is printed at
// p * scale / 100 + offset. The default changes nothing.
struct PrinterCalibration
{
    double offsetXMM = 0;
    double offsetYMM = 0;
    double scaleXPercent = 100;
    double scaleYPercent = 100;

    bool isNone() const
    {
        return offsetXMM == 0 && offsetYMM == 0 && scaleXPercent == 100 && scaleYPercent == 100;
    }
    bool operator==(const PrinterCalibration&) const = default;
};

inline constexpr double kMinCalibrationOffsetMM = -20;
inline constexpr double kMaxCalibrationOffsetMM = 20;
inline constexpr double kMinCalibrationScalePercent = 90;
inline constexpr double kMaxCalibrationScalePercent = 110;

// The names the calibrations of the two file outputs are kept under; printers go by queue name.
inline const QString kPdfCalibrationName = QStringLiteral("PDF");
inline const QString kJpegCalibrationName = QStringLiteral("JPEG");

// Keys of a calibration section.
inline const QString kKeyCalibrationOffsetX = QStringLiteral("OffsetX");
inline const QString kKeyCalibrationOffsetY = QStringLiteral("OffsetY");
inline const QString kKeyCalibrationScaleX = QStringLiteral("ScaleX");
inline const QString kKeyCalibrationScaleY = QStringLiteral("ScaleY");

// The section of an output's calibration: "Calibration " and the name ("/" becomes "_", which a
// section name cannot hold).
QString calibrationSection(const QString& outputName);

// The calibration with every value held to its range; `held` (when given) gets a line for each
// value that was outside it.
PrinterCalibration heldToRanges(const PrinterCalibration& calibration, QStringList* held = nullptr);

// The stored calibration of an output, none when there is none. Values outside their ranges are
// held to them and reported through MSG; a value that is no number is reported and left at its
// default.
PrinterCalibration readCalibration(const TZkIniFile& settings, const QString& outputName);
// Stores the calibration, held to the ranges.
void writeCalibration(TZkIniFile& settings, const QString& outputName,
                      const PrinterCalibration& calibration);

// Finds the calibration of an output by name.
using CalibrationLookup = std::function<PrinterCalibration(const QString& outputName)>;

// The lookup that reads `settings` (which must outlive it) each time.
CalibrationLookup calibrationLookup(const TZkIniFile& settings);

} // namespace vq
