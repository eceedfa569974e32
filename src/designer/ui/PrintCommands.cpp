#include "PrintCommands.h"

#include "config/Settings.h"
#include "designer/ui/MainWindow.h"
#include "print/PrintJob.h"
#include "print/printer/PrinterPageSink.h"
#include "print/printer/QtPrinterInformation.h"
#include "print/ui/TemplatePaperChoice.h"
#include "render/Macros.h"
#include "utils/Messages.h"
#include "utils/ui/DialogService.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace vq {

PrintCommands::PrintCommands(TQSLDesignerForm& form)
    : QObject(&form)
    , mForm(form)
    , mPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    connect(form.actions().PrintFormMenu, &QAction::triggered, this,
            &PrintCommands::PrintFormMenuClick);
    connect(form.actions().PrintSetupMenu, &QAction::triggered, this,
            &PrintCommands::PrintSetupMenuClick);
}

PrintCommands::~PrintCommands() = default;

bool PrintCommands::PrinterPresent()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void PrintCommands::readPrinterCaps()
{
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
    if (!dialogs().printerSetupDialog(&mForm, *mPrinter))
        return false;
    readPrinterCaps();
    return true;
}

bool PrintCommands::PrintFormMenuClick()
{
    if (!mForm.pageShown() || !PrinterPresent())
        return false;
    const DesignerDocument& document = mForm.document();
    PreferTemplatePaper(*mPrinter, document.page());
    if (!dialogs().printDialog(&mForm, *mPrinter) || !AcceptChosenPaper(*mPrinter, document.page()))
        return false;
    const Settings settings = readSettings(mForm.settings());
    const PrintDocument printDocument =
        MakePrintDocument(document.page(), settings.DrawEmptyLines,
                          MacroContextFromSettings(settings), document.geometry().ScreenDpiWidth);
    PrinterPageSink sink(mPrinter->printerName(), QFileInfo(document.ProjectName()).fileName());
    sink.setPageLayout(mPrinter->pageLayout());
    if (!PrintTemplate(printDocument, sink)) {
        MSG(sink.errorString(), kCaptionError, kMbOk | kMbIconError);
        return false;
    }
    return true;
}

} // namespace vq
