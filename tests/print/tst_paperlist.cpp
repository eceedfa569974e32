// The page setup's paper choices, paper lookup, stored form names and minimal margins.
#include "print/PaperList.h"

#include <QLocale>
#include <QTest>

using namespace vq;

namespace {

const QString kLongName =
    QStringLiteral("Driver form with a very long name: sixty characters, exactly");

QList<TPaperNameSizeInfo> papers()
{
    return {{QStringLiteral("A4"), 2100, 2970},
            {QStringLiteral("Letter"), 2159, 2794},
            {kLongName, 1000, 1480},
            {QStringLiteral("A4"), 2100, 2971}};
}

} // namespace

class TestPaperList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(kLongName.size(), 60);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void choiceTexts()
    {
        QCOMPARE(PaperChoices(papers()),
                 QStringList({"A4, 210 x 297 mm", "Letter, 215.9 x 279.4 mm",
                              kLongName + ", 100 x 148 mm", "A4, 210 x 297.1 mm", "Other format"}));
        QCOMPARE(PaperChoices({}), QStringList({"Other format"}));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(PaperChoiceText({QStringLiteral("Poster"), 12159, 100}),
                 QStringLiteral("Poster, 1215,9 x 10 mm"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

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
        QCOMPARE(PaperSizeMM(papers()[1], true), QSizeF(279.4, 215.9));
    }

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

QTEST_GUILESS_MAIN(TestPaperList)
#include "tst_paperlist.moc"
