/*
 * Turns the preview's Print and Save commands into output. Printing opens the print dialog with
 * the template's paper, has a different paper confirmed, takes the page range from the printer's
 * choice and sends those pages through a PrinterPageSink. Saving asks for a folder and writes the
 * pages as JPEG files. Both show a wait cursor during the work and report a failure in an error
 * message box.
 */
#include "PreviewOutput.h"

#include "print/printer/PrinterPageSink.h"
#include "print/ui/TemplatePaperChoice.h"
#include "utils/Messages.h"
#include "utils/ui/DialogService.h"

#include <QApplication>
#include <QPrinter>
#include <QStandardPaths>

#include <algorithm>

namespace vq {
namespace {

// A wait cursor while a job blocks the window.
class BusyCursor
{
public:
    // The destructor restores the cursor whichever way the scope is left; copying is deleted so
    // that one override is never restored twice.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

// Example: with 10 pages, a typed range of 3 to 20 gives {2, 9}. A range of 5 to 2 gives {4, 4},
// because toPage is raised to fromPage. A fromPage of 0 means no range was typed, so all pages are
// used. A selection is printed as the current page.
PageRange ChosenPageRange(const QPrinter& printer, int pages, int curPage)
{
    switch (printer.printRange()) {
    case QPrinter::CurrentPage:
    case QPrinter::Selection:
        return {curPage, curPage};
    case QPrinter::PageRange:
        if (printer.fromPage() > 0)
            return {std::clamp(printer.fromPage(), 1, pages) - 1,
                    std::clamp(printer.toPage(), printer.fromPage(), pages) - 1};
        break;
    case QPrinter::AllPages:
        break;
    }
    return {0, pages - 1};
}

bool PrintPreviewPages(QWidget* parent, const PrintDocument& document, int pages, int curPage,
                       QPrinter& printer, PageRange* printed)
{
    if (pages <= 0)
        return false;
    // The template's paper is set before the dialog so the dialog opens with it; AcceptChosenPaper
    // afterwards rejects a different paper unless the user agrees.
    PreferTemplatePaper(printer, document.page);
    if (!dialogs().printPagesDialog(parent, printer, pages) ||
        !AcceptChosenPaper(printer, document.page))
        return false;
    const PageRange range = ChosenPageRange(printer, pages, curPage);
    PrinterPageSink sink(printer);
    bool done = false;
    {
        const BusyCursor busy;
        done = PrintPages(document, range, sink);
    }
    if (!done) {
        MSG(sink.errorString(), kCaptionError, kMbIconError);
        return false;
    }
    if (printed)
        *printed = range;
    return true;
}

bool SavePreviewPages(QWidget* parent, const PrintDocument& document, int pages)
{
    const QString folder =
        dialogs().existingFolder(parent, QStringLiteral("Save"),
                                 QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    // An empty folder means the chooser was cancelled.
    if (folder.isEmpty())
        return false;
    QString error;
    bool saved = false;
    {
        const BusyCursor busy;
        saved = SaveJpegPages(document, {0, pages - 1}, folder, &error);
    }
    if (!saved) {
        MSG(error, kCaptionError, kMbIconError);
        return false;
    }
    return true;
}

} // namespace vq
