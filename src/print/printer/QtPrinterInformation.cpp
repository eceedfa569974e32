/*
 * Answers printer queries for the page geometry from Qt: the queue names, the current queue, its
 * papers, and the page capabilities in device pixels. An instance made from a QPrinter reports
 * that printer. Otherwise it follows a queue name that starts as the system default, and it builds
 * a temporary high-resolution QPrinter to measure capabilities.
 */
#include "QtPrinterInformation.h"

#include "utils/Rounding.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace vq {
namespace {

std::optional<PrinterCaps> capabilitiesOf(const QPrinter& printer)
{
    // Invalid printers and PDF or other non-native outputs give no capabilities.
    if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat)
        return std::nullopt;
    // The unprintable border is the layout's minimum margins, whatever margins the printer
    // object carries now (Qt starts it with margins of its own).
    QPageLayout layout = printer.pageLayout();
    // The margins are changed on a copy of the layout, so the printer itself is left untouched.
    layout.setMargins(layout.minimumMargins());
    const QRect paper = layout.fullRectPixels(printer.resolution());
    const QRect printable = layout.paintRectPixels(printer.resolution());
    PrinterCaps caps;
    caps.dpiX = printer.logicalDpiX();
    caps.dpiY = printer.logicalDpiY();
    caps.pageWidth = paper.width();
    caps.pageHeight = paper.height();
    // The offsets are the unprintable border's left and top widths, measured from the paper's
    // corner.
    caps.offsetLeft = printable.left() - paper.left();
    caps.offsetTop = printable.top() - paper.top();
    caps.printableWidth = printable.width();
    caps.printableHeight = printable.height();
    return caps;
}

TPaperNameSizeInfo paperInfo(const QPageSize& size)
{
    const QSizeF mm = size.size(QPageSize::Millimeter);
    // Sizes are in tenths of a millimetre, rounded half to even: 210 mm gives 2100 and 215.9 mm
    // gives 2159.
    return {size.name(), roundHalfEven(mm.width() * 10), roundHalfEven(mm.height() * 10)};
}

QList<TPaperNameSizeInfo> standardPaperSizes()
{
    QList<TPaperNameSizeInfo> papers;
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        // Every standard Qt page size id except Custom is listed.
        if (id != int(QPageSize::Custom))
            papers << paperInfo(QPageSize(QPageSize::PageSizeId(id)));
    }
    return papers;
}

} // namespace

QtPrinterInformation::QtPrinterInformation()
    : mCurrentPrinter(QPrinterInfo::defaultPrinterName())
{}

QtPrinterInformation::QtPrinterInformation(const QPrinter& printer)
    : mPrinter(&printer)
{}

QStringList QtPrinterInformation::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString QtPrinterInformation::currentPrinter() const
{
    return mPrinter ? mPrinter->printerName() : mCurrentPrinter;
}

void QtPrinterInformation::setCurrentPrinter(const QString& name)
{
    mCurrentPrinter = name;
}

QList<TPaperNameSizeInfo> QtPrinterInformation::paperSizes() const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(currentPrinter());
    // With no current queue, or an unknown one, the standard Qt sizes are offered instead.
    if (currentPrinter().isEmpty() || info.isNull())
        return standardPaperSizes();
    QList<TPaperNameSizeInfo> papers;
    for (const QPageSize& size : info.supportedPageSizes())
        papers << paperInfo(size);
    return papers;
}

std::optional<PrinterCaps> QtPrinterInformation::capabilities() const
{
    if (mPrinter)
        return capabilitiesOf(*mPrinter);
    const QPrinterInfo info = QPrinterInfo::printerInfo(mCurrentPrinter);
    if (mCurrentPrinter.isEmpty() || info.isNull())
        return std::nullopt;
    // The temporary printer is high-resolution, so the capabilities come out in its device pixels.
    const QPrinter printer(info, QPrinter::HighResolution);
    return capabilitiesOf(printer);
}

} // namespace vq
