// Conversions between millimetres, page pixels, screen pixels and printer dots.
#include "model/PageGeometry.h"
#include "model/PrinterInformation.h"

#include <QTest>

using namespace vq;

namespace {

// Checks PageGeometry's conversions with screen dpi and page scale set by hand. It covers
// millimetres to scaled and unscaled pixels, pixels back to millimetres, mouse points to page
// pixels, paint rectangles after UpdatePageSetup and SetPaintRect, and printer values read through
// a PrinterInformation. FakePrinter answers with one printer name and whatever its caps field
// holds, so leaving caps empty acts out a printer that cannot answer. The tests call
// UpdatePageSetup before SetPaintRect, ReadPrinterCaps and KoefFromScreenToPrinter.
class FakePrinter : public PrinterInformation
{
public:
    std::optional<PrinterCaps> caps;
    QStringList printerNames() const override { return {QStringLiteral("Fake")}; }
    QString currentPrinter() const override { return QStringLiteral("Fake"); }
    std::optional<PrinterCaps> capabilities() const override { return caps; }
};

// Only the screen dpi, equal on both axes, and the page scale are set; everything else keeps
// PageGeometry's defaults.
PageGeometry geometryAt(int dpi, int scale)
{
    PageGeometry geometry;
    geometry.ScreenDpiWidth = dpi;
    geometry.ScreenDpiHeight = dpi;
    geometry.PageScale = scale;
    return geometry;
}

} // namespace

class TestPageGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void millimetresToPixels_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("scale");
        QTest::addColumn<double>("mm");
        QTest::addColumn<int>("scaled");
        QTest::addColumn<int>("pagePixels");
        // With 25.412 millimetres per inch, 210 mm at 96 dpi is 793.33 and rounds to 793; 25.4
        // would give 793.70 and 794.
        QTest::newRow("A4 width at 96 dpi uses 25.412") << 96 << 1 << 210.0 << 793 << 793;
        // The scaled value rounds the unscaled result times the scale, so 793.33 × 2 = 1586.67
        // becomes 1587, not 793 × 2 = 1586. Page pixels ignore the scale.
        QTest::newRow("A4 width at scale 2") << 96 << 2 << 210.0 << 1587 << 793;
        // 297 mm is 1121.99 page pixels, which rounds to 1122; times 3 it is 3365.97, which rounds
        // to 3366.
        QTest::newRow("A4 height at scale 3") << 96 << 3 << 297.0 << 3366 << 1122;
        QTest::newRow("10 mm at 120 dpi") << 120 << 1 << 10.0 << 47 << 47;
        QTest::newRow("zero") << 96 << 2 << 0.0 << 0 << 0;
    }
    void millimetresToPixels()
    {
        QFETCH(int, dpi);
        QFETCH(int, scale);
        QFETCH(double, mm);
        const PageGeometry geometry = geometryAt(dpi, scale);
        QTEST(geometry.FromMMToPixelsXScale(mm), "scaled");
        QTEST(geometry.FromMMToPixelsYScale(mm), "scaled");
        QTEST(geometry.FromMMToPixelsX(mm), "pagePixels");
        QTEST(geometry.FromMMToPixelsY(mm), "pagePixels");
    }

    void pixelsToMillimetres()
    {
        const PageGeometry geometry = geometryAt(96, 3);
        // 300 pixels at scale 3 are 100 page pixels, and 100 × 25.412 / 96 = 26.4708 mm, or 2647
        // in hundredths (25.4 would give 2646).
        QCOMPARE(qRound(geometry.FromPixelsXToMM(300) * 100), 2647);
        QCOMPARE(qRound(geometry.FromPixelsYToMM(300) * 100), 2647);
    }

    void mousePointRoundsHalvesToEven_data()
    {
        QTest::addColumn<int>("mouse");
        QTest::addColumn<int>("page");
        // At scale 2 the mouse value is halved and rounded half to even: 5 → 2.5 → 2, 7 → 3.5 → 4,
        // -5 → -2.5 → -2.
        QTest::newRow("2.5 goes to 2") << 5 << 2;
        QTest::newRow("3.5 goes to 4") << 7 << 4;
        QTest::newRow("exact") << 8 << 4;
        QTest::newRow("negative half") << -5 << -2;
    }
    void mousePointRoundsHalvesToEven()
    {
        QFETCH(int, mouse);
        QFETCH(int, page);
        const PageGeometry geometry = geometryAt(96, 2);
        QCOMPARE(geometry.MouseToPagePixels(QPoint(mouse, mouse)), QPoint(page, page));
    }

    void paintRectangle_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QList<int>>("rect");
        // Defaults: A4, margins 10, 10, 10, 5; first label at 10, 10 mm, 95 by 30 mm.
        QTest::newRow("label sheet: the first label") << 2 << 1 << QList<int>{38, 38, 397, 151};
        // The numbers fit a right edge made of the rounded left plus the rounded width. At scale
        // 2, 10 mm is 75.56 → 76 and 95 mm is 717.76 → 718, so 76 + 718 = 794 rather than 2 × 397;
        // the bottom is likewise 76 + 227 = 303.
        QTest::newRow("label sheet at scale 2") << 2 << 2 << QList<int>{76, 76, 794, 303};
        // The printable area ends at the page size less the rounded margins: 793 − 38 = 755 across
        // and 1122 − 19 (5 mm) = 1103 down. The log page gives the same.
        QTest::newRow("QSL card: the printable area") << 1 << 1 << QList<int>{38, 38, 755, 1103};
        QTest::newRow("log page: the printable area") << 3 << 1 << QList<int>{38, 38, 755, 1103};
    }
    void paintRectangle()
    {
        QFETCH(int, pageType);
        QFETCH(int, scale);
        QFETCH(QList<int>, rect);
        PageDocument page;
        page.pageType = PageType(pageType);
        PageGeometry geometry = geometryAt(96, scale);
        geometry.UpdatePageSetup(page);
        geometry.SetPaintRect(page);
        QCOMPARE(geometry.paintRect, (EdgeRect{rect[0], rect[1], rect[2], rect[3]}));
    }

    void pageSetupAndRealPageSize()
    {
        PageDocument page;
        PageGeometry geometry = geometryAt(96, 3);
        geometry.UpdatePageSetup(page);
        // For A4 at scale 3, 210 mm is 793.33 × 3 = 2380 and 297 mm gives 3366, while the 5 mm
        // bottom margin is 18.89 × 3 = 56.67, rounded to 57. The real print page sizes are the
        // unscaled 793 and 1122.
        QCOMPARE(geometry.PageWidthPixels, 2380);
        QCOMPARE(geometry.PageHeightPixels, 3366);
        QCOMPARE(geometry.MarginBottomPixels, 57);
        QCOMPARE(geometry.RealPrintPageWidth(), 793);
        QCOMPARE(geometry.RealPrintPageHeight(), 1122);
    }

    void printerThatCannotAnswerGivesFallback_data()
    {
        QTest::addColumn<bool>("withPrinter");
        QTest::newRow("no printer installed") << false;
        QTest::newRow("printer without capabilities") << true;
    }
    void printerThatCannotAnswerGivesFallback()
    {
        QFETCH(bool, withPrinter);
        FakePrinter printer;
        PageGeometry geometry;
        // Values left by an earlier printer must all be replaced by the fallback.
        geometry.PrinterDpiWidth = 600; // from an earlier printer
        geometry.PrinterOffsetLeft = 50;
        geometry.ReadPrinterCaps(withPrinter ? &printer : nullptr);
        QCOMPARE(geometry.PrinterDpiWidth, 360);
        QCOMPARE(geometry.PrinterDpiHeight, 360);
        // The fallback page of 3060 by 3960 dots is 8.5 by 11 inches at 360 dpi, and the offsets
        // return to zero.
        QCOMPARE(geometry.PrinterPageWidth, 3060);
        QCOMPARE(geometry.PrinterPageHeight, 3960);
        QCOMPARE(geometry.PrinterOffsetLeft, 0);
        QCOMPARE(geometry.PrinterOffsetRight, 0);
    }

    void printerOffsetsAndScreenToPrinterFactor()
    {
        FakePrinter printer;
        // A4 at 600 dpi with a border of 100 left, 80 top, 60 right and 120 bottom dots.
        printer.caps = PrinterCaps{600, 600, 4960, 7016, 100, 80, 4800, 6816};
        PageDocument page;
        PageGeometry geometry = geometryAt(96, 2);
        geometry.UpdatePageSetup(page);
        geometry.ReadPrinterCaps(&printer);
        // The right and bottom offsets are what is left of the paper beyond the printable area:
        // 4960 − 100 − 4800 = 60 and 7016 − 80 − 6816 = 120.
        QCOMPARE(geometry.PrinterOffsetRight, 60);
        QCOMPARE(geometry.PrinterOffsetBottom, 120);

        // The factors divide the printer's paper dots by the paint box in page pixels, with the
        // half pixel of 793.5 kept rather than rounded.
        geometry.KoefFromScreenToPrinter();
        // The paint box at scale 2 is 1587 by 2244 pixels: 793.5 by 1122 page pixels.
        QCOMPARE(double(geometry.FrScrToPrnX), 4960 / 793.5);
        QCOMPARE(double(geometry.FrScrToPrnY), 7016 / 1122.0);
        QCOMPARE(geometry.LeftScreenOffset, 16);   // 100 / 6.2508 = 15.998
        QCOMPARE(geometry.TopScreenOffset, 13);    // 80 / 6.2531 = 12.79
        QCOMPARE(geometry.RightScreenOffset, 10);  // 60 / 6.2508 = 9.6
        QCOMPARE(geometry.BottomScreenOffset, 19); // 120 / 6.2531 = 19.19
    }
};

QTEST_GUILESS_MAIN(TestPageGeometry)
#include "tst_pagegeometry.moc"
