// Printed output on a CUPS printer through QPrinter.
#pragma once

#include "print/PageSink.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <memory>
#include <optional>

namespace vq {

// Asks `printer` for the paper and orientation of `layout`; a printer that cannot take the paper
// keeps its own. The margins stay the printer's.
void askForPaper(QPrinter& printer, const QPageLayout& layout);

// The name `printer`'s calibration is kept under: its queue, or kPdfCalibrationName when it
// writes a PDF file.
QString CalibrationNameOf(const QPrinter& printer);

// Prints one job on a printer; the whole template page is mapped onto the whole sheet, so the
// parts that fall on the unprintable border are cut off.
class PrinterPageSink : public PageSink
{
public:
    // The printer named `printerName`, with its own paper and orientation unless setPageLayout
    // asks for others.
    PrinterPageSink(const QString& printerName, const QString& jobName);
    // Prints on `printer` as it is set up (printer, paper, orientation, or a file chosen in the
    // print dialog); it must outlive the sink. Its margins become the unprintable border.
    explicit PrinterPageSink(QPrinter& printer);
    ~PrinterPageSink() override;

    // The paper and orientation to ask the printer for (the template's own, or what the user
    // chose in a print dialog); without one the printer's own are used. A printer that cannot
    // take them keeps its own.
    void setPageLayout(const QPageLayout& layout) { mChosenLayout = layout; }
    // The paper and orientation the printer prints with; valid from begin on.
    QPageLayout pageLayout() const;

    // The queue's name; kPdfCalibrationName when the printer writes a PDF file.
    QString calibrationName() const override;
    bool begin(PageGeometry& geometry) override;
    bool addPage(const PageRecording& page, QSize size) override;
    bool end() override;

private:
    void discard() override;

    QString mPrinterName;
    QString mJobName;
    std::optional<QPageLayout> mChosenLayout;
    std::unique_ptr<QPrinter> mOwnedPrinter;
    QPrinter* mPrinter = nullptr;
    QPainter mPainter;
    bool mFirstPage = true;
};

} // namespace vq
