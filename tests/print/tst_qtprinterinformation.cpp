// The platform printer information and the geometry's fallback when no printer answers.
#include "model/PageGeometry.h"
#include "print/printer/QtPrinterInformation.h"

#include <QPrinterInfo>
#include <QTest>

using namespace vq;

class TestQtPrinterInformation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An unknown printer reports no capabilities, and ReadPrinterCaps then falls back to fixed
    // geometry values.
    void unknownPrinterGivesTheFallback()
    {
        QtPrinterInformation printers;
        printers.setCurrentPrinter(QStringLiteral("no such printer here"));
        QVERIFY(!printers.capabilities());
        PageGeometry geometry;
        geometry.ReadPrinterCaps(&printers);
        QCOMPARE(geometry.PrinterDpiWidth, 360);
        QCOMPARE(geometry.PrinterPageHeight, 3960);
    }

    void installedPrintersReportTheirPaper()
    {
        QtPrinterInformation printers;
        // The printer list mirrors the platform's; the remaining checks need a current printer and
        // are skipped without one.
        QCOMPARE(printers.printerNames(), QPrinterInfo::availablePrinterNames());
        if (printers.currentPrinter().isEmpty())
            QSKIP("no printer installed");
        const std::optional<PrinterCaps> caps = printers.capabilities();
        QVERIFY(caps);
        QVERIFY(caps->dpiX > 0 && caps->dpiY > 0);
        // The printable width must be positive and fit within the page width.
        QVERIFY(caps->printableWidth > 0 && caps->printableWidth <= caps->pageWidth);
        QVERIFY(caps->offsetLeft >= 0 && caps->offsetTop >= 0);
    }
};

QTEST_MAIN(TestQtPrinterInformation)
#include "tst_qtprinterinformation.moc"
