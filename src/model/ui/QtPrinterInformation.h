// Printer information from the platform's printing system (CUPS through Qt Print Support).
#pragma once

#include "model/PrinterInformation.h"

namespace vq {

// Answers for the printer chosen with setCurrentPrinter, at first the system's default printer.
class QtPrinterInformation : public PrinterInformation
{
public:
    QtPrinterInformation();

    QStringList printerNames() const override;
    QString currentPrinter() const override;
    // Resolution, paper size and printable area of the current printer at its own resolution;
    // nullopt when there is no such printer.
    std::optional<PrinterCaps> capabilities() const override;

    void setCurrentPrinter(const QString& name);

private:
    QString mCurrentPrinter;
};

} // namespace vq
