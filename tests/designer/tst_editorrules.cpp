// The text and macro editor's rules: the macro list, what the controls show
// for a figure, what OK writes back and which controls each kind may use.
#include "designer/EditorRules.h"
#include "support/FigureBuilder.h"
#include "utils/CodePage.h"

#include <QSet>
#include <QTest>

using namespace vq;

// Exercises the editor rules as plain functions with no form, which is why QTEST_GUILESS_MAIN is
// enough to run it.
class TestEditorRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every test below stores or reads figure text as bytes in this code page. A failed switch
    // stops the whole case here instead of letting each conversion check fail on its own.
    void initTestCase() { QVERIFY(setCodePage(QStringLiteral("windows-1251"))); }

    void macroListKeepsItsOrder()
    {
        const QStringList& names = EditorMacroNames();
        // There are 117 names, and the set built next also has 117 entries, which proves that no
        // name appears twice.
        QCOMPARE(names.size(), 117);
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 117);
        // The everyday fields first, then the rest alphabetically with the two program fields
        // between PRECEDENCE and PROP_MODE.
        QCOMPARE(names.mid(0, 14).join(u' '),
                 "CALL QSO_DATE TIME_ON BAND FREQ MODE SUBMODE RST_SENT RST_RCVD NAME QTH QSL "
                 "OPERATOR ADDRESS");
        // PROGRAMID and PROGRAMVERSION sort between PRECEDENCE and PROP_MODE, so the four must
        // come out as one run.
        QCOMPARE(names.mid(names.indexOf("PRECEDENCE"), 4).join(u' '),
                 "PRECEDENCE PROGRAMID PROGRAMVERSION PROP_MODE");
        // CREDIT_SUBMITTED comes before CREDIT_GRANTED, against alphabetical order, so the list
        // must be kept as written and not re-sorted.
        QCOMPARE(names.mid(names.indexOf("CREDIT_SUBMITTED"), 2).join(u' '),
                 "CREDIT_SUBMITTED CREDIT_GRANTED");
        QCOMPARE(names.last(), "WFF");
    }

    void showsTheFigure()
    {
        TFigureObj figure = test::figureAt(TFigureType::ftSquare, 0, 0, 10, 10);
        // The stored text is code-page bytes with a \r\n line break, as it sits in a figure.
        figure.Text = QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2\r\n[CALL]"); // "Привет" in 1251
        figure.VAlign = TVAlign::vaBottom;
        figure.HAlign = THAlign::haRight;
        figure.RightLine = true;
        const EditorValues values = EditorValuesOf(figure);
        // Reading converts the bytes from the code page and turns \r\n into \n for the text box.
        QCOMPARE(values.text, QString::fromUtf8("Привет\n[CALL]"));
        // Index 2 stands for vaBottom in the vertical choices and for haRight in the horizontal
        // ones.
        QCOMPARE(values.vAlign, 2);
        QCOMPARE(values.hAlign, 2);
        // Of the four sides, only RightLine was set, so only rightLine comes back true.
        QVERIFY(!values.leftLine && values.rightLine && !values.topLine && !values.bottomLine);
    }

    void okWritesTextAlignmentAndSides()
    {
        TFigureObj figure = test::figureAt(TFigureType::ftField, 0, 0, 10, 10);
        EditorValues values;
        values.text = QString::fromUtf8("Спасибо\n[QSO_DATE]\n");
        values.vAlign = 1;
        values.hAlign = 0;
        values.leftLine = values.bottomLine = true;
        ApplyEditorValues(figure, values);
        // Writing converts back to code-page bytes and turns every \n into \r\n, including the
        // trailing one.
        QCOMPARE(figure.Text, QByteArray("\xd1\xef\xe0\xf1\xe8\xe1\xee\r\n[QSO_DATE]\r\n"));
        // Index 1 maps to vaCentre and index 0 to haLeft.
        QCOMPARE(figure.VAlign, TVAlign::vaCentre);
        QCOMPARE(figure.HAlign, THAlign::haLeft);
        QVERIFY(figure.LeftLine && !figure.RightLine && !figure.TopLine && figure.BottomLine);
        // Reading the written figure again gives back the exact text that was applied, trailing
        // line break included.
        QCOMPARE(EditorValuesOf(figure).text, values.text);
    }

    void damagedAlignmentIsKept()
    {
        TFigureObj figure = test::figureAt(TFigureType::ftSquare, 0, 0, 10, 10);
        // 7 is not one of the alignment values.
        figure.VAlign = TVAlign(7);
        const EditorValues values = EditorValuesOf(figure);
        // An unknown alignment reads as -1, meaning no radio button is chosen.
        QCOMPARE(values.vAlign, -1);
        // Applying -1 leaves the stored field alone, so the damaged 7 survives the round trip.
        ApplyEditorValues(figure, values);
        QCOMPARE(int(figure.VAlign), 7);
    }

    void layoutPerKind_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("formatTab");
        QTest::addColumn<bool>("sides");
        QTest::addColumn<bool>("vAlign");
        // Each row gives a kind and whether it gets the Format tab, enabled sides and enabled
        // vertical alignment.
        QTest::newRow("square: everything") << int(TFigureType::ftSquare) << true << true << true;
        QTest::newRow("round rect: outline always whole")
            << int(TFigureType::ftRoundRect) << true << false << true;
        QTest::newRow("label: no format tab") << int(TFigureType::ftLabel) << false << true << true;
        QTest::newRow("group field: no vertical alignment")
            << int(TFigureType::ftField) << true << true << false;
    }
    void layoutPerKind()
    {
        QFETCH(int, type);
        QFETCH(bool, formatTab);
        QFETCH(bool, sides);
        QFETCH(bool, vAlign);
        // The kind is kept as an int in the data table and cast back to TFigureType here.
        const EditorLayout layout = EditorLayoutFor(TFigureType(type));
        QCOMPARE(layout.formatTab, formatTab);
        QCOMPARE(layout.sidesEnabled, sides);
        QCOMPARE(layout.vAlignEnabled, vAlign);
    }
};

QTEST_GUILESS_MAIN(TestEditorRules)
#include "tst_editorrules.moc"
