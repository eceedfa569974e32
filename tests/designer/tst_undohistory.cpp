// Undo and Rendo: the five-position history on its own and through the designer document.
#include "designer/DesignerDocument.h"
#include "designer/UndoHistory.h"

#include "DesignerFixture.h"
#include "support/FigureBuilder.h"

#include <QSignalSpy>
#include <QTest>

using namespace vq;
using vq::test::figureAt;

namespace {

// Draws one line figure with the Line tool, going through the document as a mouse drag would.
void drawLine(DesignerDocument& document, QPoint from, QPoint to)
{
    vq::test::drawFigure(document, ToolKind::Line, from, to);
}

// An array of `count` lines; the count tells snapshots apart.
TFigureArray lines(int count)
{
    TFigureArray figures;
    for (int i = 0; i < count; ++i)
        figures.append(figureAt(TFigureType::ftLine, 10, 10 * i, 50, 10 * i));
    return figures;
}

QImage redPicture()
{
    // Each call gives the same 4 × 4 red image, and QImage comparison checks pixels, so a picture
    // restored by undo compares equal.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return picture;
}

} // namespace

class TestUndoHistory : public QObject
{
    Q_OBJECT

private slots:
    void pushMovesIndexAndTop_data();
    void pushMovesIndexAndTop();
    void fullHistorySlidesDown();
    void buttonsFollowOneDrawnFigure();
    void sixFiguresThenFourUndos();
    void editAfterUndoDropsRedo();
    void recolourKeptUntilNextUndo();
    void snapshotsNeverSharePictures();
    void loadedPictureShowsThroughTheFill_data();
    void loadedPictureShowsThroughTheFill();
    void selectionAfterUndoIsLastSelectedFigure();
    void undoAndRedoMarkProjectChanged();
};

void TestUndoHistory::pushMovesIndexAndTop_data()
{
    QTest::addColumn<int>("pushes");
    QTest::addColumn<int>("undos");
    QTest::addColumn<int>("pushesAfter");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("top");

    // Traced rows: the history keeps at most four steps, so seven pushes stop at 4/4. Three pushes
    // and two undos give index 1 with top 3. One push after that sets the top to the new index, 2.
    // Undos past zero stop at 0.
    QTest::newRow("fresh") << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("one push") << 1 << 0 << 0 << 1 << 1;
    QTest::newRow("four pushes fill it") << 4 << 0 << 0 << 4 << 4;
    QTest::newRow("seven pushes stay at the top") << 7 << 0 << 0 << 4 << 4;
    QTest::newRow("undo keeps the top") << 3 << 2 << 0 << 1 << 3;
    QTest::newRow("push after undo drops redo") << 3 << 2 << 1 << 2 << 2;
    QTest::newRow("push after undo when full") << 6 << 1 << 1 << 4 << 4;
    QTest::newRow("undo below zero does nothing") << 1 << 3 << 0 << 0 << 1;
}

void TestUndoHistory::pushMovesIndexAndTop()
{
    QFETCH(int, pushes);
    QFETCH(int, undos);
    QFETCH(int, pushesAfter);
    // The same empty array is used for every push and undo, because only the counters are checked.
    UndoHistory history;
    TFigureArray current;
    for (int i = 0; i < pushes; ++i)
        history.SaveUndoStep(current);
    for (int i = 0; i < undos; ++i)
        history.undo(current);
    for (int i = 0; i < pushesAfter; ++i)
        history.SaveUndoStep(current);
    QTEST(int(history.HistoryIndex()), "index");
    QTEST(int(history.HistoryTop()), "top");
    // Undo is possible exactly when the index is above 0, and redo exactly when it is below the
    // top.
    QCOMPARE(history.canUndo(), history.HistoryIndex() != 0);
    QCOMPARE(history.canRedo(), history.HistoryIndex() != history.HistoryTop());
}

void TestUndoHistory::fullHistorySlidesDown()
{
    UndoHistory history;
    TFigureArray current;
    // Before push k the page holds k lines; six pushes keep the last four states below.
    for (int k = 0; k < 6; ++k) {
        current = lines(k);
        history.SaveUndoStep(current);
    }
    current = lines(6);
    for (int position = 0; position < 4; ++position)
        QCOMPARE(history.snapshot(position).size(), position + 2);
    // Undoing from the 6-line page gives 5, 4, 3, 2, and a fifth undo fails. Redo then gives 3 to
    // 6, so the 6-line page was kept when the first undo ran.
    for (int expected = 5; expected >= 2; --expected) {
        QVERIFY(history.undo(current));
        QCOMPARE(current.size(), expected);
    }
    QVERIFY(!history.undo(current));
    for (int expected = 3; expected <= 6; ++expected) {
        QVERIFY(history.redo(current));
        QCOMPARE(current.size(), expected);
    }
    QVERIFY(!history.redo(current));
}

void TestUndoHistory::buttonsFollowOneDrawnFigure()
{
    DesignerDocument document;
    document.setUseGrid(false);
    // Each signal carries canUndo and canRedo, checked after each action through the last recorded
    // pair.
    QSignalSpy buttons(&document, &DesignerDocument::undoStateChanged);
    QVERIFY(!document.history().canUndo());
    QVERIFY(!document.history().canRedo());

    // Drawing pushes the empty page first, so undo is possible and redo is not.
    drawLine(document, QPoint(40, 40), QPoint(100, 60));
    QCOMPARE(document.figures().size(), 1);
    QCOMPARE(buttons.last(), (QList<QVariant>{true, false}));

    document.undo();
    QVERIFY(document.figures().isEmpty());
    QCOMPARE(buttons.last(), (QList<QVariant>{false, true}));

    document.redo();
    QCOMPARE(document.figures().size(), 1);
    // Redo brings back the line with its end x of 100, not only a figure count.
    QCOMPARE(document.figures()[0].XEnd, 100);
    QCOMPARE(buttons.last(), (QList<QVariant>{true, false}));
}

void TestUndoHistory::sixFiguresThenFourUndos()
{
    DesignerDocument document;
    for (int i = 0; i < 6; ++i)
        drawLine(document, QPoint(40, 40 + 20 * i), QPoint(100, 40 + 20 * i));
    QCOMPARE(document.figures().size(), 6);
    // With four steps kept, four undos reach two figures, and a fifth undo changes nothing.
    for (int i = 0; i < 4; ++i)
        document.undo();
    QCOMPARE(document.figures().size(), 2);
    QVERIFY(!document.history().canUndo());
    document.undo();
    QCOMPARE(document.figures().size(), 2);
}

void TestUndoHistory::editAfterUndoDropsRedo()
{
    DesignerDocument document;
    drawLine(document, QPoint(40, 40), QPoint(100, 40));
    drawLine(document, QPoint(40, 80), QPoint(100, 80));
    document.undo();
    // A new drawing after an undo drops the redo step, so the page stays at two figures.
    drawLine(document, QPoint(40, 120), QPoint(100, 120));
    QCOMPARE(document.figures().size(), 2);
    QVERIFY(!document.history().canRedo());
    document.redo();
    QCOMPARE(document.figures().size(), 2);
}

void TestUndoHistory::recolourKeptUntilNextUndo()
{
    DesignerDocument document;
    drawLine(document, QPoint(40, 40), QPoint(100, 40));
    drawLine(document, QPoint(40, 80), QPoint(100, 80));
    document.setSelectedFigureObj(1);
    // The colour changes the selected second line in place without a step, so the history index
    // stays at 2.
    document.setDrawColor(0x0000FF);
    QCOMPARE(document.figures()[1].PenColor, TColor(0x0000FF));
    QCOMPARE(document.history().HistoryIndex(), 2); // a colour pushes no step

    document.undo();
    QCOMPARE(document.figures().size(), 1);
    // Redo returns the page as it was when undo ran, blue colour included.
    document.redo();
    QCOMPARE(document.figures().size(), 2);
    QCOMPARE(document.figures()[1].PenColor, TColor(0x0000FF));
}

void TestUndoHistory::snapshotsNeverSharePictures()
{
    DesignerDocument document;
    document.setUseGrid(false);
    TFigureObj square = figureAt(TFigureType::ftSquare, 40, 40, 200, 200);
    square.BkgPicture = redPicture();
    vq::test::placeFigures(document, {square});

    // A press on the selected figure pushes a step; then the picture is cleared in place.
    document.mousePress(Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    document.mouseRelease(Qt::LeftButton, QPoint(100, 100));
    QVERIFY(document.history().canUndo());
    document.setFigurePicture(QImage());
    QVERIFY(document.figures()[0].BkgPicture.isNull());
    // Snapshot 0 still holds the red picture after the page's copy was cleared, so the two do not
    // share it.
    QVERIFY(!document.history().snapshot(0)[0].BkgPicture.isNull());

    document.undo();
    QCOMPARE(document.figures()[0].BkgPicture, redPicture());
}

void TestUndoHistory::loadedPictureShowsThroughTheFill_data()
{
    QTest::addColumn<qint32>("fill");
    QTest::addColumn<qint32>("fillAfter");
    // Both kFillNotTransparent and a fill of 255 become fully transparent; a half-transparent fill
    // is kept as it is.
    QTest::newRow("not transparent") << kFillNotTransparent << kFillFullTransparent;
    QTest::newRow("filled by value 255") << qint32(255) << kFillFullTransparent;
    QTest::newRow("full transparent") << kFillFullTransparent << kFillFullTransparent;
    QTest::newRow("half transparent") << kFillHalfTransparent << kFillHalfTransparent;
}

// Loading a picture into a filled figure also clears the fill that would hide it; one Undo
// takes back both.
void TestUndoHistory::loadedPictureShowsThroughTheFill()
{
    QFETCH(qint32, fill);
    QFETCH(qint32, fillAfter);
    DesignerDocument document;
    TFigureObj square = figureAt(TFigureType::ftSquare, 40, 40, 200, 200);
    square.FillTransparent = fill;
    vq::test::placeFigures(document, {square});
    document.setSelectedFigureObj(0);
    // The mark is cleared so that the check after loading shows that the load itself set it.
    document.setProjectChanged(false);

    document.loadFigurePicture(redPicture());
    QCOMPARE(document.figures()[0].BkgPicture, redPicture());
    QCOMPARE(document.figures()[0].FillTransparent, fillAfter);
    QVERIFY(document.ProjectChanged());

    document.undo();
    // One undo removes the picture and brings back the old fill together.
    QVERIFY(document.figures()[0].BkgPicture.isNull());
    QCOMPARE(document.figures()[0].FillTransparent, fill);
    document.redo();
    QCOMPARE(document.figures()[0].BkgPicture, redPicture());
    QCOMPARE(document.figures()[0].FillTransparent, fillAfter);
}

void TestUndoHistory::selectionAfterUndoIsLastSelectedFigure()
{
    DesignerDocument document;
    document.setUseGrid(false);
    TFigureObj a = figureAt(TFigureType::ftSquare, 40, 40, 100, 100);
    TFigureObj b = figureAt(TFigureType::ftSquare, 200, 40, 260, 100);
    TFigureObj c = figureAt(TFigureType::ftSquare, 400, 40, 460, 100);
    // a and c start selected; b is then made the selected figure, so deleting it leaves the
    // selection index at -1.
    a.Selected = c.Selected = true;
    vq::test::placeFigures(document, {a, b, c});
    QSignalSpy selection(&document, &DesignerDocument::selectionChanged);

    document.setSelectedFigureObj(1);
    document.deleteSelected(); // removes b, pushing the page with a and c selected
    QCOMPARE(document.SelectedFigureObj(), -1);

    document.undo();
    // Undo restores a and c as selected, and c, at index 2, becomes the selected figure and is
    // signalled.
    QCOMPARE(document.SelectedFigureObj(), 2);
    QCOMPARE(selection.last().first().toInt(), 2);
    document.redo();
    QCOMPARE(document.figures().size(), 2);
    QCOMPARE(document.SelectedFigureObj(), 1); // c, now at index 1

    document.undo();
    document.DeselectAll();
    document.deleteSelected(); // nothing selected: no step
    // After the first undo the index is 0; the delete with nothing selected pushed nothing, so it
    // stays at 0.
    QCOMPARE(document.history().HistoryIndex(), 0);
}

void TestUndoHistory::undoAndRedoMarkProjectChanged()
{
    DesignerDocument document;
    // Drawing already marks the project changed, so the mark is cleared before each of undo and
    // redo to test that each sets it by itself.
    drawLine(document, QPoint(40, 40), QPoint(100, 40));
    document.setProjectChanged(false);
    document.undo();
    QVERIFY(document.ProjectChanged());
    document.setProjectChanged(false);
    document.redo();
    QVERIFY(document.ProjectChanged());
}

QTEST_GUILESS_MAIN(TestUndoHistory)
#include "tst_undohistory.moc"
