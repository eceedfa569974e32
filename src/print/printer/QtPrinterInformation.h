// Printer capabilities read from Qt's printer support.
#pragma once

#include "model/PrinterInformation.h"

class QPrinter;

namespace vq {

// Answers either for a printer chosen by name (at first the system's default printer) or for a
// QPrinter already set up for a job, which must outlive this object. Sizes are in device dots;
// the printable area is the paper less the printer's unprintable border.
class QtPrinterInformation : public PrinterInformation
{
public:
    QtPrinterInformation();
    explicit QtPrinterInformation(const QPrinter& printer);

    QStringList printerNames() const override;
    QString currentPrinter() const override;
    // nullopt when there is no such printer or it is not a real (native) printer.
    std::optional<PrinterCaps> capabilities() const override;
    // The current printer's page sizes (QPrinterInfo::supportedPageSizes) in its order; Qt's
    // standard page sizes when there is no such printer.
    QList<TPaperNameSizeInfo> paperSizes() const override;

    // Chooses the printer by name; has no effect on an object made for a QPrinter.
    void setCurrentPrinter(const QString& name) override;

private:
    QString mCurrentPrinter;
    const QPrinter* mPrinter = nullptr;
};

} // namespace vq
