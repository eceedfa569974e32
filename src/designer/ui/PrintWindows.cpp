/*
 * Routes the print-from-file, page setup and label setup commands of the main window to their
 * dialogs, and installs the form's PrintFromFile hook. printInput gathers everything a print run
 * reads into one PrintFromFileInput, fresh at each call. That covers the page, settings,
 * calibrations, today's day number, folders, country data, this object's QSO table and the printer
 * shared with PrintCommands. Changes from the page and label dialogs reach the page only through
 * the document's editPage.
 */
#include "PrintWindows.h"

#include "config/PrinterCalibration.h"
#include "config/ZkIniFile.h"
#include "designer/ui/MainWindow.h"
#include "designer/ui/PrintCommands.h"
#include "print/labels/LabelCatalogue.h"
#include "print/printer/QtPrinterInformation.h"
#include "print/ui/PageSetupForm.h"
#include "print/ui/SetupLabelsForm.h"
#include "qso/QsoTable.h"
#include "utils/Clock.h"

#include <QPrinter>

namespace vq {

PrintWindows::PrintWindows(TQSLDesignerForm& form)
    : QObject(&form)
    , mForm(form)
{
    // The table is created once and lives as long as this object; each print input points at it.
    CreateQsoTable(mTable);
    const DesignerActions& actions = form.actions();
    connect(actions.PrintFromFileMenu, &QAction::triggered, this,
            &PrintWindows::PrintFromFileMenuClick);
    connect(actions.PageSetupMenu, &QAction::triggered, this, &PrintWindows::PageSetupMenuClick);
    connect(actions.LabelSetupMenu, &QAction::triggered, this, &PrintWindows::LabelSetupMenuClick);
    form.hooks().PrintFromFile = [this](const QString& fileName) {
        return PrintFromFile(fileName);
    };
}

// The input's pointers lead into the form and this object, so they stay valid only while both
// live.
PrintFromFileInput PrintWindows::printInput()
{
    PrintFromFileInput input;
    input.page = &mForm.document().page();
    input.settings = readSettings(mForm.settings());
    input.calibrationFor = calibrationLookup(mForm.settings());
    // Today is read at each call, so a run that spans midnight still uses the date it started
    // with.
    input.today = SystemClock().todayDayNumber();
    input.programFolder = mForm.folders().programFolder();
    input.resolver = &mForm.countryData();
    input.table = &mTable;
    // The printer is the one Print setup chooses, so both print paths use the same device.
    input.printer = &mForm.printCommands().printer();
    input.screenDpi = mForm.document().geometry().ScreenDpiWidth;
    input.ini = &mForm.settings();
    input.showStatus = [this](const QString& text) { mForm.showStatusText(text); };
    return input;
}

void PrintWindows::PrintFromFileMenuClick()
{
    vq::PrintFromFileMenuClick(printInput(), &mForm);
}

bool PrintWindows::PrintFromFile(const QString& fileName)
{
    // A negative result counts as failure, and zero or more as success.
    return vq::PrintFromFile(fileName, printInput(), &mForm) >= 0;
}

void PrintWindows::PageSetupMenuClick()
{
    QPrinter& printer = mForm.printCommands().printer();
    // A fresh printer list, set to the program's printer when one has been named; with an empty
    // name it keeps its own choice.
    QtPrinterInformation printers;
    if (!printer.printerName().isEmpty())
        printers.setCurrentPrinter(printer.printerName());
    DesignerDocument& document = mForm.document();
    TPageSetupForm dialog(printers, document.geometry(), &mForm);
    // The dialog gets the page only while one is shown, otherwise null.
    dialog.FormShow(mForm.pageShown() ? &document.page() : nullptr);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // A printer chosen in the dialog stays chosen, also after Cancel.
    if (printers.currentPrinter() != printer.printerName() && !printers.currentPrinter().isEmpty())
        printer.setPrinterName(printers.currentPrinter());
    // Only OK stores the dialog's values into the page.
    if (accepted)
        document.editPage([&dialog](PageDocument& page) { dialog.storeInto(page); });
}

void PrintWindows::LabelSetupMenuClick()
{
    if (!mForm.pageShown())
        return;
    DesignerDocument& document = mForm.document();
    // The callback applies each edit the dialog hands over, saving an undo step first when the
    // edit carries a paper.
    TSetupLabelsForm dialog(
        document.page(), document.geometry(),
        [&document](const LabelSheetEdit& edit) {
            // A label product changes the whole sheet at once: one step to undo.
            if (edit.paper)
                document.SaveUndoStep();
            document.editPage([&edit](PageDocument& page) { ApplyLabelSheetEdit(page, edit); });
        },
        &mForm);
    // The catalogue is loaded again each time, from the settings and the data folder.
    dialog.setCatalogue(
        LoadConfiguredLabelCatalogue(mForm.settings(), mForm.folders().dataFolder()));
    dialog.exec();
}

} // namespace vq
