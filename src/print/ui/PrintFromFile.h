// "Print from ADIF file": the start label, the conversion with its progress window and the
// preview.
#pragma once

#include "config/PrinterCalibration.h"
#include "config/Settings.h"
#include "model/PageDocument.h"

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace vq {

class CountryResolver;
class TZkIniFile;
class TZkTable;

// What printing from a log reads from the designer; every pointer must be set and outlive the
// call.
struct PrintFromFileInput
{
    const PageDocument* page = nullptr; // the template being designed
    Settings settings;                  // formats, sorting, the sample QSO, empty lines
    int today = 0;                      // day number for the call-sign analysis
    QString programFolder;              // holds oblast.dat; ends with "/"
    const CountryResolver* resolver = nullptr;
    TZkTable* table = nullptr; // the program's QSO table, refilled from the log
    QPrinter* printer = nullptr;
    int screenDpi = 96;
    TZkIniFile* ini = nullptr;        // the last selection and the via of marked QSOs
    bool askSelection = false;        // show the selection dialog; otherwise every QSO is printed
    CalibrationLookup calibrationFor; // the printers' calibrations; may be empty
    // Shows "N QSOs convert" where the designer keeps its status; may be empty.
    std::function<void(const QString&)> showStatus;
};

// StartLabel 0, the start-label dialog for label sheets, with askSelection the selection dialog
// (starting with the last selection, which it keeps), the conversion of the selected QSOs of
// `fileName` into the table with the progress window, then the preview with the document's pages,
// shown modally and destroyed. After pages are printed from the preview, it offers to mark their
// QSOs sent. Returns the start label used; nothing happens (and -1 is returned) while a conversion
// runs already, or when the log cannot be read or holds no QSO (reported).
int PrintFromFile(const QString& fileName, const PrintFromFileInput& input, QWidget* parent);

// The menu command: an open dialog for an ADIF file (default extension "adi"), then
// PrintFromFile with the selection dialog when one was chosen. Returns PrintFromFile's start label,
// -1 when cancelled.
int PrintFromFileMenuClick(const PrintFromFileInput& input, QWidget* parent);

} // namespace vq
