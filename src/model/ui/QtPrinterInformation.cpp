// Reading printer capabilities through QPrinterInfo and QPrinter.
#include "model/ui/QtPrinterInformation.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace vq {

// When the system has no default printer the name is empty, and capabilities then gives nullopt
// until another printer is chosen.
QtPrinterInformation::QtPrinterInformation()
    : mCurrentPrinter(QPrinterInfo::defaultPrinterName())
{
}

QStringList QtPrinterInformation::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString QtPrinterInformation::currentPrinter() const
{
    return mCurrentPrinter;
}

void QtPrinterInformation::setCurrentPrinter(const QString& name)
{
    mCurrentPrinter = name;
}

std::optional<PrinterCaps> QtPrinterInformation::capabilities() const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(mCurrentPrinter);
    // An unknown name gives a null QPrinterInfo, and an empty name is refused outright.
    if (mCurrentPrinter.isEmpty() || info.isNull())
        return std::nullopt;
    // HighResolution makes the printer work at its device resolution, so the rectangles below are
    // in printer dots.
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid())
        return std::nullopt;
    // The printer's minimum margins are its unprintable border.
    QPageLayout layout = printer.pageLayout();
    // With the margins at their minimum, the paint rectangle is exactly the area the printer can
    // reach.
    layout.setMargins(layout.minimumMargins());
    const int resolution = printer.resolution();
    const QRect paper = layout.fullRectPixels(resolution);
    const QRect printable = layout.paintRectPixels(resolution);
    PrinterCaps caps;
    caps.dpiX = printer.logicalDpiX();
    caps.dpiY = printer.logicalDpiY();
    caps.pageWidth = paper.width();
    caps.pageHeight = paper.height();
    // Offsets are measured from the paper's own corner, so a paper rectangle that does not start
    // at 0 still gives the border width.
    caps.offsetLeft = printable.left() - paper.left();
    caps.offsetTop = printable.top() - paper.top();
    caps.printableWidth = printable.width();
    caps.printableHeight = printable.height();
    return caps;
}

} // namespace vq
