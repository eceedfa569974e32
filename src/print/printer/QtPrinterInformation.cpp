#include "QtPrinterInformation.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace vq {

QtPrinterInformation::QtPrinterInformation(const QPrinter& printer)
    : mPrinter(printer)
{
}

QStringList QtPrinterInformation::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString QtPrinterInformation::currentPrinter() const
{
    return mPrinter.printerName();
}

std::optional<PrinterCaps> QtPrinterInformation::capabilities() const
{
    if (!mPrinter.isValid() || mPrinter.outputFormat() != QPrinter::NativeFormat)
        return std::nullopt;
    const QRect paper = mPrinter.paperRect(QPrinter::DevicePixel).toRect();
    const QRect printable = mPrinter.pageRect(QPrinter::DevicePixel).toRect();
    PrinterCaps caps;
    caps.dpiX = mPrinter.logicalDpiX();
    caps.dpiY = mPrinter.logicalDpiY();
    caps.pageWidth = paper.width();
    caps.pageHeight = paper.height();
    caps.offsetLeft = printable.left() - paper.left();
    caps.offsetTop = printable.top() - paper.top();
    caps.printableWidth = printable.width();
    caps.printableHeight = printable.height();
    return caps;
}

} // namespace vq
