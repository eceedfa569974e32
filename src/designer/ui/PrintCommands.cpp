/*
 * Keeps one high-resolution QPrinter for the whole program and connects the three print actions of
 * the main window. Print setup lets the user change that printer, then reads its figures into the
 * document again. Both print commands go through printOnePage. It prefers the template's paper,
 * runs the print dialog, builds a PrintDocument from the page and the stored settings, and sends
 * it through a PrinterPageSink for the chosen printer.
 */
#include "PrintCommands.h"

#include "config/PrinterCalibration.h"
#include "config/Settings.h"
#include "config/TranslateText.h"
#include "designer/ui/MainWindow.h"
#include "print/CalibrationPage.h"
#include "print/PrintJob.h"
#include "print/printer/PrinterPageSink.h"
#include "print/printer/QtPrinterInformation.h"
#include "print/ui/CalibrationDialog.h"
#include "print/ui/TemplatePaperChoice.h"
#include "render/Macros.h"
#include "utils/Messages.h"
#include "utils/ui/DialogService.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace vq {

// With the form as parent, the form deletes this object, and this object deletes the printer
// through mPrinter.
PrintCommands::PrintCommands(TQSLDesignerForm& form)
    : QObject(&form)
    , mForm(form)
    , mPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    connect(form.actions().PrintFormMenu, &QAction::triggered, this,
            &PrintCommands::PrintFormMenuClick);
    connect(form.actions().PrintSetupMenu, &QAction::triggered, this,
            &PrintCommands::PrintSetupMenuClick);
    connect(form.actions().PrintCalibrationMenu, &QAction::triggered, this,
            &PrintCommands::PrintCalibrationMenuClick);
}

// Defined here, where QPrinter is a complete type, because the header only declares it ahead and
// the unique_ptr's deleter needs the full type.
PrintCommands::~PrintCommands() = default;

bool PrintCommands::PrinterPresent()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void PrintCommands::readPrinterCaps()
{
    // With no printer installed, or output not going to a native printer, the document gets null
    // and so no printer figures.
    if (!PrinterPresent() || mPrinter->outputFormat() != QPrinter::NativeFormat) {
        mForm.document().readPrinterCaps(nullptr);
        return;
    }
    const QtPrinterInformation information(*mPrinter);
    mForm.document().readPrinterCaps(&information);
}

bool PrintCommands::PrintSetupMenuClick()
{
    if (!PrinterPresent())
        return false;
    // "Calibrate..." edits the calibration stored under the name that CalibrationNameOf gives the
    // printer, with the setup dialog as parent.
    const auto calibrate = [this](QWidget* dialog) {
        CalibrationDialog::edit(mForm.settings(), CalibrationNameOf(*mPrinter), dialog);
    };
    // On Cancel the printer figures are not read again.
    if (!dialogs().printerSetupDialogWithButton(
            &mForm, *mPrinter, TranslateText(QStringLiteral("Calibrate...")), calibrate))
        return false;
    readPrinterCaps();
    return true;
}

bool PrintCommands::PrintFormMenuClick()
{
    // The job is named after the project file, without its folder.
    return printOnePage(QFileInfo(mForm.document().ProjectName()).fileName(), PrintTemplate);
}

bool PrintCommands::PrintCalibrationMenuClick()
{
    return printOnePage(QStringLiteral("Calibration page"), PrintCalibrationPage);
}

bool PrintCommands::printOnePage(const QString& jobName,
                                 bool (*print)(const PrintDocument&, PageSink&))
{
    if (!mForm.pageShown() || !PrinterPresent())
        return false;
    const DesignerDocument& document = mForm.document();
    PreferTemplatePaper(*mPrinter, document.page());
    // Stops when the dialog is cancelled or when AcceptChosenPaper refuses the paper the user
    // picked.
    if (!dialogs().printDialog(&mForm, *mPrinter) || !AcceptChosenPaper(*mPrinter, document.page()))
        return false;
    // The settings are read again for each job, so changes made in General setup take effect.
    const Settings settings = readSettings(mForm.settings());
    PrintDocument printDocument =
        MakePrintDocument(document.page(), settings.DrawEmptyLines,
                          MacroContextFromSettings(settings), document.geometry().ScreenDpiWidth);
    printDocument.calibrationFor = calibrationLookup(mForm.settings());
    PrinterPageSink sink(mPrinter->printerName(), jobName);
    // The sink uses the page layout chosen in the dialog.
    sink.setPageLayout(mPrinter->pageLayout());
    if (!print(printDocument, sink)) {
        // A failed job shows the sink's error text in an error box.
        MSG(sink.errorString(), kCaptionError, kMbOk | kMbIconError);
        return false;
    }
    return true;
}

} // namespace vq
