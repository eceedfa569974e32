// The designer's overlay: the label sheet's silver area, its grid and the label being designed;
// the page background and printable area of cards; grid dots combined into the bitmap.
#include "print/TechnicalInfo.h"

#include <QPainter>
#include <QTest>

using namespace vq;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kSilver = qRgb(192, 192, 192);
const QRgb kBlack = qRgb(0, 0, 0);

struct Overlay
{
    PageDocument page;
    PageGeometry geometry;
    QImage bitmap;
};

Overlay draw(PageType type, bool grid, const QImage& background = {})
{
    Overlay o;
    ResetPage(o.page, type, PageDefaults{});
    o.page.BackgroundPicture = background;
    o.geometry.UpdatePageSetup(o.page);
    o.geometry.SetPaintRect(o.page);
    o.bitmap =
        QImage(o.geometry.PageWidthPixels, o.geometry.PageHeightPixels, QImage::Format_RGB32);
    o.bitmap.fill(Qt::white);
    TechnicalInfoInput input;
    input.page = &o.page;
    input.geometry = &o.geometry;
    input.bitmapWidth = o.bitmap.width();
    input.bitmapHeight = o.bitmap.height();
    input.DrawGrid = grid;
    input.grid = QImage(o.bitmap.size(), QImage::Format_RGB32);
    input.grid.fill(Qt::white);
    input.grid.setPixel(500, 600, kBlack);
    QPainter painter(&o.bitmap);
    PainterTarget target(painter);
    GdiCanvas canvas(target, 96);
    DrawTechnicalInfo(canvas, input);
    return o;
}

} // namespace

class TestTechnicalInfo : public QObject
{
    Q_OBJECT

private slots:
    void labelSheet();
    void cardPage();
    void gridDots_data();
    void gridDots();
};

void TestTechnicalInfo::labelSheet()
{
    // Default sheet at 96 dpi: margins 38 px (10 mm) and 19 px (5 mm), first label
    // (38, 38)-(397, 151), steps of 359 and 113 px.
    const Overlay o = draw(PageType::Labels, false);
    const QImage& b = o.bitmap;
    QCOMPARE(b.pixel(37, 300), kWhite);   // outside the printable area
    QCOMPARE(b.pixel(60, 300), kSilver);  // inside it, between grid lines
    QCOMPARE(b.pixel(100, 100), kWhite);  // inside the label being designed
    QCOMPARE(b.pixel(600, 380), kSilver); // the silver reaches the other labels too
    QCOMPARE(b.pixel(760, 380), kWhite);  // but not the right margin
    // Dotted grid lines at the label columns and rows, from the first label to the edges.
    int dark = 0;
    for (int y = 200; y < 260; ++y)
        dark += b.pixel(38 + 359, y) == kBlack;
    QVERIFY(dark > 10 && dark < 50);
    dark = 0;
    for (int x = 450; x < 510; ++x)
        dark += b.pixel(x, 38 + 340) == kBlack; // 3 x 30 mm converted at once, not 3 x 113
    QVERIFY(dark > 10 && dark < 50);
}

void TestTechnicalInfo::cardPage()
{
    QImage background(10, 10, QImage::Format_RGB32);
    background.fill(Qt::red);
    const Overlay o = draw(PageType::QslCard, false, background);
    const QImage& b = o.bitmap;
    QCOMPARE(b.pixel(5, 5), qRgb(255, 0, 0)); // the background covers the whole bitmap
    QCOMPARE(b.pixel(b.width() - 1, b.height() - 1), qRgb(255, 0, 0));
    int dark = 0; // the printable area's outline, dotted
    for (int x = 100; x < 160; ++x)
        dark += b.pixel(x, o.geometry.paintRect.top) == kBlack;
    QVERIFY(dark > 10 && dark < 50);
}

void TestTechnicalInfo::gridDots_data()
{
    QTest::addColumn<bool>("grid");
    QTest::newRow("shown") << true;
    QTest::newRow("hidden") << false;
}

void TestTechnicalInfo::gridDots()
{
    QFETCH(bool, grid);
    const Overlay o = draw(PageType::Labels, grid);
    // The dot lies on the silver area: AND leaves it black, and nothing else changes.
    QCOMPARE(o.bitmap.pixel(500, 600), grid ? kBlack : kSilver);
    QCOMPARE(o.bitmap.pixel(501, 600), kSilver);
}

QTEST_MAIN(TestTechnicalInfo)
#include "tst_technicalinfo.moc"
