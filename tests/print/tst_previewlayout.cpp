// The preview's arithmetic: zoom list, fit rules, panel layout, zoom tool, page buttons, labels,
// and the painting of one page panel.
#include "print/PreviewLayout.h"
#include "print/PreviewPainter.h"

#include <QLocale>
#include <QPainter>
#include <QTest>

using namespace vq;

namespace {

// Used as the page in most rows, so at 100% the panel is 529 x 340 and the layout and zoom rows
// below are worked out from these two numbers.
const QSize kCardPage(529, 340); // 140 x 90 mm at 96 dpi

// Returns the smallest rectangle that holds every pixel that is not pure white, or an empty QRect
// when every pixel is white. Because a pre-filled black pixel counts as ink, any part of the box
// the painter leaves unpainted shows up here.
QRect inkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // QRect's |= unites the boxes, and a null box united with a pixel gives that pixel, so
            // the first ink pixel starts the box.
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

class TestPreviewLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fixes the default locale so the label texts are predictable: ZoomLabelText(12.34) must group
    // thousands as "1,234%".
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Checks the list's length against kZoomLast and where the named entries sit. The first entry
    // is Fit To Page and the last is 400%, which the stepping rows in zoomTool rely on as the two
    // ends.
    void zoomListOrder()
    {
        const QStringList texts = PreviewZoomTexts();
        QCOMPARE(texts.size(), kZoomLast + 1);
        QCOMPARE(texts.first(), QStringLiteral("Fit To Page"));
        QCOMPARE(texts[kZoomCustom], QStringLiteral("Custom"));
        QCOMPARE(texts[kZoom100], QStringLiteral("100%"));
        QCOMPARE(texts.last(), QStringLiteral("400%"));
    }

    // The fit rows take 20 pixels off the client side before dividing. For Fit To Page, (580 - 20)
    // / 560 = 1.0 and (360 - 20) / 680 = 0.5. For Fit To Width, (1020 - 20) / 2000 = 0.5. The
    // other side of the client plays no part.
    void zoomForIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("current");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QSize>("page");
        QTest::addColumn<double>("zoom");
        QTest::newRow("fit to page: 560 high in 580")
            << kZoomFitToPage << 0.3 << QSize(300, 580) << QSize(800, 560) << 1.0;
        QTest::newRow("fit to page ignores the width")
            << kZoomFitToPage << 1.0 << QSize(100, 360) << QSize(2000, 680) << 0.5;
        QTest::newRow("fit to width ignores the height")
            << kZoomFitToWidth << 1.0 << QSize(1020, 50) << QSize(2000, 9000) << 0.5;
        QTest::newRow("custom keeps the zoom")
            << kZoomCustom << 1.37 << QSize(500, 500) << kCardPage << 1.37;
        // Index 3 is the 25% entry; the zoomTool rows step from the same index.
        QTest::newRow("25%") << 3 << 1.0 << QSize(500, 500) << kCardPage << 0.25;
        QTest::newRow("400%") << kZoomLast << 1.0 << QSize(500, 500) << kCardPage << 4.0;
        // With a zero page height, or a client narrower than the 20-pixel margin, the expected
        // result is the current zoom rather than a zero, negative or infinite one.
        QTest::newRow("page without height keeps the zoom")
            << kZoomFitToPage << 0.8 << QSize(500, 500) << QSize(500, 0) << 0.8;
        QTest::newRow("client smaller than the gap keeps the zoom")
            << kZoomFitToWidth << 0.8 << QSize(15, 500) << kCardPage << 0.8;
    }

    // QCOMPARE compares doubles fuzzily, so a quotient such as 1000 / 2000 matches 0.5.
    void zoomForIndex()
    {
        QFETCH(int, index);
        QFETCH(double, current);
        QFETCH(QSize, client);
        QFETCH(QSize, page);
        QFETCH(double, zoom);
        QCOMPARE(ZoomForIndex(index, current, client, page), zoom);
    }

    // The container is the client less one pixel, and panels are centred in it with integer
    // division. For example, (999 - 529) / 2 = 235 and (799 - 340) / 2 = 229. The second panel
    // starts one panel width plus 20 pixels after the first: 235 + 529 + 20 = 784. When the panel
    // exceeds the client, it sits at (10, 10) and the container is the panel plus 20 each way:
    // 1058 + 20 = 1078.
    void layout_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("twoPages");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<bool>("twoShown");
        QTest::addColumn<QSize>("panel");
        QTest::addColumn<QPoint>("first");
        QTest::addColumn<QPoint>("second");
        QTest::addColumn<QSize>("container");
        // 529 x 340 at 100% in a larger client: centred, the container one pixel inside.
        QTest::newRow("one page centred")
            << kZoom100 << false << QSize(1000, 800) << false << QSize(529, 340) << QPoint(235, 229)
            << QPoint(784, 229) << QSize(999, 799);
        // Larger than the client: 10 pixels from the corner, the container grows.
        QTest::newRow("one page larger than the client")
            << 9 << false << QSize(600, 400) << false << QSize(1058, 680) << QPoint(10, 10)
            << QPoint(1088, 10) << QSize(1078, 700);
        // Fit to page: 360 - 20 = 340 high, zoom 1; two panels side by side.
        QTest::newRow("two pages fitted")
            << kZoomFitToPage << true << QSize(1200, 360) << true << QSize(529, 340)
            << QPoint(60, 10) << QPoint(609, 10) << QSize(1199, 360);
        // Two pages were asked for, but at 200% only one is shown. The second position is still
        // worked out: (2999 - 1058) / 2 = 970, and 970 + 1058 + 20 = 2048.
        QTest::newRow("200% returns to one page")
            << 9 << true << QSize(3000, 1000) << false << QSize(1058, 680) << QPoint(970, 159)
            << QPoint(2048, 159) << QSize(2999, 999);
        // An index of -1 lays out like 100%, and the layout reports kZoom100 back, as the check in
        // layout expects.
        QTest::newRow("nothing chosen is 100%")
            << -1 << false << QSize(1000, 800) << false << QSize(529, 340) << QPoint(235, 229)
            << QPoint(784, 229) << QSize(999, 799);
    }

    // The zoom is fixed at 1, so the fit rows get their zoom from the client and the numbered rows
    // from their list entry.
    void layout()
    {
        QFETCH(int, index);
        QFETCH(bool, twoPages);
        QFETCH(QSize, client);
        PreviewLayoutInput input;
        input.zoomIndex = index;
        input.zoom = 1;
        input.client = client;
        input.page = kCardPage;
        input.twoPages = twoPages;
        const PreviewLayout layout = LayoutPreview(input);
        QTEST(layout.twoPages, "twoShown");
        QTEST(layout.panel, "panel");
        QTEST(layout.first, "first");
        QTEST(layout.second, "second");
        QTEST(layout.container, "container");
        QCOMPARE(layout.zoomIndex, index < 0 ? kZoom100 : index);
    }

    // The rows show the order the tool steps through: Fit To Page, Fit To Width, Custom, then 25%,
    // 50% and onward. A step past either end stays where it is.
    void zoomTool_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("zoomIn");
        QTest::addColumn<int>("stepped");
        QTest::newRow("left click 25% to 50%") << 3 << true << 4;
        QTest::newRow("right click 25% to Custom") << 3 << false << kZoomCustom;
        QTest::newRow("right click Custom to Fit To Width")
            << kZoomCustom << false << kZoomFitToWidth;
        QTest::newRow("right click stops at Fit To Page")
            << kZoomFitToPage << false << kZoomFitToPage;
        QTest::newRow("left click stops at 400%") << kZoomLast << true << kZoomLast;
    }

    void zoomTool()
    {
        QFETCH(int, index);
        QFETCH(bool, zoomIn);
        QTEST(SteppedZoomIndex(index, zoomIn), "stepped");
    }

    // The label always shows curPage + 1, even with no pages ("Page 1 of 0"). In the rows, Print
    // needs at least one page, Go To needs at least two, Next needs a later page and Prev needs an
    // earlier one.
    void pageButtons_data()
    {
        QTest::addColumn<int>("curPage");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("next");
        QTest::addColumn<bool>("prev");
        QTest::addColumn<bool>("goTo");
        QTest::addColumn<bool>("print");
        QTest::newRow("no pages") << 0 << 0 << "Page 1 of 0" << false << false << false << false;
        QTest::newRow("one page") << 0 << 1 << "Page 1 of 1" << false << false << false << true;
        QTest::newRow("first of three") << 0 << 3 << "Page 1 of 3" << true << false << true << true;
        QTest::newRow("middle of three") << 1 << 3 << "Page 2 of 3" << true << true << true << true;
        QTest::newRow("last of three") << 2 << 3 << "Page 3 of 3" << false << true << true << true;
    }

    void pageButtons()
    {
        QFETCH(int, curPage);
        QFETCH(int, pages);
        QTEST(PageLabelText(curPage, pages), "label");
        const PageButtons buttons = PageButtonsFor(curPage, pages);
        QTEST(buttons.next, "next");
        QTEST(buttons.prev, "prev");
        QTEST(buttons.goTo, "goTo");
        QTEST(buttons.print, "print");
    }

    // ZoomLabelText rounds zoom times 100, so 0.333 gives 33%. PreviewGridStep gives 38 pixels at
    // 96 dpi, which is 10 mm as in paintLabelCells, and scales this by the zoom. It never goes
    // below 1 pixel, even at 0.001.
    void labelsAndGrid()
    {
        QCOMPARE(ZoomLabelText(1.0), QStringLiteral("100%"));
        QCOMPARE(ZoomLabelText(0.333), QStringLiteral("33%"));
        QCOMPARE(ZoomLabelText(12.34), QStringLiteral("1,234%"));
        QCOMPARE(PreviewGridStep(96, 1.0), 38);
        QCOMPARE(PreviewGridStep(96, 0.5), 19);
        QCOMPARE(PreviewGridStep(96, 0.001), 1);
    }

    // With pages at 0, the document's figure is not drawn, yet the whole box must come out white.
    // A second pass with the grid on puts grey lines at x = 1 and x = 39, one 38-pixel step apart,
    // with white between them.
    void paintNoPageOnlyGrid()
    {
        PrintDocument document;
        ResetPage(document.page, PageType::QslCard, PageDefaults{});
        document.page.figures << TFigureObj{};
        QImage image(200, 100, QImage::Format_RGB32);
        // Filled black so that inkBox reports any pixel that PaintPreviewPage did not paint over.
        image.fill(Qt::black);
        PreviewPage page;
        page.pages = 0;
        page.box = image.size();
        {
            QPainter painter(&image);
            PaintPreviewPage(painter, document, page);
        }
        QCOMPARE(inkBox(image), QRect());

        page.grid = true;
        {
            QPainter painter(&image);
            PaintPreviewPage(painter, document, page);
        }
        QCOMPARE(image.pixel(1, 50), qRgb(192, 192, 192));
        QCOMPARE(image.pixel(39, 50), qRgb(192, 192, 192));
        QCOMPARE(image.pixel(20, 50), qRgb(255, 255, 255));
    }

    void paintLabelCells()
    {
        // Label cells are outlined even without cards; 2 x 5 labels from (10, 10) mm at 50%.
        PrintDocument document;
        ResetPage(document.page, PageType::Labels, PageDefaults{});
        // The geometry is worked out from the freshly reset page before painting: first the page
        // setup, then the paint rectangle.
        document.geometry.UpdatePageSetup(document.page);
        document.geometry.SetPaintRect(document.page);
        QImage image(500, 600, QImage::Format_RGB32);
        PreviewPage page;
        page.pages = 1;
        page.zoom = 0.5;
        page.box = image.size();
        QPainter painter(&image);
        PaintPreviewPage(painter, document, page);
        // Ends the painter so all drawing is in the image before its pixels are read.
        painter.end();
        const QRect ink = inkBox(image);
        // Left 10 mm = 38 page pixels, 19 at 50%; the last cell ends at 10 + 95 + 95 mm = 200 mm
        // = 756 page pixels, 378 at 50% (the outline's right edge is exclusive).
        QVERIFY2(qAbs(ink.left() - 19) <= 1 && qAbs(ink.top() - 19) <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(ink.left()).arg(ink.top())));
        // The right edge allows two pixels of slack, one more than the other edges, for rounding
        // millimetres to pixels at 50%.
        QVERIFY2(qAbs(ink.right() - 376) <= 2, qPrintable(QString::number(ink.right())));
    }
};

// Builds the test's main(), which creates the application object and runs the private slots in the
// order they are declared.
QTEST_MAIN(TestPreviewLayout)
#include "tst_previewlayout.moc"
