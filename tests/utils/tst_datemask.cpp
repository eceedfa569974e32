// Dates through masks, and the version text built from the build date.
#include "utils/DateMask.h"
#include "utils/Version.h"

#include <QRegularExpression>
#include <QTest>

using namespace vq;

class TestDateMask : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatDateMask_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("text");
        const QDateTime march5(QDate(2014, 3, 5), QTime(13, 45));
        // The mask is upper-cased before tokens are matched. So lower-case letters still work, and
        // any literal text comes out in upper case.
        QTest::newRow("lower-case mask is upper-cased") << "dd-mmm-yyyy" << march5 << "05-Mar-2014";
        QTest::newRow("iso date") << "YYYY-MM-DD" << march5 << "2014-03-05";
        QTest::newRow("two-digit year") << "DD.MM.YY" << march5 << "05.03.14";
        // A single D is no token and stays literal; only DD prints the day.
        QTest::newRow("full month name") << "D MMMM YYYY" << march5 << "D March 2014";
        // The full name of June is expected as "Juny", while its short name stays "Jun".
        QTest::newRow("June is written Juny")
            << "MMMM" << QDateTime(QDate(2020, 6, 1), QTime()) << "Juny";
        QTest::newRow("short June") << "MMM" << QDateTime(QDate(2020, 6, 1), QTime()) << "Jun";
        QTest::newRow("December") << "MMMM/MMM/MM" << QDateTime(QDate(1999, 12, 31), QTime())
                                  << "December/Dec/12";
        QTest::newRow("other text upper-cased") << "date: yyyy" << march5 << "DATE: 2014";
        // The longest token matches first and the rest stays literal: YYYYY is YYYY plus "Y", and
        // MMMMM is MMMM plus "M".
        QTest::newRow("five Y: year then Y") << "YYYYY" << march5 << "2014Y";
        QTest::newRow("three M: short month") << "MMM" << march5 << "Mar";
        QTest::newRow("five M: full month then M") << "MMMMM" << march5 << "MarchM";
        QTest::newRow("empty mask") << "" << march5 << "";
        QTest::newRow("first day that counts")
            << "YYYY-MM-DD" << QDateTime(QDate(1900, 1, 1), QTime()) << "1900-01-01";
        // The rows mark where printing starts. 1899-12-30 and 1899-12-31 at midnight both print
        // nothing, one second later prints, and 1900-01-01 prints normally.
        QTest::newRow("1899-12-31 00:00 is no date")
            << "YYYY-MM-DD" << QDateTime(QDate(1899, 12, 31), QTime(0, 0)) << "";
        QTest::newRow("1899-12-31 after midnight counts")
            << "YYYY-MM-DD" << QDateTime(QDate(1899, 12, 31), QTime(0, 0, 1)) << "1899-12-31";
        QTest::newRow("date value 0") << "YYYY" << QDateTime(QDate(1899, 12, 30), QTime()) << "";
        QTest::newRow("invalid date") << "YYYY" << QDateTime() << "";
        // YY is not the year modulo 100 here: for 12345 the expected text is "34", while YYYY
        // prints all five digits.
        QTest::newRow("five-digit year")
            << "YY|YYYY" << QDateTime(QDate(12345, 1, 2), QTime()) << "34|12345";
    }
    void formatDateMask()
    {
        QFETCH(QString, mask);
        QFETCH(QDateTime, date);
        QFETCH(QString, text);
        QCOMPARE(FormatDateMask(mask, date), text);
    }

    void plainDate()
    {
        QCOMPARE(FormatDateMask(QStringLiteral("DD-MMM-YYYY"), QDate(2014, 3, 5)),
                 QStringLiteral("05-Mar-2014"));
        // A plain date is taken as midnight, so 1899-12-31 prints nothing, as in the date-time
        // row.
        QCOMPARE(FormatDateMask(QStringLiteral("DD"), QDate(1899, 12, 31)), QString());
    }

    void versionText()
    {
        const ProgramVersion version = programVersion();
        // The expected text is built from the same parts and the same DD-MMM-YYYY mask as the
        // program's own version text.
        const QString expected =
            QStringLiteral("%1.%2 build %3 (%4)")
                .arg(version.major)
                .arg(version.minor)
                .arg(version.build)
                .arg(FormatDateMask(QStringLiteral("DD-MMM-YYYY"), GetProgramBuildDate()));
        QCOMPARE(ProgramVersionText(), expected);
        // The day has two digits, the month is a capitalised three-letter name and the year has
        // four digits.
        QVERIFY(QRegularExpression(
                    QStringLiteral(R"(^\d+\.\d+ build \d+ \(\d\d-[A-Z][a-z]{2}-\d{4}\)$)"))
                    .match(ProgramVersionText())
                    .hasMatch());
        // The build date text is the ISO date of the same build time.
        QCOMPARE(programBuildDateText(), GetProgramBuildDate().date().toString(Qt::ISODate));
        // Built before the test ran, and not in the distant past.
        QVERIFY(GetProgramBuildDate() <= QDateTime::currentDateTimeUtc());
        QVERIFY(GetProgramBuildDate().date().year() >= 2024);
    }

    void versionTextOfNumbers_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("build");
        QTest::addColumn<QString>("expected");
        // Zero version numbers are still printed, as "0.0 build 0".
        QTest::newRow("no version numbers") << 0 << 0 << 0 << "0.0 build 0 (05-Mar-2014)";
        QTest::newRow("version 2.3 build 45") << 2 << 3 << 45 << "2.3 build 45 (05-Mar-2014)";
    }
    void versionTextOfNumbers()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, build);
        QFETCH(QString, expected);
        // The build time is fixed; the expected day stays 05-Mar-2014 even at 23:59 UTC.
        const QDateTime built(QDate(2014, 3, 5), QTime(23, 59), Qt::UTC);
        QCOMPARE(formatVersionText({major, minor, build}, built), expected);
    }
};

// Dates and text only, so no widget application is needed.
QTEST_GUILESS_MAIN(TestDateMask)
#include "tst_datemask.moc"
