// Mouse editing in the designer document: drawing, selecting, moving, resizing, the figure
// commands, interrupted drags and the unsaved-changes mark.
#include "designer/DesignerDocument.h"
#include "designer/FigureEditing.h"
#include "designer/LabelSize.h"

#include "DesignerFixture.h"
#include "support/FigureBuilder.h"
#include "support/RecordingMessageSink.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <climits>

using namespace vq;
using vq::test::clickLeft;
using vq::test::dragLeft;
using vq::test::figureAt;
using vq::test::placeFigures;

// Registers the tool enumeration with Qt's meta-type system, which QTest::addColumn<ToolKind> and
// QFETCH need before they can carry it in a data row.
Q_DECLARE_METATYPE(vq::ToolKind)

namespace {

// The four coordinates in the order every expected list below uses: begin corner, then end corner.
QList<int> corners(const TFigureObj& f)
{
    return {f.XBegin, f.YBegin, f.XEnd, f.YEnd};
}

// Two squares side by side, nothing selected, grid off.
void twoSquares(DesignerDocument& document)
{
    // With the grid off, presses and moves land exactly on the given points, so the expected
    // coordinates need no snapping.
    document.setUseGrid(false);
    // The squares span x 100 to 200 and 400 to 500, so a click at (150, 150) hits the first, (450,
    // 150) the second, and (700, 700) neither.
    placeFigures(document, {figureAt(TFigureType::ftSquare, 100, 100, 200, 200),
                            figureAt(TFigureType::ftSquare, 400, 100, 500, 200)});
}

// A label at (100, 100) with the 5 by 5 box that a freshly drawn label has; the font is fixed so
// the tests can build the same QFont and measure the text themselves.
TFigureObj label(const QByteArray& text)
{
    TFigureObj f = figureAt(TFigureType::ftLabel, 100, 100, 105, 105);
    f.Text = text;
    f.FontName = "DejaVu Sans";
    f.FontSize = 12;
    return f;
}

} // namespace

// Each slot is a QtTest test function; a slot ending in _data fills the rows that its namesake
// runs once each.
class TestDesignerEditing : public QObject
{
    Q_OBJECT

private slots:
    void drawingCreatesFigure_data();
    void drawingCreatesFigure();
    void releaseAtOriginEndsCreation();
    void editorSlotMayChangeThePage();
    void ctrlClickTwoDragBothDeleteLast();
    void clickOnSelectedKeepsOthers();
    void pressWithoutMoveSavesStep();
    void altClickRunsSetup_data();
    void altClickRunsSetup();
    void rightClickSelectsThenOpensMenu();
    void labelCornerMovesLabel();
    void dragStopsAtPageEdges_data();
    void dragStopsAtPageEdges();
    void cornerDragNormalisesBox();
    void cornerDragStaysOnPage();
    void resizeAnswersPerKind_data();
    void resizeAnswersPerKind();
    void labelBoxFollowsText_data();
    void labelBoxFollowsText();
    void interruptedDragsEnd_data();
    void interruptedDragsEnd();
    void hugeCoordinatesStayInRange();
    void tinyScreenNeverDividesByZero();
    void everyEditMarksProjectChanged_data();
    void everyEditMarksProjectChanged();
    void noOpEditsLeaveProjectUnchanged_data();
    void noOpEditsLeaveProjectUnchanged();
    void newAndOpenResetEditing();
    void saveThenOpenRestoresPage();
};

// Rows give the tool, where the press and release happen and the corners expected; `moved` false
// releases at the press point without any move, and `editor` tells whether editorWanted must fire
// once.
void TestDesignerEditing::drawingCreatesFigure_data()
{
    QTest::addColumn<ToolKind>("tool");
    QTest::addColumn<int>("gridUnit"); // -1: grid not in use
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<bool>("editor");

    // With no drag, the square spans from the page origin to the press point.
    QTest::newRow("square click without drag spans from the origin")
        << ToolKind::Square << -1 << QPoint(300, 200) << QPoint(300, 200) << false
        << QList<int>{0, 0, 300, 200} << true;
    QTest::newRow("line drawn up and right keeps its direction")
        << ToolKind::Line << -1 << QPoint(100, 300) << QPoint(300, 100) << true
        << QList<int>{100, 300, 300, 100} << false;
    QTest::newRow("square drawn up and right is normalised")
        << ToolKind::Square << -1 << QPoint(100, 300) << QPoint(300, 100) << true
        << QList<int>{100, 100, 300, 300} << true;
    QTest::newRow("round rect drawn backwards is normalised")
        << ToolKind::RoundRect << -1 << QPoint(300, 300) << QPoint(100, 100) << true
        << QList<int>{100, 100, 300, 300} << true;
    QTest::newRow("group field drawn backwards is normalised")
        << ToolKind::Field << -1 << QPoint(300, 120) << QPoint(100, 100) << true
        << QList<int>{100, 100, 300, 120} << true;
    // The grid is off but its step is still 3 mm, about 11 pixels at 96 pixels per inch, so a
    // start at x 0 moves in to 11.
    QTest::newRow("start on the left edge moves one grid step in, grid off")
        << ToolKind::Square << -1 << QPoint(0, 50) << QPoint(100, 100) << true
        << QList<int>{11, 50, 100, 100} << true;
    // On a 3-pixel grid, y 1 snaps to 0, which lies on the edge, so it moves one step in to 3; x
    // 40 and 100 snap to the nearest multiples 39 and 99.
    QTest::newRow("start on the top edge moves one pixel grid step in")
        << ToolKind::Line << int(kGridUnitPixels) << QPoint(40, 1) << QPoint(100, 100) << true
        << QList<int>{39, 3, 99, 99} << false;
    QTest::newRow("label keeps its 5 by 5 box while dragged")
        << ToolKind::Label << -1 << QPoint(100, 100) << QPoint(300, 300) << true
        << QList<int>{100, 100, 105, 105} << true;
    // Each coordinate goes to the nearest multiple of 3: 100 to 99, 97 to 96, 202 to 201 and 298
    // to 297.
    QTest::newRow("snapped to a 3 pixel grid")
        << ToolKind::Square << int(kGridUnitPixels) << QPoint(100, 97) << QPoint(202, 298) << true
        << QList<int>{99, 96, 201, 297} << true;
    // The 3 mm step is 11 pixels here: 100 and 97 both go to 99, 202 to 198 and 298 to 297.
    QTest::newRow("snapped to a 3 mm grid")
        << ToolKind::Square << int(kGridUnitMm) << QPoint(100, 97) << QPoint(202, 298) << true
        << QList<int>{99, 99, 198, 297} << true;
}

void TestDesignerEditing::drawingCreatesFigure()
{
    QFETCH(ToolKind, tool);
    QFETCH(int, gridUnit);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, moved);
    DesignerDocument document;
    // A negative grid unit in the row means the grid is off; the step is still set, and it drives
    // the edge rows.
    document.setUseGrid(gridUnit >= 0);
    document.setGridStep(3, gridUnit == kGridUnitPixels ? kGridUnitPixels : kGridUnitMm);
    // Cleared here so the check after the press proves that the press alone marks the project
    // changed.
    document.setProjectChanged(false);
    QSignalSpy editor(&document, &DesignerDocument::editorWanted);
    document.setCurrentTool(tool);

    // A press with a drawing tool starts the creation at once, before any move.
    document.mousePress(Qt::LeftButton, Qt::NoModifier, from);
    QCOMPARE(document.drag().mode, DragMode::Creating);
    QVERIFY(document.ProjectChanged());
    if (moved)
        document.mouseMove(Qt::LeftButton, to);
    document.mouseRelease(Qt::LeftButton, to);

    QCOMPARE(document.figures().size(), 1);
    const TFigureObj& figure = document.figures()[0];
    // The figure type and the tool are compared as plain numbers, so this test needs both
    // enumerations to share values for the drawing tools.
    QCOMPARE(int(figure.FType), int(tool));
    QTEST(corners(figure), "expected");
    // Finishing a figure returns to the Cursor tool and leaves the new figure selected and
    // current.
    QCOMPARE(document.CurrentTool(), ToolKind::Cursor);
    QCOMPARE(document.drag().mode, DragMode::None);
    QVERIFY(figure.Selected);
    QCOMPARE(document.SelectedFigureObj(), 0);
    QTEST(editor.size() == 1, "editor");
    // Drawing one figure leaves exactly one undo step.
    QCOMPARE(document.history().HistoryIndex(), 1);
}

// Dragging back to the origin still finishes the figure, which is normalised between the origin
// and the press point.
void TestDesignerEditing::releaseAtOriginEndsCreation()
{
    DesignerDocument document;
    document.setUseGrid(false);
    QSignalSpy editor(&document, &DesignerDocument::editorWanted);
    QSignalSpy cursor(&document, &DesignerDocument::cursorWanted);
    document.setCurrentTool(ToolKind::Square);
    document.mousePress(Qt::LeftButton, Qt::NoModifier, QPoint(100, 80));
    document.mouseMove(Qt::LeftButton, QPoint(0, 0));
    document.mouseRelease(Qt::LeftButton, QPoint(0, 0));

    QCOMPARE(corners(document.figures()[0]), (QList<int>{0, 0, 100, 80}));
    QCOMPARE(editor.size(), 1);
    QVERIFY(document.figures()[0].Selected);
    QCOMPARE(document.CurrentTool(), ToolKind::Cursor);
    // The document last asks for the arrow cursor, the one that goes with the Cursor tool.
    QCOMPARE(cursor.last().first().value<Qt::CursorShape>(), Qt::ArrowCursor);
    QCOMPARE(document.drag().mode, DragMode::None);

    // Without a drag, a release at the origin only returns to the Cursor tool.
    document.setCurrentTool(ToolKind::Line);
    // A release with no press before it creates no figure.
    document.mouseRelease(Qt::LeftButton, QPoint(0, 0));
    QCOMPARE(document.CurrentTool(), ToolKind::Cursor);
    QCOMPARE(document.figures().size(), 1);
}

// editorWanted is emitted while the release is being handled, so its slots may edit the page or
// even undo the figure before the document finishes with the release.
void TestDesignerEditing::editorSlotMayChangeThePage()
{
    DesignerDocument document;
    document.setUseGrid(false);
    // The editor gives the new label its text; another slot undoes the figure away at once.
    connect(&document, &DesignerDocument::editorWanted, &document, [&document](int index) {
        // The index carried by the signal is the new figure, which is already current when the
        // slot runs.
        QCOMPARE(index, document.SelectedFigureObj());
        document.editSelectedFigure([](TFigureObj& f) { f.Text = "CALL"; });
        // Fitting the label to "CALL" widens it past the initial 5 by 5 box, which the check on
        // XEnd then shows.
        document.fitLabelToText();
    });
    vq::test::drawFigure(document, ToolKind::Label, QPoint(100, 100), QPoint(100, 100));
    QCOMPARE(document.figures()[0].Text, QByteArray("CALL"));
    QVERIFY(document.figures()[0].XEnd > 105);

    DesignerDocument other;
    // Undoing from inside the slot removes the figure just drawn; the document must then end with
    // no figures and nothing current.
    connect(&other, &DesignerDocument::editorWanted, &other, [&other] { other.undo(); });
    vq::test::drawFigure(other, ToolKind::Square, QPoint(100, 100), QPoint(200, 200));
    QVERIFY(other.figures().isEmpty());
    QCOMPARE(other.SelectedFigureObj(), -1);
}

// Ctrl-click adds to the selection and makes the clicked figure current; Delete then removes only
// the current figure.
void TestDesignerEditing::ctrlClickTwoDragBothDeleteLast()
{
    DesignerDocument document;
    twoSquares(document);
    clickLeft(document, QPoint(150, 150));
    clickLeft(document, QPoint(450, 150), Qt::ControlModifier);
    QVERIFY(document.figures()[0].Selected);
    QVERIFY(document.figures()[1].Selected);
    QCOMPARE(document.SelectedFigureObj(), 1);

    // Dragging the figure clicked last moves both; so does dragging the other with Ctrl.
    dragLeft(document, QPoint(450, 150), QPoint(470, 180));
    // Both squares move by the same (20, 30) offset.
    QCOMPARE(corners(document.figures()[0]), (QList<int>{120, 130, 220, 230}));
    QCOMPARE(corners(document.figures()[1]), (QList<int>{420, 130, 520, 230}));
    // A Ctrl drag of the other selected square moves both up by 10 and makes it current.
    dragLeft(document, QPoint(150, 150), QPoint(150, 140), Qt::ControlModifier);
    QCOMPARE(document.figures()[1].YBegin, 120);
    QCOMPARE(document.SelectedFigureObj(), 0);
    // A Ctrl-click makes figure 1 current again, so Delete removes it and leaves figure 0, whose
    // XBegin is 120.
    clickLeft(document, QPoint(450, 150), Qt::ControlModifier);

    QVERIFY(document.keyPress(Qt::Key_Delete, Qt::NoModifier));
    QCOMPARE(document.figures().size(), 1);
    QCOMPARE(document.figures()[0].XBegin, 120);
    QCOMPARE(document.SelectedFigureObj(), -1);
}

// A plain click on a figure already selected keeps the rest of the selection and only makes that
// figure current.
void TestDesignerEditing::clickOnSelectedKeepsOthers()
{
    DesignerDocument document;
    twoSquares(document);
    clickLeft(document, QPoint(150, 150));
    clickLeft(document, QPoint(450, 150), Qt::ControlModifier);
    clickLeft(document, QPoint(450, 150));
    QVERIFY(document.figures()[0].Selected);
    QCOMPARE(document.SelectedFigureObj(), 1);

    clickLeft(document, QPoint(150, 150)); // another figure without Ctrl: it alone
    QVERIFY(!document.figures()[1].Selected);
    clickLeft(document, QPoint(700, 700)); // empty page: nothing
    QVERIFY(!document.figures()[0].Selected);
    QCOMPARE(document.SelectedFigureObj(), -1);
    // With nothing selected, the status text is empty.
    QCOMPARE(document.selectionText(), QString());
}

// Each press saves an undo step, so two clicks give history index 2, yet a click without a move
// does not mark the project changed.
void TestDesignerEditing::pressWithoutMoveSavesStep()
{
    DesignerDocument document;
    twoSquares(document);
    QSignalSpy status(&document, &DesignerDocument::selectionTextChanged);
    clickLeft(document, QPoint(150, 150));
    QCOMPARE(document.history().HistoryIndex(), 1);
    QVERIFY(!document.ProjectChanged());
    QCOMPARE(status.last().first().toString(), QStringLiteral("Square select"));
    clickLeft(document, QPoint(150, 150));
    QCOMPARE(document.history().HistoryIndex(), 2);
}

// Alt with a left press acts on the figure under the point: a square opens its editor, a line is
// only redrawn and marked changed, and empty page does nothing.
void TestDesignerEditing::altClickRunsSetup_data()
{
    QTest::addColumn<TFigureType>("kind");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("editors");
    QTest::addColumn<bool>("changed");

    QTest::newRow("square opens its editor")
        << TFigureType::ftSquare << QPoint(150, 150) << 1 << true;
    QTest::newRow("line only redraws and marks")
        << TFigureType::ftLine << QPoint(150, 100) << 0 << true;
    QTest::newRow("empty page does nothing")
        << TFigureType::ftSquare << QPoint(700, 700) << 0 << false;
}

void TestDesignerEditing::altClickRunsSetup()
{
    QFETCH(TFigureType, kind);
    QFETCH(QPoint, point);
    DesignerDocument document;
    document.setUseGrid(false);
    // The line runs flat from (100, 100) to (200, 100), so (150, 100) lies on it.
    placeFigures(document,
                 {figureAt(kind, 100, 100, 200, kind == TFigureType::ftLine ? 100 : 200)});
    QSignalSpy editor(&document, &DesignerDocument::editorWanted);
    document.mousePress(Qt::LeftButton, Qt::AltModifier, point);
    QTEST(int(editor.size()), "editors");
    QTEST(document.ProjectChanged(), "changed");
    QCOMPARE(document.drag().mode, DragMode::None); // Alt selects and stops: no drag, no step
    // The Alt press saves no undo step, unlike a plain press.
    QCOMPARE(document.history().HistoryIndex(), 0);
}

// The right press selects the figure and starts no drag; the menu is asked for only on release,
// with the figure's index, and not at all over empty page.
void TestDesignerEditing::rightClickSelectsThenOpensMenu()
{
    DesignerDocument document;
    twoSquares(document);
    QSignalSpy menu(&document, &DesignerDocument::figureMenuWanted);
    document.mousePress(Qt::RightButton, Qt::NoModifier, QPoint(450, 150));
    QCOMPARE(document.SelectedFigureObj(), 1);
    QCOMPARE(document.drag().mode, DragMode::None);
    document.mouseRelease(Qt::RightButton, QPoint(450, 150));
    QCOMPARE(menu.size(), 1);
    QCOMPARE(menu.first().first().toInt(), 1);

    document.mousePress(Qt::RightButton, Qt::NoModifier, QPoint(700, 700));
    document.mouseRelease(Qt::RightButton, QPoint(700, 700));
    QCOMPARE(menu.size(), 1);
}

// On a label, the first corner handle moves the whole box rather than resizing it: a move by (-10,
// -5) shifts all four coordinates.
void TestDesignerEditing::labelCornerMovesLabel()
{
    DesignerDocument document;
    document.setUseGrid(false);
    placeFigures(document, {figureAt(TFigureType::ftLabel, 100, 100, 160, 120)});
    document.setSelectedFigureObj(0);
    document.mousePress(Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QCOMPARE(document.drag().handle, 1);
    QCOMPARE(document.drag().mode, DragMode::Moving);
    document.mouseMove(Qt::LeftButton, QPoint(90, 95));
    QCOMPARE(corners(document.figures()[0]), (QList<int>{90, 95, 150, 115}));
}

// A square 100 pixels wide is dragged far past each edge and must stop flush with it.
void TestDesignerEditing::dragStopsAtPageEdges_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("gridStep"); // pixels; 0: grid not in use
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<QList<int>>("expected");

    // A4 at 96 pixels per inch: 793 by 1122 page pixels at scales 1 and 3, 794 at scale 2.
    for (int scale = 1; scale <= 3; ++scale) {
        const int width = scale == 2 ? 794 : 793;
        const QByteArray at = " at scale " + QByteArray::number(scale);
        QTest::newRow("past the left edge" + at)
            << scale << 0 << QPoint(-500, 0) << QList<int>{0, 100, 100, 200};
        QTest::newRow("past the top edge" + at)
            << scale << 0 << QPoint(0, -500) << QList<int>{100, 0, 200, 100};
        QTest::newRow("past the right edge" + at)
            << scale << 0 << QPoint(2000, 0) << QList<int>{width - 100, 100, width, 200};
        QTest::newRow("past the bottom edge" + at)
            << scale << 0 << QPoint(0, 5000) << QList<int>{100, 1022, 200, 1122};
    }
    // With a 10-pixel grid, the square stops at 790, the last multiple of 10 within the 793-pixel
    // page, and at 1120 within 1122.
    QTest::newRow("past the right edge, snapped to 10 pixels")
        << 1 << 10 << QPoint(2000, 0) << QList<int>{690, 100, 790, 200};
    QTest::newRow("past the bottom edge, snapped to 10 pixels")
        << 1 << 10 << QPoint(0, 5000) << QList<int>{100, 1020, 200, 1120};
}

void TestDesignerEditing::dragStopsAtPageEdges()
{
    QFETCH(int, scale);
    QFETCH(int, gridStep);
    QFETCH(QPoint, by);
    DesignerDocument document;
    document.setPageScale(scale);
    document.setUseGrid(gridStep > 0);
    document.setGridStep(gridStep, kGridUnitPixels);
    placeFigures(document, {figureAt(TFigureType::ftSquare, 100, 100, 200, 200)});
    // The press is at the square's centre, away from its handles, so the drag moves the figure.
    const QPoint start(150, 150);
    dragLeft(document, start, start + by);
    QTEST(corners(document.figures()[0]), "expected");
}

// A press near the bottom-right corner picks handle 4 and resizes; while dragging past the
// opposite corner the box stays inverted, and the release puts begin before end.
void TestDesignerEditing::cornerDragNormalisesBox()
{
    DesignerDocument document;
    twoSquares(document);
    document.setSelectedFigureObj(0);
    document.mousePress(Qt::LeftButton, Qt::NoModifier, QPoint(198, 203));
    QCOMPARE(document.drag().mode, DragMode::Resizing);
    QCOMPARE(document.drag().handle, 4);
    document.mouseMove(Qt::LeftButton, QPoint(50, 60));
    QCOMPARE(corners(document.figures()[0]), (QList<int>{100, 100, 50, 60}));
    document.mouseRelease(Qt::LeftButton, QPoint(50, 60));
    QCOMPARE(corners(document.figures()[0]), (QList<int>{50, 60, 100, 100}));

    // With Shift the corner moves the figure instead.
    document.mousePress(Qt::LeftButton, Qt::ShiftModifier, QPoint(50, 60));
    QCOMPARE(document.drag().mode, DragMode::Moving);
}

// Corner drags are held to the page: the end corner stops at (793, 1122), and the begin corner at
// (0, 0).
void TestDesignerEditing::cornerDragStaysOnPage()
{
    // A4 at scale 1: 793 by 1122 page pixels.
    DesignerDocument document;
    twoSquares(document);
    document.setSelectedFigureObj(0);
    document.mousePress(Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    document.mouseMove(Qt::LeftButton, QPoint(5000, 6000));
    QCOMPARE(corners(document.figures()[0]), (QList<int>{100, 100, 793, 1122}));
    document.mouseRelease(Qt::LeftButton, QPoint(5000, 6000));

    document.mousePress(Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    document.mouseMove(Qt::LeftButton, QPoint(-40, -70));
    QCOMPARE(corners(document.figures()[0]), (QList<int>{0, 0, 793, 1122}));
}

// Handles 1 to 4 are the top-left, top-right, bottom-left and bottom-right corners; each moves its
// corner's x and y to the point, here (7, 9).
void TestDesignerEditing::resizeAnswersPerKind_data()
{
    QTest::addColumn<TFigureType>("kind");
    QTest::addColumn<int>("handle");
    QTest::addColumn<QList<int>>("expected");

    const QList<int> unchanged{100, 100, 200, 200};
    // A line has only its two end points as handles, 1 and 4; handles 2 and 3 leave it unchanged.
    QTest::newRow("line, start point") << TFigureType::ftLine << 1 << QList<int>{7, 9, 200, 200};
    QTest::newRow("line, handle 2 ignored") << TFigureType::ftLine << 2 << unchanged;
    QTest::newRow("line, handle 3 ignored") << TFigureType::ftLine << 3 << unchanged;
    QTest::newRow("line, end point") << TFigureType::ftLine << 4 << QList<int>{100, 100, 7, 9};
    // Handle 2 sets YBegin and XEnd, giving {100, 9, 7, 200}; the result is left inverted, since
    // this call does not normalise.
    QTest::newRow("square, top right") << TFigureType::ftSquare << 2 << QList<int>{100, 9, 7, 200};
    QTest::newRow("round rect, bottom left")
        << TFigureType::ftRoundRect << 3 << QList<int>{7, 100, 200, 9};
    QTest::newRow("group field, bottom right")
        << TFigureType::ftField << 4 << QList<int>{100, 100, 7, 9};
    QTest::newRow("label never resizes") << TFigureType::ftLabel << 1 << unchanged;
    QTest::newRow("placeholder never resizes") << TFigureType::ftGroup << 4 << unchanged;
}

// Calls the free resize function directly, with the grid off, the default page geometry and A4
// bounds at scale 1.
void TestDesignerEditing::resizeAnswersPerKind()
{
    QFETCH(TFigureType, kind);
    QFETCH(int, handle);
    DesignerGrid grid;
    grid.UseGrid = false;
    const PageGeometry geometry;
    TFigureArray figures{figureAt(kind, 100, 100, 200, 200)};
    const PageBounds page{793, 1122};
    ResizeSelectedFigure(figures, 0, handle, QPoint(7, 9), GridSnapper(grid, geometry), page);
    QTEST(corners(figures[0]), "expected");
    // Index 1 is past the one-figure array, and the call must report failure instead of touching
    // anything.
    QVERIFY(
        !ResizeSelectedFigure(figures, 1, handle, QPoint(7, 9), GridSnapper(grid, geometry), page));
}

// The width comes from the line with the most characters, the first one on a tie, and the height
// is the line count times the font's line height.
void TestDesignerEditing::labelBoxFollowsText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("measured"); // the line whose width counts
    QTest::addColumn<int>("lines");

    QTest::newRow("two lines, the first longer") << QByteArray("abc\r\nde") << "abc" << 2;
    // "il" and "WW" both have two characters, so the first is measured even though "WW" is wider
    // in pixels.
    QTest::newRow("equal lengths: the first, not the widest")
        << QByteArray("il\r\nWW") << "il" << 2;
    QTest::newRow("a closing break starts no line") << QByteArray("abc\r\n") << "abc" << 1;
    // "a", "bb" and "c" are three lines, because a bare LF and a bare CR each end one, and "bb" is
    // the longest.
    QTest::newRow("bare LF and CR break lines too") << QByteArray("a\nbb\rc") << "bb" << 3;
}

void TestDesignerEditing::labelBoxFollowsText()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, measured);
    QFETCH(int, lines);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16); // 12 points at 96 pixels per inch
    const QFontMetrics metrics(font);

    TFigureObj figure = label(text);
    // At 96 pixels per inch, XEnd becomes XBegin plus the measured width and YEnd becomes YBegin
    // plus the line height times the line count.
    QVERIFY(SetXEndYEndForLabel(figure, 96));
    QCOMPARE(figure.XEnd, 100 + metrics.horizontalAdvance(measured));
    QCOMPARE(figure.YEnd, 100 + metrics.height() * lines);

    // Moving a label measures it again.
    DesignerDocument document;
    document.setUseGrid(false);
    placeFigures(document, {label(text)});
    document.setSelectedFigureObj(0);
    // With the grid off, the right arrow moves the label by one pixel, to XBegin 101, and the box
    // is measured again.
    QVERIFY(document.keyPress(Qt::Key_Right, Qt::NoModifier));
    QCOMPARE(document.figures()[0].XEnd, 101 + metrics.horizontalAdvance(measured));

    // So does a new font: the hit box covers the enlarged text.
    document.setFont(QFont(QStringLiteral("DejaVu Sans"), 24), 0);
    font.setPixelSize(32);
    const QFontMetrics larger(font);
    QCOMPARE(document.figures()[0].XEnd, 101 + larger.horizontalAdvance(measured));
    QCOMPARE(document.figures()[0].YEnd, 100 + larger.height() * lines);
}

// Rows say whether the drag creates a figure or moves one, which key interrupts it, and how many
// figures remain.
void TestDesignerEditing::interruptedDragsEnd_data()
{
    QTest::addColumn<bool>("creating");
    QTest::addColumn<int>("key"); // 0: choose the Line tool instead
    QTest::addColumn<int>("figuresAfter");

    QTest::newRow("Esc during a move") << false << int(Qt::Key_Escape) << 2;
    // Delete during a move removes the square being dragged.
    QTest::newRow("Delete during a move") << false << int(Qt::Key_Delete) << 1;
    QTest::newRow("Undo during a move") << false << int(Qt::Key_Z) << 2;
    QTest::newRow("tool change during a move") << false << 0 << 2;
    // During a creation, Undo and Delete both remove the new square, while Esc ends the drag and
    // keeps it as the third figure.
    QTest::newRow("Undo during a creation") << true << int(Qt::Key_Z) << 2;
    QTest::newRow("Delete during a creation") << true << int(Qt::Key_Delete) << 2;
    QTest::newRow("Esc during a creation") << true << int(Qt::Key_Escape) << 3;
}

void TestDesignerEditing::interruptedDragsEnd()
{
    QFETCH(bool, creating);
    QFETCH(int, key);
    DesignerDocument document;
    twoSquares(document);
    if (creating)
        document.setCurrentTool(ToolKind::Square);
    document.mousePress(Qt::LeftButton, Qt::NoModifier, QPoint(450, 150));
    document.mouseMove(Qt::LeftButton, QPoint(460, 300));
    QVERIFY(document.drag().mode != DragMode::None);

    // The Z key is sent with Ctrl so that it acts as Undo.
    if (key)
        document.keyPress(key, key == Qt::Key_Z ? Qt::ControlModifier : Qt::NoModifier);
    else
        document.setCurrentTool(ToolKind::Line);
    QCOMPARE(document.drag().mode, DragMode::None);
    QTEST(int(document.figures().size()), "figuresAfter");
    // After the interruption, further moves and the release must change nothing.
    const TFigureArray before = document.figures();
    document.mouseMove(Qt::LeftButton, QPoint(600, 600));
    document.mouseRelease(Qt::LeftButton, QPoint(600, 600));
    QCOMPARE(document.figures(), before);
    for (const TFigureObj& figure : document.figures()) {
        QVERIFY(figure.XBegin <= figure.XEnd); // a finished creation is normalised
        QVERIFY(figure.YBegin <= figure.YEnd);
    }
}

// Figures at the ends of the int range, moved by arrows, aligned and drawn over, must keep every
// coordinate within kCoordinateLimit plus a 64-pixel margin.
void TestDesignerEditing::hugeCoordinatesStayInRange()
{
    DesignerDocument document;
    TFigureObj far = figureAt(TFigureType::ftSquare, INT_MAX - 5, INT_MIN, INT_MAX, INT_MAX);
    far.Selected = true;
    TFigureObj line = figureAt(TFigureType::ftLine, INT_MIN, 0, INT_MAX, 0);
    line.Selected = true;
    placeFigures(document, {far, line});
    // Both figures are selected, so every arrow press applies to both.
    document.setSelectedFigureObj(1);
    for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        document.keyPress(key, Qt::NoModifier);
        document.keyPress(key, Qt::ControlModifier);
    }
    QVERIFY(document.alignToGrid());
    document.setCurrentTool(ToolKind::Square);
    dragLeft(document, QPoint(INT_MAX, INT_MIN), QPoint(INT_MIN, INT_MAX));
    for (const TFigureObj& f : document.figures()) {
        for (int value : corners(f)) {
            QVERIFY2(value >= -kCoordinateLimit - 64 && value <= kCoordinateLimit + 64,
                     qPrintable(QString::number(value)));
        }
    }
}

// At one pixel per inch the 3 mm step rounds to 0, and the document holds it at 1 pixel so
// snapping never divides by zero.
void TestDesignerEditing::tinyScreenNeverDividesByZero()
{
    DesignerDocument document;
    document.setScreenResolution({1, 1}); // a 3 mm step rounds to 0 pixels
    QCOMPARE(document.GridStepXPixels(), 1);
    QCOMPARE(document.SnapX(7), 7);
    document.setCurrentTool(ToolKind::Square);
    clickLeft(document, QPoint(0, 0));
    QCOMPARE(document.figures()[0].XBegin, 0); // normalised with XEnd 0 ...
    QCOMPARE(document.figures()[0].XEnd, 1);   // ... after starting one step in
}

// Each edit runs on the two squares with figure 0 current and must mark the project changed.
void TestDesignerEditing::everyEditMarksProjectChanged_data()
{
    using Edit = std::function<void(DesignerDocument&)>;
    QTest::addColumn<Edit>("edit");
    QTest::newRow("fill colour") << Edit([](DesignerDocument& d) { d.setFillColor(0x123456); });
    QTest::newRow("draw colour") << Edit([](DesignerDocument& d) { d.setDrawColor(0x123456); });
    QTest::newRow("fill mode") << Edit(
        [](DesignerDocument& d) { d.setFillTransparent(kFillNotTransparent); });
    QTest::newRow("bring to front") << Edit([](DesignerDocument& d) { d.BringToFront(); });
    QTest::newRow("send to back") << Edit([](DesignerDocument& d) {
        d.setSelectedFigureObj(1);
        d.SendToBack();
    });
    QTest::newRow("line width") << Edit([](DesignerDocument& d) { d.setLineWidth(4); });
    QTest::newRow("line style") << Edit(
        [](DesignerDocument& d) { d.setLineStyle(TLineStyle::lsDot); });
    QTest::newRow("font") << Edit([](DesignerDocument& d) {
        QFont font(QStringLiteral("DejaVu Serif"), 14);
        font.setBold(true);
        d.setFont(font, 0xFF);
    });
    QTest::newRow("font colour") << Edit([](DesignerDocument& d) { d.setFontColor(0xFF); });
    QTest::newRow("figure picture") << Edit([](DesignerDocument& d) {
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        d.setFigurePicture(picture);
    });
    QTest::newRow("background picture") << Edit([](DesignerDocument& d) {
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        d.setBackgroundPicture(picture);
    });
    QTest::newRow("inspector edit") << Edit(
        [](DesignerDocument& d) { d.editSelectedFigure([](TFigureObj& f) { f.Text = "x"; }); });
    QTest::newRow("page edit") << Edit(
        [](DesignerDocument& d) { d.editPage([](PageDocument& p) { p.MarginLeftMM = 3; }); });
    QTest::newRow("grid step") << Edit([](DesignerDocument& d) { d.setGridStep(5, kGridUnitMm); });
    QTest::newRow("align to grid") << Edit([](DesignerDocument& d) {
        d.setUseGrid(true);
        d.alignToGrid();
    });
    QTest::newRow("delete") << Edit([](DesignerDocument& d) { d.deleteSelected(); });
    QTest::newRow("setup obj") << Edit([](DesignerDocument& d) { d.setupObject(); });
    QTest::newRow("arrow key") << Edit([](DesignerDocument& d) { d.keyPress(Qt::Key_Down, {}); });
    QTest::newRow("mouse move") << Edit([](DesignerDocument& d) {
        // The press at (150, 150) is inside figure 0, so this drag moves it by 10.
        dragLeft(d, {150, 150}, {160, 150});
    });
    QTest::newRow("corner drag") << Edit([](DesignerDocument& d) {
        // (200, 200) is figure 0's bottom-right corner, so this drag resizes it.
        dragLeft(d, {200, 200}, {260, 250});
    });
    QTest::newRow("drawing") << Edit([](DesignerDocument& d) {
        // The line is drawn on empty page, clear of both squares.
        vq::test::drawFigure(d, ToolKind::Line, {600, 600}, {700, 600});
    });
    QTest::newRow("undo") << Edit([](DesignerDocument& d) {
        // Undoing a step that changed nothing still counts as an edit.
        d.SaveUndoStep();
        d.undo();
    });
}

void TestDesignerEditing::everyEditMarksProjectChanged()
{
    QFETCH(std::function<void(DesignerDocument&)>, edit);
    DesignerDocument document;
    twoSquares(document);
    document.setSelectedFigureObj(0);
    QSignalSpy changed(&document, &DesignerDocument::projectChangedChanged);
    edit(document);
    QVERIFY(document.ProjectChanged());
    // Exactly one signal: an edit that reported the change several times would fail here.
    QCOMPARE(changed.size(), 1);
}

// Each edit here either repeats the current state or cannot act, and must leave the project
// unchanged.
void TestDesignerEditing::noOpEditsLeaveProjectUnchanged_data()
{
    using Edit = std::function<void(DesignerDocument&)>;
    QTest::addColumn<Edit>("edit");
    QTest::newRow("same fill colour")
        << Edit([](DesignerDocument& d) { d.setFillColor(d.selectedFigure()->BrushColor); });
    // Figure 1 is already the topmost, so bringing it to front changes no order.
    QTest::newRow("bring the top figure to front") << Edit([](DesignerDocument& d) {
        d.setSelectedFigureObj(1);
        d.BringToFront();
    });
    QTest::newRow("click without a move") << Edit([](DesignerDocument& d) {
        clickLeft(d, {150, 150});
    });
    // The square is put flush against the 793-pixel right edge and the mark cleared, so the right
    // arrow has nowhere to move it.
    QTest::newRow("right arrow at the page edge") << Edit([](DesignerDocument& d) {
        d.editSelectedFigure([](TFigureObj& f) { f.XBegin = 693, f.XEnd = 793; });
        d.setProjectChanged(false);
        d.keyPress(Qt::Key_Right, {});
    });
    QTest::newRow("align with the grid off") << Edit([](DesignerDocument& d) { d.alignToGrid(); });
    // With nothing selected, colour, delete and arrow commands have nothing to act on.
    QTest::newRow("nothing selected") << Edit([](DesignerDocument& d) {
        d.DeselectAll();
        d.setDrawColor(0x123456);
        d.deleteSelected();
        d.keyPress(Qt::Key_Left, {});
    });
}

void TestDesignerEditing::noOpEditsLeaveProjectUnchanged()
{
    QFETCH(std::function<void(DesignerDocument&)>, edit);
    DesignerDocument document;
    twoSquares(document);
    document.setSelectedFigureObj(0);
    edit(document);
    QVERIFY(!document.ProjectChanged());
    // The first square is still 100 wide, so no edit resized it.
    QCOMPARE(document.figures()[0].XEnd, document.figures()[0].XBegin + 100);
}

// A new page, started in the middle of a creation, ends the drag, returns to the Cursor tool,
// clears the selection and turns both undo buttons off, while marking the unsaved new page as
// changed.
void TestDesignerEditing::newAndOpenResetEditing()
{
    DesignerDocument document;
    twoSquares(document);
    clickLeft(document, QPoint(150, 150));
    document.setCurrentTool(ToolKind::Square);
    document.mousePress(Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    QSignalSpy buttons(&document, &DesignerDocument::undoStateChanged);

    document.newPage(PageType::Labels, PageDefaults());
    QVERIFY(document.figures().isEmpty());
    QCOMPARE(document.drag().mode, DragMode::None);
    QCOMPARE(document.CurrentTool(), ToolKind::Cursor);
    QCOMPARE(document.SelectedFigureObj(), -1);
    QCOMPARE(buttons.last(), (QList<QVariant>{false, false}));
    QVERIFY(document.ProjectChanged());
    QCOMPARE(document.page().pageType, PageType::Labels);
    // The label being designed: (38, 38, 397, 151) at 96 pixels per inch and scale 1.
    QCOMPARE(document.geometry().paintRect, (EdgeRect{38, 38, 397, 151}));
}

// Saving stores the figures, the current figure and the grid; opening the file resets the drag and
// the history and leaves the project unchanged.
void TestDesignerEditing::saveThenOpenRestoresPage()
{
    vq::test::RecordingMessageSink messages;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("card.vqt"));
    DesignerDocument document;
    twoSquares(document);
    document.setGridStep(4, kGridUnitPixels);
    clickLeft(document, QPoint(450, 150));
    // A successful save adopts the file name and clears the changed mark.
    QVERIFY(document.saveProject(file));
    QCOMPARE(document.ProjectName(), file);
    QVERIFY(!document.ProjectChanged());

    DesignerDocument opened;
    opened.setCurrentTool(ToolKind::Square);
    opened.mousePress(Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    QSignalSpy grid(&opened, &DesignerDocument::gridChanged);
    QVERIFY(opened.openProject(file, PageDefaults()));
    QCOMPARE(opened.figures(), document.figures());
    QCOMPARE(opened.SelectedFigureObj(), 1);
    QCOMPARE(opened.grid().GridStepValue, 4);
    QCOMPARE(opened.grid().GridUnit, kGridUnitPixels);
    QVERIFY(!grid.isEmpty());
    QCOMPARE(opened.drag().mode, DragMode::None);
    QVERIFY(!opened.history().canUndo());
    QVERIFY(!opened.ProjectChanged());
    QCOMPARE(opened.ProjectName(), file);

    // A file that cannot be opened is reported and changes nothing.
    const TFigureArray before = opened.figures();
    // Opening a missing file reports one message and keeps the open page and its name.
    QVERIFY(!opened.openProject(dir.filePath(QStringLiteral("missing.vqt")), PageDefaults()));
    QCOMPARE(opened.figures(), before);
    QCOMPARE(opened.ProjectName(), file);
    QCOMPARE(messages.messages.size(), 1);

    // A file cut off among its figures fails after its grid was read: the grid stays.
    QFile full(file);
    QVERIFY(full.open(QIODevice::ReadOnly));
    const QString cut = dir.filePath(QStringLiteral("cut.vqt"));
    QFile truncated(cut);
    QVERIFY(truncated.open(QIODevice::WriteOnly));
    // Cutting 20 bytes off the end leaves the grid readable but breaks the figures.
    truncated.write(full.readAll().chopped(20));
    truncated.close();
    // The failed open must leave this 6 mm grid in both the grid and the page, even though the
    // file's own 4-pixel grid was read first.
    opened.setGridStep(6, kGridUnitMm);
    QVERIFY(!opened.openProject(cut, PageDefaults()));
    QCOMPARE(messages.messages.size(), 2);
    QCOMPARE(opened.grid().GridStepValue, 6);
    QCOMPARE(opened.grid().GridUnit, kGridUnitMm);
    QCOMPARE(opened.page().GridStep, 6);
}

QTEST_MAIN(TestDesignerEditing)
#include "tst_designerediting.moc"
