// The figure renderer on raster images: fills, borders, corners, text placement, group rows,
// selection marks, pictures and failures, checked through pixels and ink rectangles.
#include "render/CanvasTarget.h"
#include "render/FigureRenderer.h"
#include "support/FigureBuilder.h"
#include "utils/Rounding.h"

#include "FakeCards.h"
#include "support/RecordingMessageSink.h"

#include <QFontMetrics>

#include <QPainter>
#include <QTest>
#include <climits>

using namespace vq;
using vq::test::FakeCards;

namespace {

// TColor keeps red in the low byte and blue in the high one, so kGreen is read back as qRgb(0,
// 255, 0) and kBlue, used as a pen, as qRgb(0, 0, 255).
constexpr TColor kGreen = 0x00FF00;
constexpr TColor kBlue = 0xFF0000;
// Yellow's grey value is well above 128, so strokes in this pen stay out of darkInk() and only
// darker text is measured.
constexpr TColor kYellow = 0x00FFFF; // light: never counted as dark ink
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QString kFont = QStringLiteral("DejaVu Sans");

// Every test starts from this figure: a black pen one pixel wide, all four borders, a green fill,
// 12 point text at the top left, and FillTransparent -1, which pictureUnderFill shows to mean
// filled. Tests then change only what they examine.
TFigureObj figure(TFigureType type, int x1, int y1, int x2, int y2)
{
    TFigureObj f = test::figureAt(type, x1, y1, x2, y2);
    f.PenColor = 0;
    f.BrushColor = kGreen;
    f.LineWidth = 1;
    f.LeftLine = f.RightLine = f.TopLine = f.BottomLine = true;
    f.FontName = kFont.toLatin1();
    f.FontSize = 12;
    f.HAlign = THAlign::haLeft;
    f.VAlign = TVAlign::vaTop;
    f.FillTransparent = -1;
    return f;
}

// Each call renders onto a fresh white RGB32 image through a painter target, so a pixel that is
// not white was drawn by DrawFigures. The canvas takes the context's fontDpi, so text sizes follow
// the context rather than the image.
QImage render(const TFigureArray& figures, const DrawParams& params = {},
              const RenderContext& context = {}, QSize size = QSize(200, 200))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterTarget target(painter);
    GdiCanvas canvas(target, context.fontDpi);
    DrawFigures(canvas, figures, params, context);
    return image;
}

// Bounding rectangle of the pixels that satisfy `wanted` inside `area`.
template<class Pred> QRect inkWhere(const QImage& image, Pred wanted, QRect area = {})
{
    // A default QRect is null, so leaving `area` out searches the whole image.
    if (area.isNull())
        area = image.rect();
    QRect ink;
    // Uniting 1×1 rectangles grows the bounding box pixel by pixel, and a union with the empty
    // start rect yields the other rect. If no pixel matches, the result stays empty, which tests
    // compare against QRect().
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (wanted(image.pixel(x, y)))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

QRect inkOf(const QImage& image, QRgb colour, QRect area = {})
{
    return inkWhere(
        image, [colour](QRgb p) { return p == colour; }, area);
}

// Anything with grey below 128 counts as ink, so black borders and text count but the green fill
// and kYellow do not.
QRect darkInk(const QImage& image, QRect area = {})
{
    return inkWhere(
        image, [](QRgb p) { return qGray(p) < 128; }, area);
}

// Tops of the horizontal bands of dark pixels, from top to bottom.
QList<int> darkBandTops(const QImage& image)
{
    // A row is dark when any of its pixels is, and a top is recorded only where a dark row follows
    // a light one. For example, dark rows 11–25 and 41–55 give the tops 11 and 41.
    QList<int> tops;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool dark = false;
        for (int x = 0; x < image.width() && !dark; ++x)
            dark = qGray(image.pixel(x, y)) < 128;
        if (dark && !inBand)
            tops << y;
        inBand = dark;
    }
    return tops;
}

// Turns points into pixels at 96 dpi, rounding half up, to match what the renderer lays out. For
// example, 12 pt gives (1152 + 36) / 72 = 16 pixels and 8 pt gives 804 / 72 = 11.
QFontMetrics metrics(int pointSize = 12)
{
    QFont font(kFont);
    font.setPixelSize((pointSize * 96 + 36) / 72);
    return QFontMetrics(font);
}

// A tiny one-colour picture, so a stretched background shows as a solid area of that colour.
QImage solidImage(QColor colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

class TestFigureRenderer : public QObject
{
    Q_OBJECT

private slots:
    void fillAndFiveFixelRule_data();
    void fillAndFiveFixelRule();
    void fillCoversBothCorners();
    void halfTransparentLooksLikeFullTransparent();
    void borders_data();
    void borders();
    void roundRectCorners_data();
    void roundRectCorners();
    void pictureUnderFill_data();
    void pictureUnderFill();
    void pageBackground_data();
    void pageBackground();
    void placeholdersAndLineTextDrawNothing();
    void selectionMarks_data();
    void selectionMarks();
    void blockTextAlignment_data();
    void blockTextAlignment();
    void textShortening_data();
    void textShortening();
    void groupBoxGrowsWithTheGroup_data();
    void groupBoxGrowsWithTheGroup();
    void groupRowSpacing();
    void emptyGroupRowsShowDashes();
    void failureEndsTheCall();
    void damagedValuesStayBounded_data();
    void damagedValuesStayBounded();
};

// The x2 coordinate is 10 + width - 1 because a box includes both of its end columns, so width 5
// means columns 10 to 14. Five columns is where squares start to get a fill and round rects start
// to appear at all.
void TestFigureRenderer::fillAndFiveFixelRule_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<bool>("outlined");

    QTest::newRow("square 5 wide is filled") << int(TFigureType::ftSquare) << 5 << true << true;
    QTest::newRow("square 4 wide keeps only its borders")
        << int(TFigureType::ftSquare) << 4 << false << true;
    QTest::newRow("round rect 5 wide is drawn")
        << int(TFigureType::ftRoundRect) << 5 << true << true;
    QTest::newRow("round rect 4 wide is invisible")
        << int(TFigureType::ftRoundRect) << 4 << false << false;
    QTest::newRow("group field 4 wide keeps its borders")
        << int(TFigureType::ftField) << 4 << false << true;
}

void TestFigureRenderer::fillAndFiveFixelRule()
{
    QFETCH(int, type);
    QFETCH(int, width);
    QFETCH(bool, filled);
    QFETCH(bool, outlined);
    TFigureObj f = figure(TFigureType(type), 10, 10, 10 + width - 1, 60);
    f.FontSize = 8;
    const QImage image = render({f});
    // Green pixels mean the fill was drawn, and black ones mean borders were drawn; the expected
    // flags say which of the two should appear.
    QCOMPARE(!inkOf(image, qRgb(0, 255, 0)).isEmpty(), filled);
    QCOMPARE(!inkOf(image, kBlack).isEmpty(), outlined);
}

void TestFigureRenderer::fillCoversBothCorners()
{
    // Borders are off so they cannot hide the fill's edge. The green area must reach both (10,10)
    // and (20,20), so the fill covers 11×11 pixels, both end coordinates included.
    TFigureObj f = figure(TFigureType::ftSquare, 10, 10, 20, 20);
    f.LeftLine = f.RightLine = f.TopLine = f.BottomLine = false;
    QCOMPARE(inkOf(render({f}), qRgb(0, 255, 0)), QRect(QPoint(10, 10), QPoint(20, 20)));
}

void TestFigureRenderer::halfTransparentLooksLikeFullTransparent()
{
    TFigureObj half = figure(TFigureType::ftSquare, 10, 10, 60, 60);
    half.FillTransparent = 1;
    half.BkgPicture = solidImage(Qt::red);
    TFigureObj full = half;
    full.FillTransparent = 0;
    // A FillTransparent of 1 must render pixel for pixel like 0: the picture shows and no fill is
    // drawn over it.
    QCOMPARE(render({half}), render({full}));
}

void TestFigureRenderer::borders_data()
{
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("top");
    QTest::addColumn<bool>("bottom");
    QTest::addColumn<QRect>("ink");

    // Each side is drawn towards its end point and leaves that point out.
    QTest::newRow("left, bottom to top")
        << true << false << false << false << QRect(QPoint(10, 11), QPoint(10, 30));
    QTest::newRow("right, top to bottom")
        << false << true << false << false << QRect(QPoint(30, 10), QPoint(30, 29));
    QTest::newRow("top, left to right")
        << false << false << true << false << QRect(QPoint(10, 10), QPoint(29, 10));
    QTest::newRow("bottom, right to left")
        << false << false << false << true << QRect(QPoint(11, 30), QPoint(30, 30));
    QTest::newRow("all four") << true << true << true << true
                              << QRect(QPoint(10, 10), QPoint(30, 30));
    QTest::newRow("none") << false << false << false << false << QRect();
}

void TestFigureRenderer::borders()
{
    QFETCH(bool, left);
    QFETCH(bool, right);
    QFETCH(bool, top);
    QFETCH(bool, bottom);
    QFETCH(QRect, ink);
    // Drawn right to left and bottom to top: the sides follow the normalised box.
    TFigureObj f = figure(TFigureType::ftSquare, 30, 30, 10, 10);
    // With FillTransparent 0 there is no green fill, so the black ink comes only from the borders
    // being tested.
    f.FillTransparent = 0;
    f.LeftLine = left;
    f.RightLine = right;
    f.TopLine = top;
    f.BottomLine = bottom;
    QCOMPARE(inkOf(render({f}), kBlack), ink);
}

void TestFigureRenderer::roundRectCorners_data()
{
    QTest::addColumn<int>("curve");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("cornerPixelFilled");
    QTest::addColumn<bool>("innerPixelFilled");

    // The corner pixel (3 in) lies outside any ellipse wider than about 12; the inner one (6 in)
    // lies inside a 30 ellipse's fill and outside a 60 one.
    QTest::newRow("curve 0 is 30 at scale 1") << 0 << 1.0 << false << true;
    QTest::newRow("curve 0 is still 30 at scale 2") << 0 << 2.0 << false << true;
    QTest::newRow("curve 30 grows with scale 2") << 30 << 2.0 << false << false;
    QTest::newRow("curve 4 leaves the corner filled") << 4 << 1.0 << true << true;
}

void TestFigureRenderer::roundRectCorners()
{
    QFETCH(int, curve);
    QFETCH(double, scale);
    QFETCH(bool, cornerPixelFilled);
    QFETCH(bool, innerPixelFilled);
    TFigureObj f = figure(TFigureType::ftRoundRect, 10, 10, 90, 90);
    f.XCurve = f.YCurve = curve;
    DrawParams params;
    params.XScale = params.YScale = params.FontScale = scale;
    const QImage image = render({f}, params, {}, QSize(200, 200));
    // The box's top-left corner moves with the scale (20 at scale 2), so both probe pixels stay 3
    // and 6 pixels in from it along the diagonal.
    const int x1 = int(10 * scale);
    // Non-white means either the fill or the border reached that pixel, so an empty pixel is one
    // cut away by the rounded corner.
    QCOMPARE(image.pixel(x1 + 3, x1 + 3) != kWhite, cornerPixelFilled);
    QCOMPARE(image.pixel(x1 + 6, x1 + 6) != kWhite, innerPixelFilled);
}

void TestFigureRenderer::pictureUnderFill_data()
{
    QTest::addColumn<int>("fillTransparent");
    QTest::addColumn<QRgb>("centre");
    // Both -1 and 255 paint the fill over the picture, and only 0 leaves the picture visible.
    QTest::newRow("filled covers the picture") << -1 << qRgb(0, 255, 0);
    QTest::newRow("255 fills too") << 255 << qRgb(0, 255, 0);
    QTest::newRow("not filled shows the picture") << 0 << qRgb(255, 0, 0);
}

void TestFigureRenderer::pictureUnderFill()
{
    QFETCH(int, fillTransparent);
    QFETCH(QRgb, centre);
    TFigureObj f = figure(TFigureType::ftSquare, 10, 10, 49, 49);
    f.FillTransparent = fillTransparent;
    f.BkgPicture = solidImage(Qt::red);
    const QImage image = render({f});
    QCOMPARE(image.pixel(30, 30), centre);
    // The red area stops one pixel in from each side because the one-pixel black borders are drawn
    // over the outer ring of the stretched picture.
    if (fillTransparent == 0) // the picture is stretched over the whole box
        QCOMPARE(inkOf(image, qRgb(255, 0, 0)), QRect(QPoint(11, 11), QPoint(48, 48)));
}

void TestFigureRenderer::pageBackground_data()
{
    QTest::addColumn<int>("pageType");
    QTest::addColumn<bool>("drawBackground");
    QTest::addColumn<bool>("shown");
    // The background goes on QSL cards and log pages but never on label sheets, and only when
    // DrawBackground asks for it, so a later call over the same page does not paint it again.
    QTest::newRow("QSL card") << int(PageType::QslCard) << true << true;
    QTest::newRow("log page") << int(PageType::Log) << true << true;
    QTest::newRow("never on label sheets") << int(PageType::Labels) << true << false;
    QTest::newRow("not again for a later call") << int(PageType::QslCard) << false << false;
}

void TestFigureRenderer::pageBackground()
{
    QFETCH(int, pageType);
    QFETCH(bool, drawBackground);
    QFETCH(bool, shown);
    RenderContext context;
    context.pageType = PageType(pageType);
    context.BackgroundPicture = solidImage(Qt::red);
    DrawParams params;
    params.PageWidth = 120;
    params.PageHeight = 80;
    params.DrawBackground = drawBackground;
    // With no figures, only the background can produce red, and it must exactly cover PageWidth ×
    // PageHeight from the origin.
    const QRect red = inkOf(render({}, params, context), qRgb(255, 0, 0));
    QCOMPARE(red, shown ? QRect(0, 0, 120, 80) : QRect());
}

void TestFigureRenderer::placeholdersAndLineTextDrawNothing()
{
    // ftNone and ftGroup figures draw nothing at all, not even their text or borders.
    TFigureObj none = figure(TFigureType::ftNone, 10, 10, 100, 100);
    none.Text = "none";
    TFigureObj group = figure(TFigureType::ftGroup, 10, 10, 100, 100);
    group.Text = "group";
    QCOMPARE(darkInk(render({none, group})), QRect());

    TFigureObj line = figure(TFigureType::ftLine, 10, 50, 100, 50);
    line.Text = "WWWW";
    // A line draws only its stroke and ignores its text; the stroke stops at x 99, leaving its end
    // point (100,50) out.
    QCOMPARE(darkInk(render({line})), QRect(QPoint(10, 50), QPoint(99, 50)));
}

void TestFigureRenderer::selectionMarks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("show");
    QTest::addColumn<int>("marks");
    QTest::newRow("selected square, marks shown")
        << int(TFigureType::ftSquare) << true << true << 4;
    QTest::newRow("selected line marks its two ends")
        << int(TFigureType::ftLine) << true << true << 2;
    QTest::newRow("marks not wanted") << int(TFigureType::ftSquare) << true << false << 0;
    QTest::newRow("not selected") << int(TFigureType::ftSquare) << false << true << 0;
}

void TestFigureRenderer::selectionMarks()
{
    QFETCH(int, type);
    QFETCH(bool, selected);
    QFETCH(bool, show);
    QFETCH(int, marks);
    // For the line type, (40,40) and (140,120) are its two ends, so only those two corners may
    // hold marks.
    TFigureObj f = figure(TFigureType(type), 40, 40, 140, 120);
    f.Selected = selected;
    DrawParams params;
    params.ShowSelection = show;
    const QImage image = render({f}, params);
    const QRgb red = qRgb(255, 0, 0);
    const QList<QPoint> corners{{40, 40}, {140, 120}, {40, 120}, {140, 40}};
    int found = 0;
    for (const QPoint& c : corners) {
        // A mark is a red frame from (x - 3, y - 3) to (x + 2, y + 2), white inside.
        const QRect mark = inkOf(image, red, QRect(c - QPoint(5, 5), QSize(11, 11)));
        if (!mark.isEmpty()) {
            QCOMPARE(mark, QRect(c - QPoint(3, 3), QSize(6, 6)));
            ++found;
        }
    }
    QCOMPARE(found, marks);
}

void TestFigureRenderer::blockTextAlignment_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("v");
    // Covers all nine combinations of horizontal and vertical alignment, with rows named after
    // HAlignNames and VAlignNames.
    for (int h = 0; h < 3; ++h)
        for (int v = 0; v < 3; ++v)
            QTest::addRow("%s %s", qPrintable(HAlignNames().value(h)),
                          qPrintable(VAlignNames().value(v)))
                << h << v;
}

void TestFigureRenderer::blockTextAlignment()
{
    QFETCH(int, h);
    QFETCH(int, v);
    // Two lines in a box whose text area is (22, 22)-(178, 98) with a pen 2 wide.
    TFigureObj f = figure(TFigureType::ftSquare, 20, 20, 180, 100);
    f.LineWidth = 2;
    f.FillTransparent = 0;
    f.LeftLine = f.RightLine = f.TopLine = f.BottomLine = false;
    f.Text = "WWW\r\nWW";
    // The copy is taken before the alignment is set, so it keeps figure()'s left and top placement
    // and serves as the reference layout.
    TFigureObj reference = f;
    f.HAlign = THAlign(h);
    f.VAlign = TVAlign(v);
    const QFontMetrics fm = metrics();
    const int lineHeight = fm.height();
    // refInk is used only to check that the reference drew something, so a font that renders
    // nothing cannot make the comparison pass trivially.
    const QRect refInk = darkInk(render({reference}));

    // The first line's top-left corner, as laid out by the block text rules.
    const int w = fm.horizontalAdvance(QStringLiteral("WWW"));
    int x = 22;
    if (h == 1)
        x = roundHalfEven((178 - 22 - w) / 2.0L) + 22;
    else if (h == 2)
        x = 178 - w;
    int y = 22;
    if (v == 1)
        y = (98 - (22 + 2 * lineHeight)) / 2 + 22;
    else if (v == 2)
        y = 98 - 2 * lineHeight;
    // The first line is looked for in a band one line high at the expected top, and it must match
    // the reference's first line shifted by the alignment offset.
    const QRect firstLine = darkInk(render({f}), QRect(0, y, 200, lineHeight));
    const QRect refFirst = darkInk(render({reference}), QRect(0, 22, 200, lineHeight));
    QVERIFY(!refInk.isEmpty());
    QCOMPARE(firstLine, refFirst.translated(x - 22, y - 22));
}

void TestFigureRenderer::textShortening_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("shortened");
    QTest::newRow("square text loses trailing characters") << int(TFigureType::ftSquare) << true;
    QTest::newRow("round rect text too") << int(TFigureType::ftRoundRect) << true;
    QTest::newRow("label text is never shortened") << int(TFigureType::ftLabel) << false;
}

void TestFigureRenderer::textShortening()
{
    QFETCH(int, type);
    QFETCH(bool, shortened);
    const QString text = QStringLiteral("Hamburg Berlin Moscow Kyiv Minsk Riga");
    TFigureObj f = figure(TFigureType(type), 20, 20, 120, 60);
    f.FillTransparent = 0;
    f.LeftLine = f.RightLine = f.TopLine = f.BottomLine = false;
    // Borders are off and the pen is yellow, so any stroke drawn in the pen colour stays out of
    // darkInk() and only the text is compared.
    f.PenColor = kYellow;
    f.XCurve = f.YCurve = 2;
    f.Text = text.toLatin1();
    // The text box: the pen width in from each side, and 5 more across for a round rect.
    const int inset = type == int(TFigureType::ftRoundRect) ? 6 : 1;
    // The limit is 98 pixels for a square and 88 for a round rect.
    const int limit = (120 - inset) - (20 + inset);
    QString expected = text;
    if (shortened)
        while (!expected.isEmpty() && metrics().horizontalAdvance(expected) >= limit)
            expected.chop(1);
    // A label is never shortened, so drawing the expected text as a label starting where the box
    // text starts must produce the same dark ink.
    TFigureObj label = figure(TFigureType::ftLabel, 20 + inset - 1, 20, 0, 0);
    label.Text = expected.toLatin1();
    QCOMPARE(darkInk(render({f})), darkInk(render({label})));
}

void TestFigureRenderer::groupBoxGrowsWithTheGroup_data()
{
    QTest::addColumn<bool>("drawEmptyLines");
    QTest::addColumn<int>("rows");
    QTest::newRow("three QSOs give three rows") << false << 3;
    QTest::newRow("empty lines fill up to QSOCountOnQSL") << true << 5;
}

void TestFigureRenderer::groupBoxGrowsWithTheGroup()
{
    QFETCH(bool, drawEmptyLines);
    QFETCH(int, rows);
    FakeCards cards;
    // The card holds three dates joined by line feeds, one per QSO, and has no row beyond them.
    cards.add(3, {{"CALL", "9A2XY"}, {"QSO_DATE", "09 Nov 2011\n10 Nov 2011\n11 Nov 2011"}});
    RenderContext context;
    context.QSOCountOnQSL = 5;
    context.DrawEmptyLines = drawEmptyLines;
    context.macros.cards = &cards;
    TFigureObj field = figure(TFigureType::ftField, 10, 10, 190, 20);
    field.FillTransparent = 0;
    field.PenColor = kBlue;
    field.Text = "[QSO_DATE]";
    DrawParams params;
    params.QSOIndex = 0;
    // The box is drawn in the blue pen, so its blue bottom edge shows how far the box grew below
    // its own bottom at 20. For example, with a line height of 19 and 3 rows, the bottom ends at
    // 10 + 57 = 67.
    const QRect box = inkOf(render({field}, params, context), qRgb(0, 0, 255));
    QCOMPARE(box.bottom(), 10 + rows * metrics().height());
}

void TestFigureRenderer::groupRowSpacing()
{
    // No cards are set, yet QSOCountOnQSL 3 still gives three rows of the same "X", which
    // darkBandTops() can count.
    RenderContext context;
    context.QSOCountOnQSL = 3;
    context.PointsBetweenQSO = 10;
    TFigureObj field = figure(TFigureType::ftField, 10, 10, 190, 190);
    field.FillTransparent = 0;
    field.LeftLine = field.RightLine = field.TopLine = field.BottomLine = false;
    field.Text = "X";
    DrawParams params;
    params.YScale = 1.5; // 10 points between rows become 15 pixels
    const QList<int> tops = darkBandTops(render({field}, params, context));
    // Rows are one unscaled line height apart plus the scaled gap between QSOs.
    const int step = metrics().height() + 15;
    QCOMPARE(tops.size(), 3);
    QCOMPARE(tops[1] - tops[0], step);
    QCOMPARE(tops[2] - tops[1], step);
}

void TestFigureRenderer::emptyGroupRowsShowDashes()
{
    FakeCards cards;
    cards.add(2, {{"QSO_DATE", "09 Nov 2011\n10 Nov 2011"}});
    RenderContext context;
    context.QSOCountOnQSL = 4;
    context.DrawEmptyLines = true;
    context.macros.cards = &cards;
    TFigureObj field = figure(TFigureType::ftField, 10, 10, 190, 20);
    field.FillTransparent = 0;
    field.LeftLine = field.RightLine = field.TopLine = field.BottomLine = false;
    field.Text = "[QSO_DATE]";
    DrawParams params;
    params.QSOIndex = 0;
    const QImage image = render({field}, params, context);
    const int h = metrics().height();
    // Rows start at 11, one pixel below the top edge at 10, and each is one line high, so row r
    // covers 11 + r × h onward.
    auto row = [&](int r) { return darkInk(image, QRect(0, 11 + r * h, 200, h)); };
    // Rows 2 and 3 hold dashes reaching as far as row 1's text, and no further than one dash.
    const int dash = metrics().horizontalAdvance(QLatin1Char('-'));
    for (int r : {2, 3}) {
        QVERIFY(!row(r).isEmpty());
        // A dash stays thin, under a third of the line height, which tells it apart from date
        // text.
        QVERIFY(row(r).height() < h / 3);
        QVERIFY(row(r).right() >= row(1).right() - dash);
        QVERIFY(row(r).right() <= row(1).right() + dash);
    }
}

void TestFigureRenderer::failureEndsTheCall()
{
    FakeCards cards;
    cards.add(1, {{"CALL", "DL1ABC"}});
    // With `failing` set, every record() call throws, so the field's first attempt to read its
    // card fails.
    cards.failing = true;
    RenderContext context;
    context.macros.cards = &cards;
    TFigureObj before = figure(TFigureType::ftSquare, 10, 10, 50, 50);
    TFigureObj field = figure(TFigureType::ftField, 60, 10, 100, 50);
    TFigureObj after = figure(TFigureType::ftSquare, 110, 10, 150, 50);
    DrawParams params;
    params.QSOIndex = 0;
    // The sink is created before rendering, so the error report raised during the call ends up in
    // it.
    test::RecordingMessageSink messages;
    const QImage image = render({before, field, after}, params, context);
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("ClassName = std::runtime_error\r\ncard store broken")});
    QCOMPARE(messages.messages.first().caption, QStringLiteral("Error!"));
    // The square before the field is still drawn (green at its centre), but the square after it
    // stays white: the exception ends the whole DrawFigures call.
    QCOMPARE(image.pixel(30, 30), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(130, 30), kWhite);
}

void TestFigureRenderer::damagedValuesStayBounded_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("extreme");
    const int kinds[] = {int(TFigureType::ftLine), int(TFigureType::ftSquare),
                         int(TFigureType::ftRoundRect), int(TFigureType::ftLabel),
                         int(TFigureType::ftField)};
    // Each figure kind is tried with every field at INT_MAX and again at INT_MIN.
    for (int kind : kinds) {
        QTest::addRow("%s, largest values", qPrintable(FigureTypeName(kind))) << kind << INT_MAX;
        QTest::addRow("%s, smallest values", qPrintable(FigureTypeName(kind))) << kind << INT_MIN;
    }
}

// A damaged template may hold any number in any field: drawing it ends, without overflow or
// unbounded work, however little it shows.
void TestFigureRenderer::damagedValuesStayBounded()
{
    QFETCH(int, type);
    QFETCH(int, extreme);
    // The second corner is extreme / -2, which is -1073741823 for INT_MAX and 1073741824 for
    // INT_MIN, so no division overflows while the box still spans almost the whole int range.
    TFigureObj f = figure(TFigureType(type), extreme, 10, extreme / -2, extreme);
    f.LineWidth = extreme;
    f.FontSize = extreme;
    f.XCurve = f.YCurve = extreme;
    f.Text = "WWW\r\n[CALL]";
    f.FillTransparent = 0;
    RenderContext context;
    // With DrawEmptyLines set, a QSOCountOnQSL of INT_MAX would ask for that many group rows, so
    // the renderer must limit the work itself.
    context.QSOCountOnQSL = INT_MAX;
    context.PointsBetweenQSO = extreme;
    context.DrawEmptyLines = true;
    DrawParams params;
    params.XScale = params.YScale = params.FontScale = 3;
    // Passing only means both calls return; the first draws without a card index and the second
    // names a card, although no card source was given.
    render({f}, params, context);
    params.QSOIndex = 0; // no such card
    render({f}, params, context);
}

// This uses the GUI main rather than the guiless one, because fonts, font metrics and text drawing
// need the GUI application.
QTEST_MAIN(TestFigureRenderer)
#include "tst_figurerenderer.moc"
