// Grid, snapping, the grid image, the page bitmap, the arrow keys, the wheel and the status
// texts of the designer.
#include "designer/ArrowKeys.h"
#include "designer/DesignerDocument.h"
#include "designer/DesignerPageImage.h"
#include "designer/GridImage.h"
#include "designer/StatusTexts.h"
#include "designer/WheelRules.h"

#include "DesignerFixture.h"
#include "support/FigureBuilder.h"

#include <QSignalSpy>
#include <QTest>

using namespace vq;
using vq::test::figureAt;
using vq::test::placeFigures;

namespace {

// Returns a figure's four coordinates in the order XBegin, YBegin, XEnd, YEnd, so one QCOMPARE
// checks a whole rectangle and prints all four values when it fails.
QList<int> corners(const TFigureObj& f)
{
    return {f.XBegin, f.YBegin, f.XEnd, f.YEnd};
}

// Masks off the top byte of the 32-bit pixel, so any pixel whose red, green and blue are all zero
// counts as black, whatever its alpha.
bool isBlack(const QImage& image, int x, int y)
{
    return (image.pixel(x, y) & 0xFFFFFF) == 0;
}

} // namespace

// Each slot with a _data companion is data-driven: QTest runs the _data slot first to build a
// table of rows, then runs the test slot once per row, and QFETCH and QTEST read the columns by
// name.
class TestDesignerGrid : public QObject
{
    Q_OBJECT

private slots:
    void snapping_data();
    void snapping();
    void millimetreStepGrowsWithScale();
    void stepLimitsPerUnit_data();
    void stepLimitsPerUnit();
    void alignToGrid();
    void gridImageDots();
    void pageImageReusesGrid();
    void largeTextsFromImagesKeepPixels_data();
    void largeTextsFromImagesKeepPixels();
    void keptPageKeepsPixels_data();
    void keptPageKeepsPixels();
    void arrowKeys_data();
    void arrowKeys();
    void arrowKeysNeedASelection();
    void wheel_data();
    void wheel();
    void selectionText_data();
    void selectionText();
    void positionText_data();
    void positionText();
};

// The rows expect rounding to the nearest multiple of the step, with ties going to the even
// multiple. For example, 15 on a 10 grid is 5 from both 10 and 20, and 20 (two steps) wins. The
// same rule holds below zero: -15 goes to -20 and -25 to -20.
void TestDesignerGrid::snapping_data()
{
    QTest::addColumn<bool>("useGrid");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("snapped");

    QTest::newRow("12 to 10 on a 5 grid") << true << 5 << 12 << 10;
    QTest::newRow("13 to 15 on a 5 grid") << true << 5 << 13 << 15;
    QTest::newRow("7 to 5 on a 5 grid") << true << 5 << 7 << 5;
    QTest::newRow("8 to 10 on a 5 grid") << true << 5 << 8 << 10;
    QTest::newRow("tie 15 goes to the even 20") << true << 10 << 15 << 20;
    QTest::newRow("tie 25 goes to the even 20") << true << 10 << 25 << 20;
    QTest::newRow("negative tie -15 to -20") << true << 10 << -15 << -20;
    QTest::newRow("negative tie -25 to -20") << true << 10 << -25 << -20;
    QTest::newRow("grid off leaves 13") << false << 5 << 13 << 13;
}

// One input feeds both SnapX and SnapY, so the rows check that both axes round the same way when
// the step is given in pixels.
void TestDesignerGrid::snapping()
{
    QFETCH(bool, useGrid);
    QFETCH(int, step);
    QFETCH(int, x);
    DesignerDocument document;
    document.setUseGrid(useGrid);
    document.setGridStep(step, kGridUnitPixels);
    QTEST(document.SnapX(x), "snapped");
    QTEST(document.SnapY(x), "snapped");
}

// At 96 pixels per inch, 5 mm is about 18.9 pixels, and the test expects 19. At scale 2 the step
// becomes 38, so SnapX(50) rounds 50/38, about 1.3 steps, down to 38.
void TestDesignerGrid::millimetreStepGrowsWithScale()
{
    DesignerDocument document;
    document.setGridStep(5, kGridUnitMm);
    QCOMPARE(document.GridStepXPixels(), 19);
    QCOMPARE(document.GridStepYPixels(), 19);
    document.setPageScale(2);
    QCOMPARE(document.GridStepXPixels(), 38);
    QCOMPARE(document.SnapX(50), 38);
}

// "taken" is both the value setGridStep must return and the step it must store. The rows show a
// pixel minimum of 2, a millimetre minimum of 1 and a cap of 10 for pixels. An unknown unit code
// such as 9 is stored as millimetres.
void TestDesignerGrid::stepLimitsPerUnit_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("taken");
    QTest::addColumn<int>("unitTaken");

    QTest::newRow("pixels raise 1 to 2") << 1 << int(kGridUnitPixels) << 2 << int(kGridUnitPixels);
    QTest::newRow("millimetres keep 1") << 1 << int(kGridUnitMm) << 1 << int(kGridUnitMm);
    QTest::newRow("millimetres raise 0 to 1") << 0 << int(kGridUnitMm) << 1 << int(kGridUnitMm);
    QTest::newRow("negative steps rise to the minimum")
        << -7 << int(kGridUnitPixels) << 2 << int(kGridUnitPixels);
    QTest::newRow("above 10 held at 10")
        << 11 << int(kGridUnitPixels) << 10 << int(kGridUnitPixels);
    QTest::newRow("unknown unit counts as millimetres") << 4 << 9 << 4 << int(kGridUnitMm);
}

void TestDesignerGrid::stepLimitsPerUnit()
{
    QFETCH(int, step);
    QFETCH(int, unit);
    DesignerDocument document;
    // The spy is attached before the call, so it counts the emission caused by setGridStep itself.
    QSignalSpy grid(&document, &DesignerDocument::gridChanged);
    QTEST(document.setGridStep(step, unit), "taken");
    QTEST(document.grid().GridStepValue, "taken");
    QTEST(document.page().GridStep, "taken");
    QTEST(document.page().GridUnit, "unitTaken");
    // The signal fires exactly once and the project is marked changed even when the step was
    // clamped, as in the -7 and 11 rows.
    QCOMPARE(grid.size(), 1);
    QVERIFY(document.ProjectChanged());
}

void TestDesignerGrid::alignToGrid()
{
    DesignerDocument document;
    document.setGridStep(10, kGridUnitPixels);
    document.setUseGrid(false);
    const TFigureArray figures{figureAt(TFigureType::ftLine, 14, 16, 104, 95),
                               figureAt(TFigureType::ftLabel, 25, 35, 44, 46)};
    placeFigures(document, figures);

    // With the grid off, alignToGrid must report no change, leave the figures equal, push nothing
    // to the history and leave the project unchanged.
    QVERIFY(!document.alignToGrid());
    QCOMPARE(document.figures(), figures);
    QVERIFY(!document.history().canUndo());
    QVERIFY(!document.ProjectChanged());

    document.setUseGrid(true);
    // On a 10 grid, with ties going to the even multiple: the line's 14, 16, 104, 95 become 10,
    // 20, 100, 100, and the label's 25, 35, 44, 46 become 20, 40, 40, 50 (25 goes to 20, 35 to
    // 40).
    QVERIFY(document.alignToGrid());
    QCOMPARE(corners(document.figures()[0]), (QList<int>{10, 20, 100, 100}));
    QCOMPARE(corners(document.figures()[1]), (QList<int>{20, 40, 40, 50}));
    QVERIFY(document.ProjectChanged());
    // One undo must restore both figures, so the alignment is recorded as a single history step.
    document.undo();
    QCOMPARE(document.figures(), figures);

    // A4 is 793 by 1122 page pixels: 793 snaps to 795 on a 5-pixel grid, past the right edge.
    document.setGridStep(5, kGridUnitPixels);
    placeFigures(document, {figureAt(TFigureType::ftSquare, 780, 1000, 793, 1122)});
    QVERIFY(document.alignToGrid());
    // 780 and 1000 already lie on the 5 grid. The bottom edge 1122 becomes 1120, which stays
    // inside the page height, while the right edge is kept at 793 instead of moving to 795.
    QCOMPARE(corners(document.figures()[0]), (QList<int>{780, 1000, 793, 1120}));
}

void TestDesignerGrid::gridImageDots()
{
    GridImage grid;
    // On a 25 by 12 image with steps 10 and 5, dots fall where x is 0, 10 or 20 and y is 0, 5 or
    // 10. Points such as (5, 0) and (11, 5) fall between them.
    const QImage& image = grid.RebuildGridImage(QSize(25, 12), 10, 5);
    QCOMPARE(image.size(), QSize(25, 12));
    for (const QPoint dot :
         {QPoint(0, 0), QPoint(10, 0), QPoint(20, 0), QPoint(0, 5), QPoint(20, 10)})
        QVERIFY(isBlack(image, dot.x(), dot.y()));
    for (const QPoint blank : {QPoint(5, 0), QPoint(10, 1), QPoint(24, 11), QPoint(11, 5)})
        QVERIFY(!isBlack(image, blank.x(), blank.y()));
    // Reads the raw 32-bit word, top byte included. isBlack masks that byte away, so only this
    // check pins the dot pixel's full value to zero.
    QCOMPARE(reinterpret_cast<const quint32*>(image.constScanLine(5))[10], 0u); // all four bytes

    // buildCount counts real rebuilds. The same size and steps reuse the image, while a new y step
    // (6) or a new width (26) each cause one rebuild.
    grid.RebuildGridImage(QSize(25, 12), 10, 5);
    QCOMPARE(grid.buildCount(), 1);
    grid.RebuildGridImage(QSize(25, 12), 10, 6);
    QCOMPARE(grid.buildCount(), 2);
    grid.RebuildGridImage(QSize(26, 12), 10, 6);
    QCOMPARE(grid.buildCount(), 3);
    grid.RebuildGridImage(QSize(26, 12), 0, -4); // steps below 1 count as 1
    // The steps 0 and -4 become 1 and 1, which differ from the previous 10 and 6, so a rebuild
    // happens and the count reaches 4.
    QCOMPARE(grid.buildCount(), 4);
}

void TestDesignerGrid::pageImageReusesGrid()
{
    DesignerDocument document;
    document.setGridStep(10, kGridUnitPixels);
    DesignerPageImage page;
    // At scale 1 an A4 page gives a 793 by 1122 bitmap, and (300, 400) lies on multiples of 10 on
    // both axes.
    page.draw(document);
    QCOMPARE(page.image().size(), QSize(793, 1122));
    QVERIFY(isBlack(page.image(), 300, 400)); // a grid dot away from the margins
    // Drawing an unchanged document again must reuse the grid image, so the count stays at 1.
    page.draw(document);
    QCOMPARE(page.grid().buildCount(), 1);

    document.setPageScale(2); // dots every 10 x 2 screen pixels on a larger bitmap
    page.draw(document);
    // The scaled bitmap is 1587 by 2244. With dots every 20 screen pixels, (300, 400) is still on
    // a dot but (310, 400) is not.
    QCOMPARE(page.image().size(), QSize(1587, 2244));
    QVERIFY(isBlack(page.image(), 300, 400));
    QVERIFY(!isBlack(page.image(), 310, 400));
    QCOMPARE(page.grid().buildCount(), 2);

    document.setDrawGrid(false);
    // With the grid hidden, the dot pixel is no longer black and the grid image is not rebuilt, so
    // the count stays at 2.
    page.draw(document);
    QVERIFY(!isBlack(page.image(), 300, 400));
    QCOMPARE(page.grid().buildCount(), 2);

    // A selected square is drawn with its marks: red frames at the scaled corners.
    TFigureObj square = figureAt(TFigureType::ftSquare, 100, 100, 200, 150);
    square.Selected = true;
    placeFigures(document, {square});
    page.draw(document);
    // At scale 2, the square's top-left corner (100, 100) lands at screen (200, 200). The pixel 3
    // to its left must be red, which places the mark's frame around the scaled corner.
    QCOMPARE(QColor(page.image().pixel(200 - 3, 200)), QColor(Qt::red));

    // A damaged page size gets a bounded bitmap, not gigabytes.
    document.editPage([](PageDocument& p) {
        p.PageWidthMM = 1e9;
        p.PageHeightMM = -5;
    });
    // The expected 16384 by 1 shows the width capped at 16384 and a negative height raised to 1.
    page.draw(document);
    QCOMPARE(page.image().size(), QSize(16384, 1));
}

void TestDesignerGrid::largeTextsFromImagesKeepPixels_data()
{
    QTest::addColumn<QByteArray>("font");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("scale");
    QTest::addColumn<TColor>("textColor");
    QTest::addColumn<TColor>("fillColor");

    // TColor values are 0xRRGGBB-style integers here: 0 is drawn as black and 0xFFFFFF as white.
    const TColor black = 0;
    const TColor white = 0xFFFFFF;
    // At the designer's 96 pixels per inch, 16 points at scale 3 are 64 pixels: the largest size
    // the raster engine still draws from its glyph cache.
    QTest::newRow("at the glyph cache's size")
        << QByteArray("Arial") << 16 << 0 << 3 << black << white;
    // 17 points at scale 3 is 68 pixels, 4 pixels past the 64 of the previous row, so this is the
    // first size drawn outside the glyph cache.
    QTest::newRow("just above it") << QByteArray("Arial") << 17 << 0 << 3 << black << white;
    QTest::newRow("bold serif, scale 4")
        << QByteArray("Times New Roman") << 22 << kFontBold << 4 << black << white;
    QTest::newRow("italic, overhanging its box")
        << QByteArray("Tahoma") << 30 << kFontItalic << 3 << black << white;
    QTest::newRow("underline and strike-out")
        << QByteArray("Courier New") << 26 << (kFontUnderline | kFontStrikeOut) << 3 << black
        << white;
    QTest::newRow("colour on a coloured fill")
        << QByteArray("Arial") << 28 << kFontBold << 3 << TColor(0x2040C0) << TColor(0x80E0F0);
    QTest::newRow("large at scale 1")
        << QByteArray("Verdana") << 60 << 0 << 1 << TColor(0x0000FF) << TColor(0xC0C0C0);
}

// The page with every text drawn anew and with large texts from kept images: equal to the pixel,
// with texts crossing each other, other figures and the page's edge.
void TestDesignerGrid::largeTextsFromImagesKeepPixels()
{
    QFETCH(QByteArray, font);
    QFETCH(int, points);
    QFETCH(int, style);
    QFETCH(int, scale);
    QFETCH(TColor, textColor);
    QFETCH(TColor, fillColor);
    DesignerDocument document;
    document.setPageScale(scale);
    TFigureArray figures;
    const QByteArray texts[] = {"QSL 73! Wg", "Ж [CALL] fi", "AV To"};
    // Six figures alternate between labels and squares. Each is 420 by 100 and shifted 130 right
    // and 35 down from the last, so neighbours overlap. The first starts at x = -20 and the last
    // ends at 1050, so both page edges are crossed.
    for (int i = 0; i < 6; ++i) {
        TFigureObj figure = figureAt(i % 2 ? TFigureType::ftSquare : TFigureType::ftLabel,
                                     -20 + 130 * i, 40 + 35 * i, 400 + 130 * i, 140 + 35 * i);
        figure.Text = texts[i % 3];
        figure.FontName = font;
        figure.FontSize = points;
        figure.FontStyle = style;
        figure.FontColor = textColor;
        figure.BrushColor = fillColor;
        // Figure 2 is selected, so selection marks are also drawn over the texts in both bitmaps.
        figure.Selected = i == 2;
        figures.append(figure);
    }
    placeFigures(document, figures);

    DesignerPageImage direct;
    // `direct` draws every text anew. `cached` keeps its default setting and must match `direct`
    // pixel for pixel on every pass.
    direct.setLargeTextsFromImages(false);
    DesignerPageImage cached;
    // First draw (images made), the same page again (images reused), one figure dragged on.
    for (int redraw = 0; redraw < 3; ++redraw) {
        if (redraw == 2) {
            // On the third pass figure 3 moves 7 page pixels right, so images made for the old
            // position are checked at a new one.
            figures[3].XBegin += 7;
            figures[3].XEnd += 7;
            placeFigures(document, figures);
        }
        const QImage expected = direct.draw(document);
        QCOMPARE(cached.draw(document), expected);
    }
    // After the loop, `direct` holds the last page, the one with figure 3 moved.
    const QImage expected = direct.image();

    // The texts are on the page at all.
    for (TFigureObj& figure : figures)
        figure.Text.clear();
    placeFigures(document, figures);
    QVERIFY(direct.draw(document) != expected);
}

void TestDesignerGrid::keptPageKeepsPixels_data()
{
    // "dragged" is the index of the moved figure. "between" names the change made before the third
    // move; an empty string means no change.
    QTest::addColumn<int>("dragged");
    QTest::addColumn<QString>("between");

    // Figures 0 to 11 overlap each other; the change comes between the second and third move.
    QTest::newRow("bottom figure") << 0 << QString();
    QTest::newRow("middle figure") << 5 << QString();
    QTest::newRow("top figure") << 11 << QString();
    QTest::newRow("a figure under it selected") << 5 << QStringLiteral("select");
    QTest::newRow("a figure under it removed") << 5 << QStringLiteral("remove");
    QTest::newRow("a figure added on top") << 5 << QStringLiteral("append");
    QTest::newRow("grid hidden") << 5 << QStringLiteral("grid");
    QTest::newRow("scale changed") << 5 << QStringLiteral("scale");
    QTest::newRow("sample QSO changed") << 5 << QStringLiteral("sample");
    QTest::newRow("background picture set") << 5 << QStringLiteral("background");
}

// A drag redrawn from the page kept under the dragged figure, and redrawn whole: equal to the
// pixel after every move, also when something else changes during the drag.
void TestDesignerGrid::keptPageKeepsPixels()
{
    QFETCH(int, dragged);
    QFETCH(QString, between);
    DesignerDocument document;
    document.setPageScale(2);
    TFigureArray figures;
    const TFigureType types[] = {TFigureType::ftSquare, TFigureType::ftLabel, TFigureType::ftLine,
                                 TFigureType::ftRoundRect, TFigureType::ftField};
    // Twelve figures of five cycling types step 25 right and 15 down while being at least 160
    // wide, so each overlaps its neighbours. Their font sizes grow from 10 to 54, fills vary, and
    // line widths cycle through 1 to 3.
    for (int i = 0; i < 12; ++i) {
        TFigureObj figure =
            figureAt(types[i % 5], 20 + 25 * i, 30 + 15 * i, 180 + 20 * i, 110 + 12 * i);
        figure.Text = i % 2 ? QByteArray("[CALL] 73") : QByteArray("QSL Wg");
        figure.FontName = "Arial";
        figure.FontSize = 10 + 4 * i;
        figure.BrushColor = TColor(0x102030 * (i + 1));
        figure.LineWidth = 1 + i % 3;
        // Figure 7 starts selected, and the "select" row moves the selection to figure 2 during
        // the drag.
        figure.Selected = i == 7;
        figures.append(figure);
    }
    placeFigures(document, figures);
    MacroContext macros;
    // The macro context turns on the sample QSO, so [CALL] in texts takes the sample call, and the
    // "sample" row changes that value mid-drag.
    macros.UseQsoTemplate = true;
    macros.sample.call = "DL1ABC";

    DesignerPageImage whole;
    // `whole` redraws the full page every time. `resumed` keeps its default setting and must give
    // the same pixels on the first draw and after every move.
    whole.setResumeFromKeptPage(false);
    DesignerPageImage resumed;
    QCOMPARE(resumed.draw(document, macros), whole.draw(document, macros));
    // Four moves are made. Moves 0 and 1 build up any state kept between draws, the change comes
    // at move 2, and move 3 checks the drag continuing after it.
    for (int move = 0; move < 4; ++move) {
        if (move == 2 && between == "select") {
            figures[7].Selected = false;
            figures[2].Selected = true;
        } else if (move == 2 && between == "remove") {
            // Removing figure 1 shifts every later figure down one index, so dragged is
            // decremented to keep moving the same figure.
            figures.removeAt(1);
            --dragged;
        } else if (move == 2 && between == "append") {
            figures.append(figureAt(TFigureType::ftSquare, 100, 100, 200, 160));
        } else if (move == 2 && between == "grid") {
            document.setDrawGrid(false);
        } else if (move == 2 && between == "scale") {
            document.setPageScale(3);
        } else if (move == 2 && between == "sample") {
            macros.sample.call = "RA3XYZ";
        } else if (move == 2 && between == "background") {
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(Qt::yellow);
            document.setBackgroundPicture(picture);
        }
        // Each move shifts the dragged figure 4 right and 3 down while keeping its size.
        figures[dragged].XBegin += 4;
        figures[dragged].XEnd += 4;
        figures[dragged].YBegin += 3;
        figures[dragged].YEnd += 3;
        placeFigures(document, figures);
        const QImage expected = whole.draw(document, macros);
        QCOMPARE(resumed.draw(document, macros), expected);
    }
}

void TestDesignerGrid::arrowKeys_data()
{
    QTest::addColumn<TFigureType>("kind");
    // A step of 0 both turns the grid off and makes each key press move by 1.
    QTest::addColumn<int>("gridStep"); // pixels; 0: grid off, steps of 1
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QList<int>>("expected");

    const auto sq = TFigureType::ftSquare;
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers both = ctrl | shift;
    // Every row starts from a 100, 100, 200, 150 figure. Ctrl and Shift choose an edge: Left and
    // Right act on the left or right edge, Up and Down on the bottom or top edge. When both
    // modifiers are held, Right follows Ctrl and Down follows Shift.
    QTest::newRow("Left moves") << sq << 0 << int(Qt::Key_Left) << none
                                << QList<int>{99, 100, 199, 150};
    QTest::newRow("Right moves one grid step")
        << sq << 5 << int(Qt::Key_Right) << none << QList<int>{105, 100, 205, 150};
    QTest::newRow("Up moves") << sq << 0 << int(Qt::Key_Up) << none
                              << QList<int>{100, 99, 200, 149};
    QTest::newRow("Down moves") << sq << 0 << int(Qt::Key_Down) << none
                                << QList<int>{100, 101, 200, 151};
    QTest::newRow("Ctrl+Left moves the left edge")
        << sq << 0 << int(Qt::Key_Left) << ctrl << QList<int>{99, 100, 200, 150};
    QTest::newRow("Shift+Left moves the right edge")
        << sq << 0 << int(Qt::Key_Left) << shift << QList<int>{100, 100, 199, 150};
    QTest::newRow("Ctrl wins for Right")
        << sq << 0 << int(Qt::Key_Right) << both << QList<int>{101, 100, 200, 150};
    QTest::newRow("Shift+Up moves the top edge")
        << sq << 0 << int(Qt::Key_Up) << shift << QList<int>{100, 99, 200, 150};
    QTest::newRow("Ctrl+Up moves the bottom edge")
        << sq << 0 << int(Qt::Key_Up) << ctrl << QList<int>{100, 100, 200, 149};
    QTest::newRow("Shift wins for Down")
        << sq << 0 << int(Qt::Key_Down) << both << QList<int>{100, 101, 200, 150};
    QTest::newRow("Ctrl+Down moves the bottom edge one grid step")
        << sq << 5 << int(Qt::Key_Down) << ctrl << QList<int>{100, 100, 200, 155};
    // On a line only the start can be moved this way: Ctrl+Right moves XBegin, while Shift+Right
    // and Ctrl+Down leave all four values.
    QTest::newRow("Shift+Right on a line does nothing")
        << TFigureType::ftLine << 0 << int(Qt::Key_Right) << shift
        << QList<int>{100, 100, 200, 150};
    QTest::newRow("Ctrl+Right moves a line's start")
        << TFigureType::ftLine << 5 << int(Qt::Key_Right) << ctrl << QList<int>{105, 100, 200, 150};
    QTest::newRow("Ctrl+Down on a line does nothing")
        << TFigureType::ftLine << 0 << int(Qt::Key_Down) << ctrl << QList<int>{100, 100, 200, 150};
    QTest::newRow("labels never resize") << TFigureType::ftLabel << 0 << int(Qt::Key_Right) << ctrl
                                         << QList<int>{100, 100, 200, 150};
    QTest::newRow("other keys do nothing")
        << sq << 0 << int(Qt::Key_Home) << none << QList<int>{100, 100, 200, 150};
}

void TestDesignerGrid::arrowKeys()
{
    QFETCH(TFigureType, kind);
    QFETCH(int, gridStep);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    DesignerDocument document;
    document.setGridStep(gridStep, kGridUnitPixels);
    document.setUseGrid(gridStep > 0);
    placeFigures(document, {figureAt(kind, 100, 100, 200, 150)});
    document.setSelectedFigureObj(0);
    // The key goes through the document with figure 0 selected, and afterwards the history must
    // stay empty, so arrow-key moves add no undo step.
    document.keyPress(key, modifiers);
    QTEST(corners(document.figures()[0]), "expected");
    QVERIFY(!document.history().canUndo());

    // arrowKeyAction is called with 1 and 1 as its last two arguments only to learn the action's
    // kind. For a resize, the document's drag handle must equal the handle the action names.
    const ArrowKeyAction action = arrowKeyAction(key, modifiers, document.figures()[0], 1, 1);
    if (action.kind == ArrowKeyAction::Kind::Resize)
        QCOMPARE(document.drag().handle, action.handle);
}

void TestDesignerGrid::arrowKeysNeedASelection()
{
    DesignerDocument document;
    placeFigures(document, {figureAt(TFigureType::ftSquare, 100, 100, 200, 150)});
    // Without a selection, keyPress returns false and the figure stays where it was. Z and Ctrl+A
    // also return false in that state.
    QVERIFY(!document.keyPress(Qt::Key_Right, Qt::NoModifier));
    QCOMPARE(document.figures()[0].XBegin, 100);
    QVERIFY(!document.keyPress(Qt::Key_Z, Qt::NoModifier));
    QVERIFY(!document.keyPress(Qt::Key_A, Qt::ControlModifier));
}

// A positive delta (120) turns the wheel away. With Ctrl held the wheel changes the scale, between
// 1 and 3 in these rows. Without Ctrl it scrolls 10 per notch, held between 0 and 600.
void TestDesignerGrid::wheel_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("scaleAfter");
    QTest::addColumn<int>("positionAfter");
    QTest::addColumn<bool>("scrolled");

    // Range 1000 with 400 visible: the bottom is at 600.
    QTest::newRow("Ctrl away at scale 3 stays 3") << 120 << true << 3 << 50 << 3 << 50 << false;
    QTest::newRow("Ctrl away at scale 1 goes to 2") << 120 << true << 1 << 50 << 2 << 50 << false;
    QTest::newRow("Ctrl towards at scale 1 stays 1") << -120 << true << 1 << 50 << 1 << 50 << false;
    QTest::newRow("away at the top does nothing") << 120 << false << 1 << 0 << 1 << 0 << false;
    QTest::newRow("towards at the bottom does nothing")
        << -120 << false << 1 << 600 << 1 << 600 << false;
    QTest::newRow("away scrolls up by 10") << 120 << false << 1 << 50 << 1 << 40 << true;
    QTest::newRow("towards scrolls down by 10") << -120 << false << 1 << 50 << 1 << 60 << true;
    QTest::newRow("towards at the top scrolls") << -120 << false << 1 << 0 << 1 << 10 << true;
    // From 4, a step of 10 would reach -6, so the position stops at 0. It still counts as scrolled
    // because the position changed.
    QTest::newRow("away near the top stops at 0") << 120 << false << 1 << 4 << 1 << 0 << true;
    QTest::newRow("no turn does nothing") << 0 << false << 1 << 50 << 1 << 50 << false;
}

void TestDesignerGrid::wheel()
{
    QFETCH(int, delta);
    QFETCH(bool, ctrl);
    QFETCH(int, scale);
    QFETCH(int, position);
    // wheelOutcome works without any widget. 1000 is the scroll range and 400 the visible part,
    // which puts the bottom at 600.
    const WheelOutcome outcome = wheelOutcome(delta, ctrl ? Qt::ControlModifier : Qt::NoModifier,
                                              scale, position, 1000, 400);
    QTEST(outcome.scale, "scaleAfter");
    QTEST(outcome.scrollPosition, "positionAfter");
    QTEST(outcome.scrolled, "scrolled");
    // scaleChanged must be true exactly when the returned scale differs from the one passed in, in
    // every row.
    QCOMPARE(outcome.scaleChanged, outcome.scale != scale);
}

void TestDesignerGrid::selectionText_data()
{
    QTest::addColumn<TFigureArray>("figures");
    QTest::addColumn<QString>("text");

    auto selected = [](TFigureType type) {
        TFigureObj f = figureAt(type, 0, 0, 10, 10);
        f.Selected = true;
        return f;
    };
    const TFigureObj plain = figureAt(TFigureType::ftSquare, 0, 0, 10, 10);
    QTest::newRow("nothing selected") << TFigureArray{plain} << QString();
    QTest::newRow("line") << TFigureArray{plain, selected(TFigureType::ftLine)} << "Line select";
    QTest::newRow("square") << TFigureArray{selected(TFigureType::ftSquare)} << "Square select";
    QTest::newRow("round rect") << TFigureArray{selected(TFigureType::ftRoundRect)}
                                << "Roundrec select";
    QTest::newRow("label") << TFigureArray{selected(TFigureType::ftLabel)} << "Label select";
    QTest::newRow("field") << TFigureArray{selected(TFigureType::ftField)} << "Field select";
    // Only the first selected figure sets the text. A selected group first in the array gives an
    // empty text, even when a selected line follows it.
    QTest::newRow("the first selected counts")
        << TFigureArray{selected(TFigureType::ftField), selected(TFigureType::ftLine)}
        << "Field select";
    QTest::newRow("a first placeholder leaves it empty")
        << TFigureArray{selected(TFigureType::ftGroup), selected(TFigureType::ftLine)} << QString();
}

void TestDesignerGrid::selectionText()
{
    QFETCH(TFigureArray, figures);
    QTEST(SelectionStatusText(figures), "text");
}

void TestDesignerGrid::positionText_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");

    const QLocale c = QLocale::c();
    const QLocale german(QLocale::German, QLocale::Germany);
    // The text shows millimetres with one decimal and uses the locale's decimal separator. The
    // screen point is divided by the scale first: at scale 3, 300 pixels becomes 100 page pixels,
    // half of the first row's 200, and 26.5 is half of 52.9.
    QTest::newRow("200 pixels at scale 1")
        << 1 << QPoint(200, 0) << c << "X = 52.9 mm / Y = 0.0 mm";
    QTest::newRow("300 pixels at scale 3")
        << 3 << QPoint(300, 96) << c << "X = 26.5 mm / Y = 8.5 mm";
    QTest::newRow("decimal comma")
        << 1 << QPoint(200, 4000) << german << "X = 52,9 mm / Y = 1058,8 mm";
    // With more than five integer digits, the value switches to exponent form with four decimals.
    QTest::newRow("exponent beyond five digits")
        << 1 << QPoint(400000, 0) << c << "X = 1.0588E+05 mm / Y = 0.0 mm";
}

void TestDesignerGrid::positionText()
{
    QFETCH(int, scale);
    QFETCH(QPoint, point);
    QFETCH(QLocale, locale);
    PageGeometry geometry;
    geometry.PageScale = scale;
    QTEST(MousePositionText(geometry, point, locale), "text");
}

// QTEST_MAIN supplies main() for this test class. The .moc include is needed because a Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestDesignerGrid)
#include "tst_designergrid.moc"
