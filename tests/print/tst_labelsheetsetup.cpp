// The label sheet setup's change rules, Autosize, and the start label's clamp.
#include "print/LabelSheetSetup.h"
#include "print/StartLabel.h"
#include "support/FigureBuilder.h"

#include <QTest>

using namespace vq;

namespace {

// An A4 label page at page scale `scale` with one figure at (50, 60)-(150, 120).
struct Sheet
{
    // Builds the page before the geometry reads it: the figure is added and PageScale set first,
    // and UpdatePageSetup runs last so the geometry matches both the page and its scale.
    explicit Sheet(int scale = 1)
    {
        ResetPage(page, PageType::Labels, PageDefaults{});
        page.figures << test::figureAt(TFigureType::ftSquare, 50, 60, 150, 120);
        geometry.PageScale = scale;
        geometry.UpdatePageSetup(page);
    }

    // Applies every edit to `page` as the designer does.
    LabelSheetSetup setup()
    {
        // The callback captures this, so a Sheet must stay in place while a setup made from it is
        // in use; applied grows by one for each edit the setup hands on.
        return LabelSheetSetup(page, geometry, [this](const LabelSheetEdit& edit) {
            ApplyLabelSheetEdit(page, edit);
            ++applied;
        });
    }

    PageDocument page;
    PageGeometry geometry;
    int applied = 0;
};

} // namespace

class TestLabelSheetSetup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A label size pushes its step only upward: 100 mm passes the horizontal step, so the step
    // becomes 100, and the default 30 mm vertical step is raised by 35 but not by 20.
    void widthPushesTheStep()
    {
        Sheet sheet;
        LabelSheetSetup setup = sheet.setup();
        setup.setLabelWidth(100);
        QCOMPARE(sheet.page.LabelHorzStepMM, 100.0);
        QCOMPARE(sheet.page.LabelWidthMM, 100.0);
        setup.setLabelHeight(20); // smaller than the step: the step stays
        QCOMPARE(sheet.page.LabelVertStepMM, 30.0);
        setup.setLabelHeight(35);
        QCOMPARE(sheet.page.LabelVertStepMM, 35.0);
        // Each of the three setter calls hands on at least one edit.
        QVERIFY(sheet.applied >= 3);
    }

    void productAppliesInOneStep()
    {
        Sheet sheet;
        LabelSheetSetup setup = sheet.setup();
        // Letter and orientation 1 are set first, so the checks below show that applyProduct
        // replaced them.
        sheet.page.PageFormName = QStringLiteral("Letter");
        sheet.page.PageOrientation = 1;
        const LabelSheetValues values{0, 13.3, 70, 33.8, 70, 33.8, 3, 8};
        setup.applyProduct({QStringLiteral("A4"), 210, 297}, values);
        // Values, paper and orientation all arrive as one single edit.
        QCOMPARE(sheet.applied, 1);
        QCOMPARE(LabelSheetValues::of(sheet.page), values);
        QCOMPARE(sheet.page.PageFormName, QStringLiteral("A4"));
        QCOMPARE(sheet.page.PageOrientation, quint8(0));
        // From margins 10 and 10 to 0 and 13.3: the figure follows the first label.
        QCOMPARE(sheet.page.figures[0].XBegin, 50 + sheet.geometry.FromMMToPixelsX(-10));
        QCOMPARE(sheet.page.figures[0].YBegin, 60 + sheet.geometry.FromMMToPixelsY(3.3));
    }

    void countRules_data()
    {
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("kept");
        // 10 mm margin + 3 x 95 mm is wider than 210 mm: (793 - 38) div 359 = 2.
        QTest::newRow("three columns of 95 mm drop to two") << 95.0 << 3 << 2;
        QTest::newRow("two columns of 95 mm fit") << 95.0 << 2 << 2;
        // 10 + 3 x 60 = 190 mm stays within the 210 mm page.
        QTest::newRow("three columns of 60 mm fit") << 60.0 << 3 << 3;
        // Not even one fits: the count stays at its minimum of 1.
        QTest::newRow("step wider than the page") << 250.0 << 2 << 1;
    }

    void countRules()
    {
        QFETCH(double, step);
        QFETCH(int, columns);
        Sheet sheet;
        sheet.page.LabelWidthMM = 50; // narrower than every step, so no step is pushed
        LabelSheetSetup setup = sheet.setup();
        // The step is set before the count, so setColumns checks the requested count against the
        // new step; the 50 mm width is set before the setup is made, so that is the width it
        // starts from.
        setup.setHorzStep(step);
        setup.setColumns(columns);
        QTEST(sheet.page.LabelColumns, "kept");
        QTEST(setup.values().columns, "kept");
    }

    // Changing the top margin makes the setup check the row count again and lower it to what still
    // fits.
    void rowRuleOnTheTopMargin()
    {
        Sheet sheet;
        LabelSheetSetup setup = sheet.setup();
        setup.setRows(9); // 10 + 9 x 30 = 280 mm fits 297
        QCOMPARE(sheet.page.LabelRows, 9);
        setup.setTopMargin(40); // 40 + 270 does not: (1122 - 151) div 113 = 8
        QCOMPARE(sheet.page.LabelRows, 8);
    }

    void marginsMoveTheFigures_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("page scale 1") << 1;
        QTest::newRow("page scale 2") << 2;
        QTest::newRow("page scale 3") << 3;
    }

    void marginsMoveTheFigures()
    {
        QFETCH(int, scale);
        Sheet sheet(scale);
        LabelSheetSetup setup = sheet.setup();
        // 5 mm are 19 page pixels at 96 dpi whatever the page scale.
        setup.setLeftMargin(15);
        QCOMPARE(sheet.page.figures[0].XBegin, 69);
        QCOMPARE(sheet.page.figures[0].XEnd, 169);
        QCOMPARE(sheet.page.LabelLeftMarginMM, 15.0);
        setup.setLeftMargin(12.5); // back by the difference to the value last applied
        // Going from 15 back to 12.5 mm is 2.5 mm, or 9 pixels: 69 - 9 = 60.
        QCOMPARE(sheet.page.figures[0].XBegin, 60);
        setup.setTopMargin(5);
        // A top margin of 5 instead of 10 mm moves the figure 19 pixels up: 60 - 19 = 41, and YEnd
        // 120 - 19 = 101.
        QCOMPARE(sheet.page.figures[0].YBegin, 41);
        QCOMPARE(sheet.page.figures[0].YEnd, 101);
    }

    void autosize_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("left");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        // Columns (210 - 10) / 63.5 = 3.1 and rows (297 - 10) / 38.1 = 7.5 round down to 3 and 7.
        QTest::newRow("63.5 x 38.1 on A4") << 63.5 << 38.1 << 10.0 << 3 << 7;
        // Twenty 10 mm columns would fit, but the count is held at 5; rows (297 - 10) / 10 = 28.7
        // give 28.
        QTest::newRow("counts held to 5 columns") << 10.0 << 10.0 << 10.0 << 5 << 28;
        // A 2.5 mm height would give more than 100 rows, so the count is held at 100; a 200 mm
        // label leaves room for one column.
        QTest::newRow("counts held to 100 rows") << 200.0 << 2.5 << 10.0 << 1 << 100;
        // A damaged template: a label without size divides by nothing.
        QTest::newRow("label without size") << 0.0 << 0.0 << 10.0 << 1 << 1;
        // With the left margin beyond the page no column fits, so the count keeps its minimum of
        // 1, while rows still follow the 10 mm top margin as in the first row.
        QTest::newRow("margin past the page") << 63.5 << 38.1 << 400.0 << 1 << 7;
    }

    void autosize()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, left);
        Sheet sheet;
        sheet.page.LabelWidthMM = width;
        sheet.page.LabelHeightMM = height;
        sheet.page.LabelLeftMarginMM = left;
        LabelSheetSetup setup = sheet.setup();
        // autosize sets each step equal to its label size, and the counts are then computed from
        // those steps.
        setup.autosize();
        QCOMPARE(sheet.page.LabelHorzStepMM, width);
        QCOMPARE(sheet.page.LabelVertStepMM, height);
        QTEST(sheet.page.LabelColumns, "columns");
        QTEST(sheet.page.LabelRows, "rows");
    }

    void showingAppliesOnlyOtherRowCounts()
    {
        Sheet sheet;
        LabelSheetSetup unchanged = sheet.setup();
        unchanged.shown();
        // A setup shown over an unchanged page hands on no edit.
        QCOMPARE(sheet.applied, 0);

        sheet.page.LabelRows = 8;
        LabelSheetSetup rows = sheet.setup();
        rows.shown();
        // With the row count changed to 8 before the setup is made, showing it hands on exactly
        // one edit, and the page keeps its 8 rows.
        QCOMPARE(sheet.applied, 1);
        QCOMPARE(sheet.page.LabelRows, 8);
    }

    void countsOutsideTheirLimits()
    {
        Sheet sheet;
        sheet.page.LabelColumns = -3;
        sheet.page.LabelRows = 1000;
        LabelSheetSetup setup = sheet.setup();
        // values() clamps the counts to the range 1 to 100 as it reads them, without editing the
        // page; shown() then writes the clamped counts, with rows lowered again to what fits.
        QCOMPARE(setup.values().columns, 1);
        QCOMPARE(setup.values().rows, 100);
        setup.shown(); // 100 rows of 30 mm do not fit: (1122 - 38) div 113 = 9
        QCOMPARE(sheet.page.LabelColumns, 1);
        QCOMPARE(sheet.page.LabelRows, 9);
    }

    void startLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("labels");
        QTest::addColumn<int>("startLabel");
        // The text is one-based and the result zero-based, so label 4 is index 3; larger numbers
        // are clamped to labels - 1.
        QTest::newRow("label 4 of a 2 x 5 sheet") << "4" << 10 << 3;
        QTest::newRow("first label") << "1" << 10 << 0;
        QTest::newRow("last label") << "10" << 10 << 9;
        QTest::newRow("above the sheet") << "11" << 10 << 9;
        // Zero, negative, non-numeric and empty text all start at the first label.
        QTest::newRow("zero") << "0" << 10 << 0;
        QTest::newRow("negative") << "-5" << 10 << 0;
        QTest::newRow("not a number") << "abc" << 10 << 0;
        QTest::newRow("empty") << "" << 10 << 0;
        // Blanks are trimmed before the number is read: 7 gives index 6 on a 24-label sheet.
        QTest::newRow("blanks around") << " 7 " << 24 << 6;
        // With no cells the result is 0, not labels - 1 = -1.
        QTest::newRow("sheet without cells") << "3" << 0 << 0;
    }

    void startLabel()
    {
        QFETCH(QString, text);
        QFETCH(int, labels);
        QTEST(StartLabelFromText(text, labels), "startLabel");
    }
};

QTEST_GUILESS_MAIN(TestLabelSheetSetup)
#include "tst_labelsheetsetup.moc"
