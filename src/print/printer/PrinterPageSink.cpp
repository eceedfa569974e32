/*
 * Prints recorded template pages through a QPrinter, either one the caller gives or one built from
 * a queue name. begin resolves the printer, asks for the chosen paper, and sets the margins to the
 * printer's minimum. It then hands the printer's capabilities to the page geometry and starts the
 * painter on the printer. addPage opens a new sheet after the first one and plays the recording,
 * under the calibration transform, scaled onto the printable area. Calls go begin, then addPage
 * for each page, then end, or discard to abort the job.
 */
#include "PrinterPageSink.h"

#include "QtPrinterInformation.h"
#include "print/PageCalibration.h"
#include "render/CanvasTarget.h"

#include <QPageLayout>
#include <QPrinterInfo>

#include <algorithm>

namespace vq {

namespace {

// A queue that lists its papers and takes no custom size would print a paper it lacks on its
// default paper, while the printer object reports the paper asked for.
bool offersPaper(const QPrinter& printer, const QPageSize& size)
{
    // Only native print queues are checked; PDF output takes any size.
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return true;
    const QPrinterInfo info(printer);
    // Without printer information, or with a queue that takes custom sizes, the paper counts as
    // offered.
    if (info.isNull() || info.supportsCustomPageSizes())
        return true;
    const QList<QPageSize> offered = info.supportedPageSizes();
    // isEquivalentTo compares the sizes themselves, so the same paper under another name still
    // matches.
    return std::any_of(offered.cbegin(), offered.cend(),
                       [&size](const QPageSize& paper) { return paper.isEquivalentTo(size); });
}

} // namespace

void askForPaper(QPrinter& printer, const QPageLayout& layout)
{
    // Returning here leaves both the paper and the orientation as the printer has them.
    if (!offersPaper(printer, layout.pageSize()))
        return;
    // Paper and orientation one by one: a whole layout whose margins are narrower than the
    // printer's unprintable border is refused together with its paper.
    printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());
}

PrinterPageSink::PrinterPageSink(const QString& printerName, const QString& jobName)
    : mPrinterName(printerName)
    , mJobName(jobName)
{}

PrinterPageSink::PrinterPageSink(QPrinter& printer)
    : mPrinterName(printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName()
                                                                 : printer.printerName())
    , mPrinter(&printer)
{}

QString CalibrationNameOf(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat ? kPdfCalibrationName
                                                         : printer.printerName();
}

QString PrinterPageSink::calibrationName() const
{
    return mPrinter ? CalibrationNameOf(*mPrinter) : mPrinterName;
}

PrinterPageSink::~PrinterPageSink()
{
    // The painter is ended in the destructor body, while the owned printer it paints on still
    // exists.
    if (mPainter.isActive())
        mPainter.end();
}

bool PrinterPageSink::begin(PageGeometry& geometry)
{
    if (!mPrinter) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(mPrinterName);
        if (info.isNull()) {
            const QStringList known = QPrinterInfo::availablePrinterNames();
            mError = QStringLiteral("There is no printer named \"%1\"").arg(mPrinterName) +
                     (known.isEmpty() ? QStringLiteral(" (no printer is installed)")
                                      : QStringLiteral(" (printers: %1)").arg(known.join(", ")));
            return false;
        }
        // mPrinter points at either the caller's printer or this owned one, and the rest of the
        // code uses only mPrinter.
        mOwnedPrinter = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        mOwnedPrinter->setDocName(mJobName);
        mPrinter = mOwnedPrinter.get();
    }
    if (mChosenLayout)
        askForPaper(*mPrinter, *mChosenLayout);
    // The printable area is the sheet less the printer's unprintable border.
    const QPageLayout layout = mPrinter->pageLayout();
    // Minimum margins make pageRect the whole sheet less the unprintable border, which addPage
    // scales the page onto.
    mPrinter->setPageMargins(layout.minimumMargins(), layout.units());
    // The capabilities are read after the paper and margins are settled, so the geometry sees the
    // final layout.
    const QtPrinterInformation caps(*mPrinter);
    geometry.ReadPrinterCaps(&caps);
    geometry.KoefFromScreenToPrinter();
    if (!mPainter.begin(mPrinter)) {
        mError = QStringLiteral("The printer \"%1\" cannot start a job").arg(mPrinterName);
        return false;
    }
    return true;
}

bool PrinterPageSink::addPage(const PageRecording& page, QSize size)
{
    // The first page is opened by the painter's begin, so newPage is called only between pages.
    if (!mFirstPage && !mPrinter->newPage()) {
        mError = QStringLiteral("The printer \"%1\" cannot start a new page").arg(mPrinterName);
        return false;
    }
    mFirstPage = false;
    // An empty size still ejects a sheet but draws nothing, which also avoids dividing by a zero
    // width or height.
    if (size.isEmpty())
        return true;
    const QRect printable = mPrinter->pageRect(QPrinter::DevicePixel).toRect();
    mPainter.save();
    // The calibration is combined first, in device dots, and the page is scaled inside it: a page
    // 2100 units wide on a 4800-dot printable width is scaled by about 2.29.
    mPainter.setTransform(calibrationTransform(mCalibration, dotsPerMM(mPrinter->logicalDpiX()),
                                               dotsPerMM(mPrinter->logicalDpiY())),
                          true);
    mPainter.scale(qreal(printable.width()) / size.width(),
                   qreal(printable.height()) / size.height());
    PainterTarget target(mPainter, PainterTarget::Images::PassOriginal);
    page.play(target);
    // Restoring drops this page's transform, so the next page starts from the same state.
    mPainter.restore();
    return true;
}

QPageLayout PrinterPageSink::pageLayout() const
{
    return mPrinter ? mPrinter->pageLayout() : QPageLayout();
}

void PrinterPageSink::discard()
{
    // The job is aborted before the painter ends, so ending it does not send the pages.
    if (mPrinter)
        mPrinter->abort();
    if (mPainter.isActive())
        mPainter.end();
}

bool PrinterPageSink::end()
{
    if (!mPainter.end()) {
        mError = QStringLiteral("The printer \"%1\" did not take the job").arg(mPrinterName);
        return false;
    }
    return true;
}

} // namespace vq
