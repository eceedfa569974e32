// The page setup's paper choices, paper lookup, stored form names and minimal margins, and the
// template's own paper asked of a printer.
#include "model/PageDocument.h"
#include "print/PaperList.h"
#include "print/TemplatePaper.h"

#include <QLocale>
#include <QTest>

using namespace vq;

// Lets PageDocument be a QTest data column in templatePaper_data.
Q_DECLARE_METATYPE(vq::PageDocument)

namespace {

const QString kLongName =
    QStringLiteral("Driver form with a very long name: sixty characters, exactly");

// Four papers in tenths of a millimetre. The last is a second "A4" 0.1 mm taller, so a lookup by
// name must return the first match, index 0.
QList<TPaperNameSizeInfo> papers()
{
    return {{QStringLiteral("A4"), 2100, 2970},
            {QStringLiteral("Letter"), 2159, 2794},
            {kLongName, 1000, 1480},
            {QStringLiteral("A4"), 2100, 2971}};
}

// A bare page with only its form name and size set; no ResetPage defaults.
PageDocument pageOf(const QString& formName, double widthMM, double heightMM)
{
    PageDocument page;
    page.PageFormName = formName;
    page.PageWidthMM = widthMM;
    page.PageHeightMM = heightMM;
    return page;
}

// A standard sheet with zero margins, in the given orientation, to hold against a template.
QPageLayout sheet(QPageSize::PageSizeId id, QPageLayout::Orientation orientation)
{
    return QPageLayout(QPageSize(id), orientation, QMarginsF());
}

} // namespace

class TestPaperList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Asserts the 60-character length, so the rows using the name cut to 50 really differ from
        // the listed name.
        QCOMPARE(kLongName.size(), 60);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void choiceTexts()
    {
        // Tenths become millimetres without trailing zeros: 2159 gives 215.9 and 2100 gives 210.
        // "Other format" always comes last, even after an empty list.
        QCOMPARE(PaperChoices(papers()),
                 QStringList({"A4, 210 x 297 mm", "Letter, 215.9 x 279.4 mm",
                              kLongName + ", 100 x 148 mm", "A4, 210 x 297.1 mm", "Other format"}));
        QCOMPARE(PaperChoices({}), QStringList({"Other format"}));
        // The German locale uses a decimal comma: 12159 gives "1215,9". The US locale is set back
        // afterwards for the later tests.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(PaperChoiceText({QStringLiteral("Poster"), 12159, 100}),
                 QStringLiteral("Poster, 1215,9 x 10 mm"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // FindPaperIndex returns -1 for any name it does not match exactly, letter case included.
    // InitialPaperIndex then falls back to 4, the "Other format" slot after the four papers.
    void findPaperIndex_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("initial");
        QTest::newRow("first of two equal names") << "A4" << 0 << 0;
        QTest::newRow("second paper") << "Letter" << 1 << 1;
        QTest::newRow("full 60-character name") << kLongName << 2 << 2;
        // Stored cut to 50 characters, the name is not found again: the page opens on "Other
        // format" with its own size.
        QTest::newRow("60-character name as stored") << kLongName.left(50) << -1 << 4;
        QTest::newRow("letter case differs") << "a4" << -1 << 4;
        QTest::newRow("paper the printer lacks") << "A6" << -1 << 4;
        QTest::newRow("other format") << "Other format" << 4 << 4;
    }

    void findPaperIndex()
    {
        QFETCH(QString, name);
        QTEST(FindPaperIndex(papers(), name), "index");
        QTEST(InitialPaperIndex(papers(), name), "initial");
    }

    // An index inside the list gives that paper's name cut to 50 characters. The index just past
    // the end, or index 0 of an empty list, gives kOtherFormat.
    void storedFormName()
    {
        QCOMPARE(PageFormNameFor(papers(), 1), QStringLiteral("Letter"));
        QCOMPARE(PageFormNameFor(papers(), 2), kLongName.left(50));
        QCOMPARE(PageFormNameFor(papers(), 4), kOtherFormat);
        QCOMPARE(PageFormNameFor({}, 0), kOtherFormat);
    }

    void orientation()
    {
        QCOMPARE(PaperSizeMM(papers()[1], false), QSizeF(215.9, 279.4));
        // Landscape swaps the size: 215.9 x 279.4 becomes 279.4 x 215.9.
        QCOMPARE(PaperSizeMM(papers()[1], true), QSizeF(279.4, 215.9));
    }

    // The template's paper as the printer is asked for it: a standard paper by its name, any
    // other size as a custom paper, turned as the page lies.
    void templatePaper_data()
    {
        QTest::addColumn<PageDocument>("page");
        QTest::addColumn<int>("pageSizeId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("orientation");
        QTest::newRow("A4 upright")
            << pageOf("A4", 210, 297) << int(QPageSize::A4) << "A4" << int(QPageLayout::Portrait);
        // The page's own proportions decide orientation: 297 x 210 is A4 lying, and 140 x 90 is a
        // landscape card.
        QTest::newRow("A4 lying") << pageOf("A4", 297, 210) << int(QPageSize::A4) << "A4"
                                  << int(QPageLayout::Landscape);
        // A typed size that equals Letter is recognised as Letter, under Qt's name for it.
        QTest::newRow("standard size typed as other format")
            << pageOf(kOtherFormat, 215.9, 279.4) << int(QPageSize::Letter) << "Letter / ANSI A"
            << int(QPageLayout::Portrait);
        QTest::newRow("card of a driver form")
            << pageOf("QSL card", 140, 90) << int(QPageSize::Custom) << "QSL card"
            << int(QPageLayout::Landscape);
        // Without a form name, a custom size takes Qt's generated name, which gives the upright 90
        // x 140 mm even though the layout lies landscape.
        QTest::newRow("card typed as other format")
            << pageOf(kOtherFormat, 140, 90) << int(QPageSize::Custom) << "Custom (90mm x 140mm)"
            << int(QPageLayout::Landscape);
    }
    void templatePaper()
    {
        QFETCH(PageDocument, page);
        const QPageLayout layout = TemplatePageLayout(page);
        QTEST(int(layout.pageSize().id()), "pageSizeId");
        QTEST(layout.pageSize().name(), "name");
        QTEST(int(layout.orientation()), "orientation");
        // fullRect is already turned to the orientation, so it is compared directly with the
        // page's width and height, within 0.1 mm.
        const QSizeF sheet = layout.fullRect(QPageLayout::Millimeter).size();
        QVERIFY2(qAbs(sheet.width() - page.PageWidthMM) < 0.1 &&
                     qAbs(sheet.height() - page.PageHeightMM) < 0.1,
                 qPrintable(QStringLiteral("%1 x %2").arg(sheet.width()).arg(sheet.height())));
        QVERIFY(HoldsTemplatePaper(layout, page));
    }

    void otherPaperIsTold()
    {
        const PageDocument card = pageOf(kOtherFormat, 140, 90);
        const PageDocument a4 = pageOf("A4", 210, 297);
        // A different size is rejected, and so is the right paper in the wrong orientation.
        QVERIFY(!HoldsTemplatePaper(sheet(QPageSize::A4, QPageLayout::Portrait), card));
        QVERIFY(!HoldsTemplatePaper(sheet(QPageSize::A4, QPageLayout::Landscape), a4));
        QVERIFY(!HoldsTemplatePaper(sheet(QPageSize::Letter, QPageLayout::Portrait), a4));
        QVERIFY(HoldsTemplatePaper(sheet(QPageSize::A4, QPageLayout::Portrait), a4));
        QCOMPARE(PaperDiffersText(sheet(QPageSize::A4, QPageLayout::Portrait), card),
                 "Paper A4, 210 x 297 mm is not the template's 140 x 90 mm: the page is stretched "
                 "over the sheet.");
        // The message names the sheet as it lies, Letter landscape at 279.4 x 215.9 mm, against
        // the template's size.
        QCOMPARE(PaperDiffersText(sheet(QPageSize::Letter, QPageLayout::Landscape), a4),
                 "Paper Letter / ANSI A, 279.4 x 215.9 mm is not the template's 210 x 297 mm: the "
                 "page is stretched over the sheet.");
    }

    // Margin = offset / dpi x 25.4 mm, shown with one decimal: 100 / 600 gives 4.23, shown as
    // "4.2", and 75 / 300 gives 6.35, shown as "6.4". A dpi of 0 yields "0.0".
    void minimalMargins_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("text");
        QTest::newRow("100 dots at 600 dpi") << 100 << 600 << "4.2";
        QTest::newRow("no border") << 0 << 600 << "0.0";
        QTest::newRow("a quarter inch at 300 dpi") << 75 << 300 << "6.4";
        QTest::newRow("unknown resolution") << 100 << 0 << "0.0";
    }

    void minimalMargins()
    {
        QFETCH(int, offset);
        QFETCH(int, dpi);
        QTEST(MinimalMarginText(MinimalMarginMM(offset, dpi)), "text");
    }
};

// Nothing here shows a widget, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestPaperList)
#include "tst_paperlist.moc"
