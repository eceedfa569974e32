// What the page geometry asks of a printer, behind an interface the platform implements.
#pragma once

#include <QList>
#include <QStringList>

#include <optional>

namespace vq {

// Capabilities of one printer in its dots.
struct PrinterCaps
{
    qint32 dpiX = 0;           // logical dots per inch across
    qint32 dpiY = 0;           // and down
    qint32 pageWidth = 0;      // physical paper width
    qint32 pageHeight = 0;     // physical paper height
    qint32 offsetLeft = 0;     // physical offset of the printable area from the paper's left
    qint32 offsetTop = 0;      // and from its top
    qint32 printableWidth = 0; // size of the printable area
    qint32 printableHeight = 0;
};

// One paper form a printer offers, as the driver lists it; sizes in tenths of a millimetre.
struct TPaperNameSizeInfo
{
    QString FormName;
    qint32 Width = 0;
    qint32 Height = 0;

    friend bool operator==(const TPaperNameSizeInfo&, const TPaperNameSizeInfo&) = default;
};

class PrinterInformation
{
public:
    virtual ~PrinterInformation() = default;
    // Names of the installed printers.
    virtual QStringList printerNames() const = 0;
    // The printer the program prints to; empty when there is none.
    virtual QString currentPrinter() const = 0;
    // Capabilities of the current printer; nullopt when there is none or it cannot answer.
    virtual std::optional<PrinterCaps> capabilities() const = 0;
    // The paper forms of the current printer in the driver's order; none when it lists none.
    virtual QList<TPaperNameSizeInfo> paperSizes() const { return {}; }
    // Makes `name` the current printer (the next job goes to it); ignored where the choice is
    // fixed.
    virtual void setCurrentPrinter(const QString& name) { Q_UNUSED(name); }
};

} // namespace vq
