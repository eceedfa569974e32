// Print composition: page counts, label cells column by column from the start label, log rows.
#include "model/TemplateFile.h"
#include "print/PrintComposition.h"
#include "support/FigureBuilder.h"

#include "CallCollector.h"
#include "render/FakeCards.h"

#include <QBuffer>
#include <QTest>

#include <limits>

using namespace vq;
using vq::test::CallCollector;
using vq::test::FakeCards;

namespace {

// Builds a card source whose calls run C1, C2 … in order, so a test can tell from the drawn text
// which card reached which cell or row; a count of 0 gives an empty source.
FakeCards numberedCards(int count)
{
    FakeCards cards;
    for (int i = 1; i <= count; ++i)
        cards.add(1, {{"CALL", "C" + QByteArray::number(i)}});
    return cards;
}

// Fixes the font name, size and line width, so text placement in these tests changes only with the
// figure's position and the page composition.
TFigureObj textFigure(TFigureType type, int x, int y, int x2, int y2, const QByteArray& text)
{
    TFigureObj f = test::figureAt(type, x, y, x2, y2);
    f.Text = text;
    f.FontName = "DejaVu Sans";
    f.FontSize = 10;
    f.LineWidth = 1;
    f.FillTransparent = 0;
    return f;
}

// Resets a page of the given type to its defaults and binds the cards through the macros at 96
// dpi; replacePageMacros is on so [PAGENUM] and [PAGES] are filled in. The macros hold only the
// address of cards, so cards must outlive any use of the returned document.
PrintDocument document(PageType type, const CardSource& cards)
{
    PageDocument page;
    ResetPage(page, type, PageDefaults{});
    MacroContext macros;
    macros.cards = &cards;
    macros.replacePageMacros = true;
    return MakePrintDocument(page, false, macros, 96);
}

// LastPageIndex comes from PrintPageCount so that page-total macros agree with the composition;
// for 61 log rows of 30 it is 3 − 1 = 2, and for a document with no pages it is −1.
CallCollector drawPage(const PrintDocument& doc, int pageIndex)
{
    CallCollector collector;
    GdiCanvas canvas(collector, 96);
    DrawParams params;
    params.PageIndex = pageIndex;
    params.LastPageIndex = PrintPageCount(doc) - 1;
    DrawPrintPage(canvas, doc, params);
    return collector;
}

} // namespace

class TestPrintComposition : public QObject
{
    Q_OBJECT

private slots:
    void pageCount_data();
    void pageCount();
    void labelCells_data();
    void labelCells();
    void logRows();
    void cardPageUsesItsCard();
    void damagedLabelSheetsAreHeldAndDrawn_data();
    void damagedLabelSheetsAreHeldAndDrawn();
};

// StartLabel counts skipped cells from zero, so 3 means the first card goes on label 4. The
// default sheet has 5 rows, so 2 columns give 10 cells: 3 skipped + 7 cards = 10 fills one sheet,
// while 3 + 8 = 11 needs two. Log pages round up: 61 rows of 30 give 3 pages. Zero columns or zero
// rows per page give no pages instead of a division by zero.
void TestPrintComposition::pageCount_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("startLabel");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("qsoCountOnPaper");
    QTest::addColumn<int>("pages");

    // Card pages ignore columns and log rows; there is one page per record.
    QTest::newRow("a card per page") << int(PageType::QslCard) << 5 << 0 << 2 << 30 << 5;
    QTest::newRow("7 labels from label 4 fill one sheet")
        << int(PageType::Labels) << 7 << 3 << 2 << 30 << 1;
    QTest::newRow("8 labels from label 4 need two")
        << int(PageType::Labels) << 8 << 3 << 2 << 30 << 2;
    QTest::newRow("no cards, no sheet") << int(PageType::Labels) << 0 << 0 << 2 << 30 << 0;
    // Skipped cells alone still produce a sheet even though no card is printed.
    QTest::newRow("no cards from label 5: one sheet of skipped cells")
        << int(PageType::Labels) << 0 << 4 << 2 << 30 << 1;
    QTest::newRow("61 log rows of 30") << int(PageType::Log) << 61 << 0 << 2 << 30 << 3;
    QTest::newRow("empty log") << int(PageType::Log) << 0 << 0 << 2 << 30 << 0;
    QTest::newRow("sheet without columns holds nothing")
        << int(PageType::Labels) << 5 << 0 << 0 << 30 << 0;
    QTest::newRow("log page without rows holds nothing")
        << int(PageType::Log) << 5 << 0 << 2 << 0 << 0;
}

// The counting inputs are set directly on a bare PrintDocument, so the count is checked without
// cards or rendering.
void TestPrintComposition::pageCount()
{
    QFETCH(int, type);
    QFETCH(int, records);
    QFETCH(int, startLabel);
    QFETCH(int, columns);
    QFETCH(int, qsoCountOnPaper);
    QFETCH(int, pages);
    PrintDocument doc;
    ResetPage(doc.page, PageType(type), PageDefaults{});
    doc.page.LabelColumns = columns;
    doc.page.QSOCountOnPaper = qsoCountOnPaper;
    doc.RecordCount = records;
    doc.StartLabel = startLabel;
    QCOMPARE(PrintPageCount(doc), pages);
}

// Cells fill down a column before moving right. With label 4 as the start, C1 and C2 take rows 3
// and 4 of column 0, and C3 to C7 take rows 0 to 4 of column 1. That fills all ten cells, so the
// eighth card opens sheet 2 at (0, 0).
void TestPrintComposition::labelCells_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QList<QPoint>>("cells"); // (column, row) of each call

    QTest::newRow("7 groups from label 4")
        << 7 << 0 << QStringList{"C1", "C2", "C3", "C4", "C5", "C6", "C7"}
        << QList<QPoint>{{0, 3}, {0, 4}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}};
    QTest::newRow("the eighth group starts the second sheet")
        << 8 << 1 << QStringList{"C8"} << QList<QPoint>{{0, 0}};
}

void TestPrintComposition::labelCells()
{
    QFETCH(int, groups);
    QFETCH(int, page);
    QFETCH(QStringList, calls);
    QFETCH(QList<QPoint>, cells);
    const FakeCards cards = numberedCards(groups);
    PrintDocument doc = document(PageType::Labels, cards);
    doc.page.figures = {textFigure(TFigureType::ftLabel, 50, 40, 0, 0, "[CALL]")};
    doc.StartLabel = 3;
    const CallCollector drawn = drawPage(doc, page);
    // drawnTexts must list the calls in drawing order, which is the order of cards in the source.
    QCOMPARE(drawn.drawnTexts(), calls);
    // Default sheet at 96 dpi: steps of 95 mm and 30 mm are 359 and 113 page pixels.
    const QPoint origin =
        drawn.baselineOf(calls.first()) - QPoint(359 * cells.first().x(), 113 * cells.first().y());
    // The origin is recovered from the first call's baseline minus its cell offset. Every other
    // call must then sit exactly at a whole number of steps from it, so a one-pixel drift in step
    // rounding fails the test.
    for (qsizetype i = 0; i < calls.size(); ++i)
        QCOMPARE(drawn.baselineOf(calls[i]),
                 origin + QPoint(359 * cells[i].x(), 113 * cells[i].y()));
}

// In the heading label, [PAGENUM]/[PAGES] gives the sheet number and the sheet total. In the
// repeated field, the same macros give the row on the page and the rows a page holds; even the
// single row on the last page reads 1/30.
void TestPrintComposition::logRows()
{
    const FakeCards cards = numberedCards(61);
    PrintDocument doc = document(PageType::Log, cards);
    doc.page.figures = {
        textFigure(TFigureType::ftLabel, 20, 20, 0, 0, "LOG [PAGENUM]/[PAGES]"),
        textFigure(TFigureType::ftField, 20, 100, 300, 110, "[CALL] [PAGENUM]/[PAGES]")};
    // The figures were set after document() built its render context, so the context is built
    // again from the page that now has them.
    doc.context = MakeRenderContext(doc.page, false, doc.context.macros, 96);

    const CallCollector first = drawPage(doc, 0);
    // 31 texts are one heading and 30 field rows.
    QCOMPARE(first.texts.size(), 31);
    QCOMPARE(first.texts[0].text, QStringLiteral("LOG 1/3"));
    QCOMPARE(first.texts[1].text, QStringLiteral("C1 1/30"));
    QCOMPARE(first.texts[2].text, QStringLiteral("C2 2/30"));
    // A field 10 page pixels high: rows start 8 apart.
    QCOMPARE(first.texts[2].baseline - first.texts[1].baseline, QPoint(0, 8));
    // Row 30 lies 29 row steps below row 1.
    QCOMPARE(first.texts[30].baseline - first.texts[1].baseline, QPoint(0, 8 * 29));

    const CallCollector last = drawPage(doc, 2);
    // The 61 rows split as 30 + 30 + 1, so the third page holds only C61.
    QCOMPARE(last.drawnTexts(), (QStringList{"LOG 3/3", "C61 1/30"}));
}

void TestPrintComposition::cardPageUsesItsCard()
{
    const FakeCards cards = numberedCards(3);
    PrintDocument doc = document(PageType::QslCard, cards);
    doc.page.figures = {textFigure(TFigureType::ftLabel, 20, 20, 0, 0, "[CALL] [PAGENUM]/[PAGES]")};
    // Page index 1 draws the second card, C2; [PAGES] is the card count, 3.
    QCOMPARE(drawPage(doc, 1).drawnTexts(), QStringList{"C2 2/3"});
}

using PageEdit = std::function<void(PageDocument&)>;
// The metatype declaration lets std::function edits serve as QTest data columns.
Q_DECLARE_METATYPE(PageEdit)

void TestPrintComposition::damagedLabelSheetsAreHeldAndDrawn_data()
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addColumn<PageEdit>("damage");
    QTest::addColumn<PageEdit>("held"); // sets what reading the damaged file must give
    // Each row pairs a damaging edit with the value that loading must produce. Infinity and 1e300
    // are capped at 1000, NaN becomes 0, negative counts become 1, a million cells become 100, a
    // 10000 mm page becomes 1000, and a margin of −1e308 becomes 0.
    QTest::newRow("infinite label margin")
        << PageEdit([=](PageDocument& p) { p.LabelLeftMarginMM = inf; })
        << PageEdit([](PageDocument& p) { p.LabelLeftMarginMM = 1000; });
    QTest::newRow("huge label size and step")
        << PageEdit([](PageDocument& p) { p.LabelWidthMM = p.LabelHorzStepMM = 1e300; })
        << PageEdit([](PageDocument& p) { p.LabelWidthMM = p.LabelHorzStepMM = 1000; });
    QTest::newRow("step that is not a number")
        << PageEdit([=](PageDocument& p) { p.LabelVertStepMM = nan; })
        << PageEdit([](PageDocument& p) { p.LabelVertStepMM = 0; });
    QTest::newRow("negative columns and rows") << PageEdit([](PageDocument& p) {
        p.LabelColumns = -3;
        // The minimum qint32 is included because its negation does not fit in qint32.
        p.LabelRows = std::numeric_limits<qint32>::min();
    }) << PageEdit([](PageDocument& p) { p.LabelColumns = p.LabelRows = 1; });
    QTest::newRow("a million cells")
        << PageEdit([](PageDocument& p) { p.LabelColumns = p.LabelRows = 1000000; })
        << PageEdit([](PageDocument& p) { p.LabelColumns = p.LabelRows = 100; });
    QTest::newRow("page of ten metres a side")
        << PageEdit([](PageDocument& p) { p.PageWidthMM = p.PageHeightMM = 10000; })
        << PageEdit([](PageDocument& p) { p.PageWidthMM = p.PageHeightMM = 1000; });
    QTest::newRow("page margin far below zero")
        << PageEdit([](PageDocument& p) { p.MarginLeftMM = -1e308; })
        << PageEdit([](PageDocument& p) { p.MarginLeftMM = 0; });
}

// Label sheet values that no dialog can make, read from a file, are held to the dialogs'
// ranges before any pixel arithmetic: the sheet draws its first card (under UBSan without a
// report) instead of a blank page.
void TestPrintComposition::damagedLabelSheetsAreHeldAndDrawn()
{
    QFETCH(PageEdit, damage);
    QFETCH(PageEdit, held);
    PageDocument page;
    ResetPage(page, PageType::Labels, PageDefaults{});
    page.figures = {textFigure(TFigureType::ftLabel, 10, 10, 0, 0, "[CALL]")};
    // The copy is taken before damage, so it differs from the read page only in the field that
    // held puts back.
    PageDocument expected = page;
    damage(page);
    held(expected);
    // The page goes through an in-memory save and load at 96 dpi, which is where the values are
    // held.
    QBuffer file;
    file.open(QIODevice::ReadWrite);
    QVERIFY(SaveToStream(file, page, 96));
    file.seek(0);
    PageDocument read;
    QVERIFY(LoadFromStream(file, read, 96, PageDefaults{}));
    // Exact equality requires each damaged value to land on exactly the held value, not merely
    // somewhere inside the range.
    QVERIFY(read == expected);

    const FakeCards cards = numberedCards(3);
    // The macros are taken from a temporary labels document; they still point at cards, which
    // lives until the end of the test.
    const PrintDocument doc =
        MakePrintDocument(read, false, document(PageType::Labels, cards).context.macros, 96);
    QVERIFY(PrintPageCount(doc) >= 1);
    QVERIFY(drawPage(doc, 0).drawnTexts().contains("C1"));
}

QTEST_MAIN(TestPrintComposition)
#include "tst_printcomposition.moc"
