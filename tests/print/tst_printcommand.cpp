// The print commands of the command-line tool, end to end on the shipped examples.
#include "support/TestPaths.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using vq::test::runtimePath;

namespace {

struct Run
{
    int exitCode = -1;
    QString errors;
};

class TestPrintCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void printsEachPageType_data();
    void printsEachPageType();
    void pdfHoldsTheCards();
    void refusals_data();
    void refusals();
    void templatePrintOfUnfilledFiguresIsOneImage();
    void damagedLogKeepsTheOldOutput();

private:
    Run run(const QStringList& args);
    QString pdfText(const QString& file, int page = 0);

    QTemporaryDir mDir;
};

Run TestPrintCommand::run(const QStringList& args)
{
    QProcess process;
    process.setProgram(runtimePath(QStringLiteral("velloquart-cli")));
    process.setArguments(QStringList{"--settings", mDir.filePath("settings.ini")} + args);
    process.start();
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

QString TestPrintCommand::pdfText(const QString& file, int page)
{
    QStringList args;
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    QProcess process;
    process.start(QStringLiteral("pdftotext"), args << file << "-");
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

void TestPrintCommand::initTestCase()
{
    QVERIFY(mDir.isValid());
}

void TestPrintCommand::printsEachPageType_data()
{
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("images");
    QTest::newRow("QSL cards named by call") << "QslCard140x90.vqt" << QStringList{"--pages", "1-3"}
                                             << QStringList{"9A2QXN.jpg", "DL9QXA.jpg", "DL9QXA_2.jpg"};
    QTest::newRow("label sheet from label 2") << "AddressLabels3x8.vqt"
                                              << QStringList{"--start-label", "2"}
                                              << QStringList{"Page1.jpg"};
    QTest::newRow("log pages") << "LogPage.vqt" << QStringList{}
                               << QStringList{"Page1.jpg", "Page2.jpg"};
}

void TestPrintCommand::printsEachPageType()
{
    QFETCH(QString, templateName);
    QFETCH(QStringList, options);
    QFETCH(QStringList, images);
    const QString folder = mDir.filePath(templateName);
    const Run result = run(QStringList{"print", runtimePath("Labels/" + templateName),
                                       runtimePath("examples/example-log.adi"), "--jpeg", folder}
                           + options);
    QVERIFY2(result.exitCode == 0, qPrintable(result.errors));
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), images);
}

void TestPrintCommand::pdfHoldsTheCards()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils are not installed");
    const QString pdf = mDir.filePath("cards.pdf");
    const Run result = run({"print", runtimePath("Labels/QslCard140x90.vqt"),
                            runtimePath("examples/example-log.adi"), "--pdf", pdf, "--pages", "2-3"});
    QVERIFY2(result.exitCode == 0, qPrintable(result.errors));
    // The station with four QSOs: three on its first card, the fourth on the next.
    const QString second = pdfText(pdf, 1);
    QVERIFY2(second.contains("DL9QXA") && second.contains("01 Mar 2025")
                 && second.contains("03 Mar 2025") && second.contains("05 Mar 2025")
                 && second.contains("Card 2 of 17"),
             qPrintable(second));
    const QString third = pdfText(pdf, 2);
    QVERIFY2(third.contains("DL9QXA") && third.contains("07 Mar 2025")
                 && third.contains("Card 3 of 17"),
             qPrintable(third));
}

void TestPrintCommand::refusals_data()
{
    const QString card = runtimePath("Labels/QslCard140x90.vqt");
    const QString log = runtimePath("examples/example-log.adi");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("no output") << QStringList{"print", card, log} << 2 << "one of --pdf";
    QTest::newRow("two outputs") << QStringList{"print", card, log, "--pdf", "a.pdf", "--jpeg", "b"}
                                 << 2 << "one of --pdf";
    QTest::newRow("backwards page range") << QStringList{"print", card, log, "--pdf", "a.pdf", "--pages", "3-2"}
                                          << 2 << "--pages";
    QTest::newRow("pages past the end") << QStringList{"print", card, log, "--pdf", "a.pdf", "--pages", "1-99"}
                                        << 1 << "17 pages";
    QTest::newRow("start label on a card") << QStringList{"print", card, log, "--pdf", "a.pdf", "--start-label", "2"}
                                           << 2 << "label sheets only";
    QTest::newRow("missing template") << QStringList{"print", "missing.vqt", log, "--pdf", "a.pdf"}
                                      << 1 << "missing.vqt";
    QTest::newRow("unknown printer") << QStringList{"print", card, log, "--printer", "no-such-queue"}
                                     << 1 << "There is no printer named \"no-such-queue\"";
}

void TestPrintCommand::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const Run result = run(args);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.errors.contains(message), qPrintable(result.errors));
    QVERIFY(!QFile::exists("a.pdf"));
}

// The card's frame is not filled, so the template prints through a bitmap of the page.
void TestPrintCommand::templatePrintOfUnfilledFiguresIsOneImage()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        QSKIP("poppler-utils are not installed");
    const QString pdf = mDir.filePath("template.pdf");
    const Run result = run({"print-template", runtimePath("Labels/QslCard140x90.vqt"), "--pdf", pdf});
    QVERIFY2(result.exitCode == 0, qPrintable(result.errors));
    QVERIFY(pdfText(pdf).trimmed().isEmpty());
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {"-list", pdf});
    images.waitForFinished(30000);
    const QStringList lines = QString::fromUtf8(images.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3); // two header lines and the page's image
    QVERIFY2(lines[2].contains(QRegularExpression("\\s529\\s+340\\s")), qPrintable(lines[2]));
}

// A length that swallows the records after it fails the job, and the PDF of an earlier run
// stays as it was.
void TestPrintCommand::damagedLogKeepsTheOldOutput()
{
    const QString log = mDir.filePath("damaged.adi");
    QFile logFile(log);
    QVERIFY(logFile.open(QIODevice::WriteOnly));
    logFile.write("<CALL:6>DL1ABC<QSO_DATE:8>20111109<TIME_ON:4>1015<EOR>\n"
                  "<CALL:600000>DL2ABC<QSO_DATE:8>20111109<TIME_ON:4>1016<EOR>\n"
                  "<CALL:6>DL3ABC<QSO_DATE:8>20111109<TIME_ON:4>1017<EOR>\n");
    logFile.close();
    const QString pdf = mDir.filePath("earlier.pdf");
    QFile old(pdf);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("earlier run");
    old.close();
    const Run result = run({"print", runtimePath("Labels/QslCard140x90.vqt"), log, "--pdf", pdf});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.errors.contains("<CALL:600000>DL2ABC<QSO_DATE:8>20111109<TIME_ON:4>1016"),
             qPrintable(result.errors));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("earlier run"));
}

} // namespace

QTEST_GUILESS_MAIN(TestPrintCommand)
#include "tst_printcommand.moc"
