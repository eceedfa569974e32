// Printer capabilities read from Qt's printer support.
#pragma once

#include "model/PrinterInformation.h"

class QPrinter;

namespace vq {

// Answers for the printer `printer` is set to (which must outlive this object): its
// resolution, the paper size and the printable area in device dots.
class QtPrinterInformation : public PrinterInformation
{
public:
    explicit QtPrinterInformation(const QPrinter& printer);

    QStringList printerNames() const override;
    QString currentPrinter() const override;
    std::optional<PrinterCaps> capabilities() const override;

private:
    const QPrinter& mPrinter;
};

} // namespace vq
