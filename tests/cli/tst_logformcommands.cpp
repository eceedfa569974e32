// velloquart-cli adif export and print-calibration, run as a program.
#include "CliRun.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vq::test;

namespace {

// A header after leading text, then two records of one call: the first with a multi-byte UTF-8
// NAME, a COMMENT holding a CR LF and an application field with a type letter; the second with a
// lower-case call, a six-digit time and no mode.
const char kLog[] = "Export\n<PROGRAMID:4>TEST<EOH>\n"
                    "<CALL:5>DL1AB<QSO_DATE:8>20150329<TIME_ON:4>1015<MODE:2>CW"
                    "<NAME:5>J\xc3\xb6rg<COMMENT:4>a\r\nb<APP_X_Y:1:N>7<EOR>\n"
                    "<CALL:5>dl1ab<QSO_DATE:8>20150330<TIME_ON:6>101530<EOR>\n";

} // namespace

class TestLogFormCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(mDir.isValid());
        QVERIFY(writeFile(path("log.adi"), kLog));
        // An empty settings file, passed by every run through --settings.
        QVERIFY(writeFile(path("settings.ini"), {}));
    }

    // A log exported to ADX and back gives the cards of the original.
    void exportRoundTrips()
    {
        // The cards of the original log are the reference; the DL1AB check shows the run produced
        // cards at all.
        const QByteArray cards = run({"cards", path("log.adi")}).output;
        QVERIFY(cards.contains("DL1AB"));
        QCOMPARE(run({"adif", "export", path("log.adi"), "--output", path("log.adx")}).exitCode, 0);
        QCOMPARE(run({"cards", path("log.adx")}).output, cards);
        // --output comes before the log here: the options and the log are accepted in either
        // order.
        QCOMPARE(run({"adif", "export", "--output", path("back.adi"), path("log.adx")}).exitCode,
                 0);
        QCOMPARE(run({"cards", path("back.adi")}).output, cards);
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // In these rows wrong use of the command line ends with 2 and failed work with 1.
        QTest::newRow("no output") << QStringList{"adif", "export", "LOG"} << 2
                                   << "adif export takes one log and --output FILE";
        QTest::newRow("damaged log")
            << QStringList{"adif", "export", "damaged.adi", "--output", "out.adx"} << 1
            << "record 1: the length of NAME does not fit its value";
        // Writing over the input is refused as wrong use, and the message names the file.
        QTest::newRow("output over the input")
            << QStringList{"adif", "export", "log.adi", "--output", "log.adi"} << 2 << "log.adi";
        QTest::newRow("calibration without an output")
            << QStringList{"print-calibration"} << 2
            << "print-calibration takes an optional TEMPLATE and one of --pdf FILE, --printer NAME";
    }
    void failures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // NAME declares 40 characters, but only 27 follow it up to the end of the file, so record
        // 1 is damaged.
        QVERIFY(
            writeFile(path("damaged.adi"), "<CALL:5>DL1AB<NAME:40>Hans<EOR><CALL:5>DL2AB<EOR>"));
        // Names with a dot are files in the temporary folder; LOG and the command words stay as
        // given.
        for (QString& argument : arguments)
            if (argument.contains('.'))
                argument = path(argument);
        const Run result = run(arguments);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.errors.contains(message), qPrintable(result.errors));
        // No row may leave an output file behind, not even a partial one.
        QVERIFY(!QFile::exists(path("out.adx")));
    }

    // The calibration page goes to a PDF; a value out of range is held with a message.
    void calibrationPageToPdf()
    {
        // 25 is above the range OffsetX accepts; the tool holds it to 20, says so on standard
        // error and still succeeds.
        const Run result = run({"--set", "Calibration PDF/OffsetX=25", "print-calibration", "--pdf",
                                path("calibration.pdf")});
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.errors.contains("OffsetX: 25 is held to 20"), qPrintable(result.errors));
        QFile pdf(path("calibration.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // Every PDF file starts with these five bytes.
        QVERIFY(pdf.read(5) == "%PDF-");
    }

private:
    QString path(const QString& name) const { return mDir.filePath(name); }
    Run run(const QStringList& arguments) const
    {
        // Each run reads the empty settings file rather than any other settings.
        return runCli(QStringList{"--settings", path("settings.ini")} + arguments);
    }

    QTemporaryDir mDir;
};

QTEST_GUILESS_MAIN(TestLogFormCommands)
#include "tst_logformcommands.moc"
