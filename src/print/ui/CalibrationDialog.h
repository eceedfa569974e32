// "Printer calibration": the offsets and scales of one printer's calibration, with a preview of
// where they move a crosshair of the calibration page.
#pragma once

#include "config/PrinterCalibration.h"

#include <QDialog>

class QDoubleSpinBox;

namespace vq {

class TZkIniFile;

class CalibrationDialog : public QDialog
{
    Q_OBJECT

public:
    // Opens with the calibration `settings` hold for `outputName` (a printer queue, or
    // kPdfCalibrationName); OK stores the values there.
    CalibrationDialog(TZkIniFile& settings, const QString& outputName, QWidget* parent = nullptr);

    PrinterCalibration calibration() const;
    QDoubleSpinBox* offsetXField() const { return mOffsetX; }
    QDoubleSpinBox* offsetYField() const { return mOffsetY; }
    QDoubleSpinBox* scaleXField() const { return mScaleX; }
    QDoubleSpinBox* scaleYField() const { return mScaleY; }

    // The dialog for the printer of "Print setup"; true when the user stored new values.
    static bool edit(TZkIniFile& settings, const QString& outputName, QWidget* parent);

private:
    void store();

    TZkIniFile& mSettings;
    QString mOutputName;
    QDoubleSpinBox* mOffsetX;
    QDoubleSpinBox* mOffsetY;
    QDoubleSpinBox* mScaleX;
    QDoubleSpinBox* mScaleY;
    QWidget* mPreview;
};

} // namespace vq
