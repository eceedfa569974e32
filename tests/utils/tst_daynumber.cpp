// Day numbers to calendar dates, checked against QDate.
#include "utils/DayNumber.h"

#include <QDate>
#include <QTest>

using namespace vq;

// civilFromDayNumber counts days from 1899-12-30 as day 0, with negative numbers before it. Each
// row sets the number beside the QDate it must give.
class TestDayNumber : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void knownDays_data()
    {
        QTest::addColumn<qint64>("dayNumber");
        QTest::addColumn<QDate>("date");
        QTest::newRow("day 0") << qint64(0) << QDate(1899, 12, 30);
        // Day 61 traced: 1899-12-30 + 2 days reaches 1900-01-01, 31 more reach Feb 1 (day 33), and
        // 28 more reach Mar 1. 1900 has no Feb 29, so day 61 is March 1.
        QTest::newRow("1900 is no leap year") << qint64(61) << QDate(1900, 3, 1);
        QTest::newRow("2000 is a leap year") << qint64(36585) << QDate(2000, 2, 29);
        QTest::newRow("before day 0") << qint64(-1) << QDate(1899, 12, 29);
        QTest::newRow("first day of year 1") << qint64(-693593) << QDate(1, 1, 1);
        QTest::newRow("last day of year 9999") << qint64(2958465) << QDate(9999, 12, 31);
    }

    void knownDays()
    {
        QFETCH(qint64, dayNumber);
        QFETCH(QDate, date);
        const CivilDate civil = civilFromDayNumber(dayNumber);
        // The three fields are built into a QDate, so an impossible triple gives an invalid QDate
        // and fails the compare.
        QCOMPARE(QDate(civil.year, civil.month, civil.day), date);
    }

    // Every day a QSO date can name (years 1 to 9999).
    void everyDayAsQDate()
    {
        const QDate dayZero(1899, 12, 30);
        // The bounds come from QDate itself: -693593 to 2958465, the same ends as the rows above.
        // That is about 3.65 million days.
        for (qint64 n = dayZero.daysTo(QDate(1, 1, 1)); n <= dayZero.daysTo(QDate(9999, 12, 31));
             ++n) {
            const QDate expected = dayZero.addDays(n);
            const CivilDate civil = civilFromDayNumber(n);
            // Fields are compared by hand so that passing days stay silent. QFAIL stops at the
            // first wrong day and names it in ISO form.
            if (civil.year != expected.year() || civil.month != expected.month() ||
                civil.day != expected.day())
                QFAIL(qPrintable(QStringLiteral("day %1: %2-%3-%4, expected %5")
                                     .arg(n)
                                     .arg(civil.year)
                                     .arg(civil.month)
                                     .arg(civil.day)
                                     .arg(expected.toString(Qt::ISODate))));
        }
    }
};

QTEST_GUILESS_MAIN(TestDayNumber)
#include "tst_daynumber.moc"
