// Undo and Rendo: the five-position history on its own and through the designer document.
#include "designer/DesignerDocument.h"
#include "designer/UndoHistory.h"
#include "support/FigureBuilder.h"

#include <QSignalSpy>
#include <QTest>

using namespace vq;
using vq::test::figureAt;

namespace {

// Draws a line from `from` to `to` with the Line tool, as a user drags it.
void drawLine(DesignerDocument& document, QPoint from, QPoint to)
{
    document.setCurrentTool(ToolKind::Line);
    document.mousePress(Qt::LeftButton, Qt::NoModifier, from);
    document.mouseMove(Qt::LeftButton, to);
    document.mouseRelease(Qt::LeftButton, to);
}

} // namespace

class TestUndoHistory : public QObject
{
    Q_OBJECT

private slots:
    void buttonsFollowOneDrawnFigure();
    void sixFiguresThenFourUndos();
};

void TestUndoHistory::buttonsFollowOneDrawnFigure()
{
    DesignerDocument document;
    document.setUseGrid(false);
    QSignalSpy buttons(&document, &DesignerDocument::undoStateChanged);
    QVERIFY(!document.history().canUndo());
    QVERIFY(!document.history().canRedo());

    drawLine(document, QPoint(40, 40), QPoint(100, 60));
    QCOMPARE(document.figures().size(), 1);
    QVERIFY(document.history().canUndo());
    QVERIFY(!document.history().canRedo());
    QCOMPARE(buttons.last(), (QList<QVariant>{true, false}));

    document.undo();
    QVERIFY(document.figures().isEmpty());
    QCOMPARE(buttons.last(), (QList<QVariant>{false, true}));

    document.redo();
    QCOMPARE(document.figures().size(), 1);
    QCOMPARE(document.figures()[0].XEnd, 100);
    QCOMPARE(buttons.last(), (QList<QVariant>{true, false}));
}

void TestUndoHistory::sixFiguresThenFourUndos()
{
    DesignerDocument document;
    for (int i = 0; i < 6; ++i)
        drawLine(document, QPoint(40, 40 + 20 * i), QPoint(100, 40 + 20 * i));
    QCOMPARE(document.figures().size(), 6);
    for (int i = 0; i < 4; ++i)
        document.undo();
    QCOMPARE(document.figures().size(), 2);
    QVERIFY(!document.history().canUndo());
    document.undo();
    QCOMPARE(document.figures().size(), 2);
}

QTEST_GUILESS_MAIN(TestUndoHistory)
#include "tst_undohistory.moc"
