// The designer's print commands: "Print template" and "Print setup", with the program's printer.
#pragma once

#include <QObject>

#include <memory>

class QPrinter;

namespace vq {

class PageSink;
class TQSLDesignerForm;
struct PrintDocument;

// Owns the program-wide printer the user chooses in "Print setup"; both commands do nothing
// while no printer is installed.
class PrintCommands : public QObject
{
public:
    explicit PrintCommands(TQSLDesignerForm& form);
    ~PrintCommands() override;

    QPrinter& printer() { return *mPrinter; }
    // PrinterPresent: the platform lists at least one printer.
    static bool PrinterPresent();
    // ReadPrinterCaps of the chosen printer into the page geometry.
    void readPrinterCaps();

    // "Print template": only while the page is shown and a printer exists; the print dialog,
    // opened with the template's own paper, chooses the printer, then the template page goes to
    // it with sample values (on another paper only when the user agrees). Returns whether a job
    // was printed.
    bool PrintFormMenuClick();
    // "Print setup": the print dialog used for choosing the printer, paper and orientation, with
    // "Calibrate..." for the printer's calibration; on OK the printer figures are read again and
    // the page redrawn.
    bool PrintSetupMenuClick();
    // "Print calibration page": like "Print template", the calibration page at the template's
    // page size instead of the template.
    bool PrintCalibrationMenuClick();

private:
    // The print dialog, opened with the template's paper, then `print` of the template as
    // printed, with the calibrations of the settings, to the chosen printer as job `jobName`.
    bool printOnePage(const QString& jobName, bool (*print)(const PrintDocument&, PageSink&));

    TQSLDesignerForm& mForm;
    std::unique_ptr<QPrinter> mPrinter;
};

} // namespace vq
