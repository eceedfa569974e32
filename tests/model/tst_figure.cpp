// Routines on figures: names, copies, normalising, fills, font styles, hit-testing and the
// array operations.
#include "config/TranslateText.h"
#include "model/FigureArrayOps.h"
#include "model/FigureHitTest.h"
#include "model/Picture.h"
#include "support/FigureBuilder.h"

#include <QTest>

using namespace vq;

namespace {

// Builds a figure of `type` with corners (x1, y1) and (x2, y2) through the shared test builder.
TFigureObj box(TFigureType type, int x1, int y1, int x2, int y2)
{
    return test::figureAt(type, x1, y1, x2, y2);
}

// Figures told apart by their text: "0", "1", ...
TFigureArray numbered(int count)
{
    // Square i spans (i, i) to (i + 10, i + 10), so each square overlaps its neighbours; its
    // one-digit text lets order() spell the array, e.g. numbered(4) reads "0123".
    TFigureArray figures;
    for (int i = 0; i < count; ++i) {
        TFigureObj figure = box(TFigureType::ftSquare, i, i, i + 10, i + 10);
        figure.Text = QByteArray::number(i);
        figures.append(figure);
    }
    return figures;
}

QByteArray order(const TFigureArray& figures)
{
    // Joins the texts in array order; with single-digit texts each figure is one character.
    QByteArray texts;
    for (const TFigureObj& figure : figures)
        texts += figure.Text;
    return texts;
}

} // namespace

class TestFigure : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void figureTypeName_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("placeholder") << 0 << "None";
        QTest::newRow("round rect with a blank") << 3 << "Round Rect";
        QTest::newRow("field is the group field") << 5 << "Group Field";
        QTest::newRow("group") << 6 << "Group";
        // Kinds outside 0 to 6 give an empty name rather than failing.
        QTest::newRow("beyond the kinds") << 7 << "";
        QTest::newRow("negative") << -1 << "";
    }
    void figureTypeName()
    {
        QFETCH(int, type);
        QTEST(FigureTypeName(type), "name");
    }

    void figureTypeNameIsTranslated()
    {
        // The translator is process-wide; it is removed before the first QCOMPARE, because a
        // failing comparison returns early and would leave it set for later tests.
        setTextTranslator([](const QString& text) {
            return text == QLatin1String("Label") ? QStringLiteral("Etikett") : text;
        });
        const QString translated = FigureTypeName(int(TFigureType::ftLabel));
        const QString untouched = FigureTypeName(int(TFigureType::ftLine));
        setTextTranslator({});
        QCOMPARE(translated, QStringLiteral("Etikett"));
        QCOMPARE(untouched, QStringLiteral("Line"));
        // With the translator removed, the same kind gives the untranslated name again.
        QCOMPARE(FigureTypeName(int(TFigureType::ftLabel)), QStringLiteral("Label"));
    }

    void assignedPictureIsIndependent()
    {
        TFigureObj a = box(TFigureType::ftSquare, 1, 2, 3, 4);
        a.BkgPicture = QImage(4, 4, QImage::Format_RGB32);
        a.BkgPicture.fill(Qt::red);
        a.Text = "text";
        TFigureObj b;
        b.BkgPicture = QImage(2, 2, QImage::Format_RGB32);
        AssignFigure(b, a);
        QVERIFY(b == a);
        // Different pixel buffers show that the copy has its own picture rather than sharing the
        // source's pixels through QImage sharing.
        QVERIFY(b.BkgPicture.constBits() != a.BkgPicture.constBits());
        // Freeing the source's picture must leave the copy's size and pixels unchanged.
        FreePicture(a.BkgPicture);
        QVERIFY(a.BkgPicture.isNull());
        QCOMPARE(b.BkgPicture.size(), QSize(4, 4));
        QCOMPARE(b.BkgPicture.pixelColor(1, 1), QColor(Qt::red));

        // A source without a picture clears the target's picture instead of leaving the old one in
        // place.
        TFigureObj none;
        AssignFigure(b, none);
        QVERIFY(b.BkgPicture.isNull());
    }

    void normalizeRect_data()
    {
        // Values go in the order x1, x2, y1, y2, as NormalizeRect takes them, not corner by corner
        // as box() does.
        QTest::addColumn<QList<int>>("in"); // x1, x2, y1, y2
        QTest::addColumn<QList<int>>("out");
        QTest::newRow("already ordered") << QList<int>{1, 5, 2, 6} << QList<int>{1, 5, 2, 6};
        QTest::newRow("x swapped only") << QList<int>{5, 1, 2, 6} << QList<int>{1, 5, 2, 6};
        QTest::newRow("y swapped only") << QList<int>{1, 5, 6, 2} << QList<int>{1, 5, 2, 6};
        QTest::newRow("both swapped") << QList<int>{5, -1, 6, -2} << QList<int>{-1, 5, -2, 6};
    }
    void normalizeRect()
    {
        QFETCH(QList<int>, in);
        qint32 x1 = in[0], x2 = in[1], y1 = in[2], y2 = in[3];
        NormalizeRect(x1, x2, y1, y2);
        QTEST((QList<int>{x1, x2, y1, y2}), "out");
    }

    void fillTransparent_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("fills");
        // Only -1 and 255 fill; 0, 1 and 254 all leave the box unfilled.
        QTest::newRow("not transparent") << -1 << true;
        QTest::newRow("255 fills like -1") << 255 << true;
        QTest::newRow("full transparent") << 0 << false;
        QTest::newRow("50% transparent does not fill") << 1 << false;
        QTest::newRow("other values") << 254 << false;
    }
    void fillTransparent()
    {
        QFETCH(int, value);
        QTEST(FillsBox(value), "fills");
    }

    void fontStyleBits_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("kept");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("bold and strike-out") << 9 << 9;
        QTest::newRow("all four") << 15 << 15;
        // Only the low four bits survive: 0x7FF2 & 0xF gives 2.
        QTest::newRow("higher bits dropped") << 0x7FF2 << 2;
    }
    void fontStyleBits()
    {
        QFETCH(int, bits);
        QFont font;
        // Bold is set first, so the rows whose bit 0 is clear, such as "none" giving 0, show that
        // the style bits replace the font's style.
        font.setBold(true); // replaced, not merged
        IntToFontStyle(bits, font);
        QTEST(FontStyleToInt(font), "kept");
    }

    void pointNearLine_data()
    {
        QTest::addColumn<QPoint>("begin");
        QTest::addColumn<QPoint>("end");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("hit");
        // A horizontal segment 100 pixels long at y = 10.
        const QPoint a(10, 10), b(110, 10);
        QTest::newRow("on a horizontal line") << a << b << QPoint(50, 10) << true;
        // Tolerance edge: 4 pixels from the line still hits, 5 misses.
        QTest::newRow("4 pixels off hits") << a << b << QPoint(50, 14) << true;
        QTest::newRow("5 pixels off misses") << a << b << QPoint(50, 15) << false;
        // At x = 60 this segment lies at y = 14.5, so (60, 19) is 4.5 below it and still counts as
        // a hit.
        QTest::newRow("4.5 off rounds to 4 and hits")
            << a << QPoint(110, 19) << QPoint(60, 19) << true;
        // (111, 10) lies on the line's extension one pixel past its end and misses, so the test is
        // against the segment, while the end point itself hits.
        QTest::newRow("beyond the end misses") << a << b << QPoint(111, 10) << false;
        QTest::newRow("at the end point hits") << a << b << QPoint(110, 10) << true;
        QTest::newRow("drawn backwards") << b << a << QPoint(20, 12) << true;
        QTest::newRow("vertical line") << QPoint(5, 0) << QPoint(5, 100) << QPoint(9, 50) << true;
        QTest::newRow("vertical line, outside its y range")
            << QPoint(5, 0) << QPoint(5, 100) << QPoint(5, 101) << false;
        // At x = 50 the diagonal lies at y = 50; 3 pixels below hits and 6 below misses.
        QTest::newRow("diagonal") << QPoint(0, 0) << QPoint(100, 100) << QPoint(50, 53) << true;
        QTest::newRow("diagonal, too far")
            << QPoint(0, 0) << QPoint(100, 100) << QPoint(50, 56) << false;
        // A segment whose ends coincide has no direction, so even its own point misses.
        QTest::newRow("coinciding points never hit") << a << a << a << false;
        // INT_MAX - INT_MIN does not fit in an int; the row expects a hit at the origin all the
        // same.
        QTest::newRow("extreme coordinates")
            << QPoint(INT_MIN, 0) << QPoint(INT_MAX, 0) << QPoint(0, 0) << true;
    }
    void pointNearLine()
    {
        QFETCH(QPoint, begin);
        QFETCH(QPoint, end);
        QFETCH(QPoint, point);
        QTEST(PointNearLine(begin, end, point), "hit");
    }

    void pointOnFigure_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("coords");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("hit");
        // Coordinates are XBegin, YBegin, XEnd, YEnd, as box() takes them.
        const QList<int> square{10, 10, 50, 30};
        QTest::newRow("inside a square") << 2 << square << QPoint(30, 20) << true;
        // Box kinds take a margin of 5 on every side, edge included: (55, 35) is 5 beyond both
        // XEnd and YEnd and hits, while 56 misses.
        QTest::newRow("5 outside the box, inclusive") << 2 << square << QPoint(55, 35) << true;
        QTest::newRow("6 outside the box") << 2 << square << QPoint(56, 20) << false;
        // (5, 5) is 5 before both begin corners, so the round rect hits there as well.
        QTest::newRow("round rect") << 3 << square << QPoint(5, 5) << true;
        QTest::newRow("label") << 4 << square << QPoint(20, 20) << true;
        QTest::newRow("group field") << 5 << square << QPoint(20, 20) << true;
        // Kinds 0, 6 and 9 never hit, wherever the point lies.
        QTest::newRow("placeholder none") << 0 << square << QPoint(20, 20) << false;
        QTest::newRow("placeholder group") << 6 << square << QPoint(20, 20) << false;
        QTest::newRow("unnamed kind") << 9 << square << QPoint(20, 20) << false;
        // A box left with XEnd below XBegin contains no point; PointOnFigure does not order the
        // corners itself.
        QTest::newRow("box with XEnd below XBegin is empty")
            << 2 << QList<int>{50, 10, 10, 30} << QPoint(30, 20) << false;
        // The point is 10 pixels below this horizontal line, beyond the tolerance.
        QTest::newRow("line kind uses the line test")
            << 1 << QList<int>{10, 10, 50, 10} << QPoint(30, 20) << false;
    }
    void pointOnFigure()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, coords);
        QFETCH(QPoint, point);
        const TFigureArray figures{
            box(TFigureType(type), coords[0], coords[1], coords[2], coords[3])};
        QTEST(PointOnFigure(figures, 0, point), "hit");
        // Indexes past either end of the array give false rather than failing.
        QVERIFY(!PointOnFigure(figures, 1, point));
        QVERIFY(!PointOnFigure(figures, -1, point));
    }

    void figureAtPoint_data()
    {
        QTest::addColumn<int>("preferred");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("found");
        // 0: large square at the bottom, 1: small square on top of it, 2: far away line.
        QTest::newRow("upper of two overlapping") << -1 << QPoint(25, 25) << 1;
        // A preferred figure that is hit wins over a later figure drawn on top of it.
        QTest::newRow("selected lower one wins") << 0 << QPoint(25, 25) << 0;
        // When the preferred figure is not hit, the search falls back to the topmost figure hit,
        // here index 1.
        QTest::newRow("selected one not hit") << 2 << QPoint(25, 25) << 1;
        QTest::newRow("only the lower one there") << -1 << QPoint(90, 90) << 0;
        QTest::newRow("nothing there") << -1 << QPoint(500, 5) << -1;
        // A preferred index beyond the array is ignored.
        QTest::newRow("preferred beyond the array") << 7 << QPoint(90, 90) << 0;
    }
    void figureAtPoint()
    {
        QFETCH(int, preferred);
        QFETCH(QPoint, point);
        const TFigureArray figures{box(TFigureType::ftSquare, 0, 0, 100, 100),
                                   box(TFigureType::ftSquare, 20, 20, 30, 30),
                                   box(TFigureType::ftLine, 300, 300, 400, 300)};
        QTEST(FigureAtPoint(figures, preferred, point), "found");
    }

    void arrayOperations_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("order");
        QTest::addColumn<int>("selection");
        // Bringing index 1 of "0123" to the front moves it to the end, giving "0231", and the
        // selection follows it to index 3; sending index 2 back moves it to index 0.
        QTest::newRow("bring middle to front") << "front" << 1 << QByteArray("0231") << 3;
        QTest::newRow("bring last to front: unchanged") << "front" << 3 << QByteArray("0123") << 3;
        QTest::newRow("send middle to back") << "back" << 2 << QByteArray("2013") << 0;
        QTest::newRow("send first to back: unchanged") << "back" << 0 << QByteArray("0123") << 0;
        // Deleting returns -1 as the new selection; the index -1 leaves every operation a no-op.
        QTest::newRow("delete middle") << "delete" << 1 << QByteArray("023") << -1;
        QTest::newRow("delete last") << "delete" << 3 << QByteArray("012") << -1;
        QTest::newRow("front without selection") << "front" << -1 << QByteArray("0123") << -1;
        QTest::newRow("back without selection") << "back" << -1 << QByteArray("0123") << -1;
        QTest::newRow("delete without selection") << "delete" << -1 << QByteArray("0123") << -1;
        // An index past the array deletes nothing and comes back unchanged as 4.
        QTest::newRow("delete beyond the array") << "delete" << 4 << QByteArray("0123") << 4;
    }
    void arrayOperations()
    {
        QFETCH(QString, operation);
        QFETCH(int, index);
        TFigureArray figures = numbered(4);
        int selection = 0;
        if (operation == QLatin1String("front"))
            selection = BringToFront(figures, index);
        else if (operation == QLatin1String("back"))
            selection = SendToBack(figures, index);
        else
            selection = DeleteFigure(figures, index);
        QTEST(order(figures), "order");
        QTEST(selection, "selection");
    }

    void deselectAllClearsEveryFlag()
    {
        TFigureArray figures = numbered(3);
        figures[0].Selected = figures[2].Selected = true;
        // DeselectAll clears every flag and returns -1 as the new selection index.
        QCOMPARE(DeselectAll(figures), -1);
        for (const TFigureObj& figure : figures)
            QVERIFY(!figure.Selected);
    }

    void moveAllFigures()
    {
        TFigureArray figures{box(TFigureType::ftLine, 10, 20, 30, 40),
                             box(TFigureType::ftGroup, -5, -6, 7, 8)};
        // Both corners of every figure move, whatever its kind: the line (10, 20, 30, 40) shifted
        // by -15 and +4 gives (-5, 24, 15, 44).
        MoveAllFigureX(figures, -15);
        MoveAllFigureY(figures, 4);
        QCOMPARE(
            (QList<int>{figures[0].XBegin, figures[0].YBegin, figures[0].XEnd, figures[0].YEnd}),
            (QList<int>{-5, 24, 15, 44}));
        QCOMPARE(
            (QList<int>{figures[1].XBegin, figures[1].YBegin, figures[1].XEnd, figures[1].YEnd}),
            (QList<int>{-20, -2, -8, 12}));
    }
};

QTEST_GUILESS_MAIN(TestFigure)
#include "tst_figure.moc"
