// The print commands of the command-line tool, end to end on the shipped examples.
#include "support/TestPaths.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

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
    void logWithoutQsosFails_data();
    void logWithoutQsosFails();
    void fileSizeLimitKeepsTheOldOutput_data();
    void fileSizeLimitKeepsTheOldOutput();
    void outputThatIsAnInputIsRefused_data();
    void outputThatIsAnInputIsRefused();

private:
    // Runs the tool without XDG_RUNTIME_DIR (as a user without a session); `fileSizeLimit`
    // bytes, when given, is the most a file of the tool may grow to.
    Run run(const QStringList& args, rlim_t fileSizeLimit = RLIM_INFINITY);
    void writeFile(const QString& name, const QByteArray& content);
    QString pdfText(const QString& file, int page = 0);

    QTemporaryDir mDir;
};

Run TestPrintCommand::run(const QStringList& args, rlim_t fileSizeLimit)
{
    QProcess process;
    process.setProgram(runtimePath(QStringLiteral("velloquart-cli")));
    process.setArguments(QStringList{"--settings", mDir.filePath("settings.ini")} + args);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([fileSizeLimit] {
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    process.start();
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

void TestPrintCommand::writeFile(const QString& name, const QByteArray& content)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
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
    QTest::newRow("QSL cards named by call")
        << "QslCard140x90.vqt" << QStringList{"--pages", "1-3"}
        << QStringList{"9A2QXN.jpg", "DL9QXA.jpg", "DL9QXA_2.jpg"};
    QTest::newRow("label sheet from label 2")
        << "AddressLabels3x8.vqt" << QStringList{"--start-label", "2"} << QStringList{"Page1.jpg"};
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
                                       runtimePath("examples/example-log.adi"), "--jpeg", folder} +
                           options);
    QVERIFY2(result.exitCode == 0, qPrintable(result.errors));
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), images);
}

void TestPrintCommand::pdfHoldsTheCards()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils are not installed");
    const QString pdf = mDir.filePath("cards.pdf");
    const Run result =
        run({"print", runtimePath("Labels/QslCard140x90.vqt"),
             runtimePath("examples/example-log.adi"), "--pdf", pdf, "--pages", "2-3"});
    QVERIFY2(result.exitCode == 0, qPrintable(result.errors));
    // The station with four QSOs: three on its first card, the fourth on the next.
    const QString second = pdfText(pdf, 1);
    QVERIFY2(second.contains("DL9QXA") && second.contains("01 Mar 2025") &&
                 second.contains("03 Mar 2025") && second.contains("05 Mar 2025") &&
                 second.contains("Card 2 of 17"),
             qPrintable(second));
    const QString third = pdfText(pdf, 2);
    QVERIFY2(third.contains("DL9QXA") && third.contains("07 Mar 2025") &&
                 third.contains("Card 3 of 17"),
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
    QTest::newRow("backwards page range")
        << QStringList{"print", card, log, "--pdf", "a.pdf", "--pages", "3-2"} << 2 << "--pages";
    QTest::newRow("pages past the end")
        << QStringList{"print", card, log, "--pdf", "a.pdf", "--pages", "1-99"} << 1 << "17 pages";
    QTest::newRow("start label on a card")
        << QStringList{"print", card, log, "--pdf", "a.pdf", "--start-label", "2"} << 2
        << "label sheets only";
    QTest::newRow("missing template")
        << QStringList{"print", "missing.vqt", log, "--pdf", "a.pdf"} << 1 << "missing.vqt";
    QTest::newRow("country data that cannot be read")
        << QStringList{"--country-data", "/no-such-folder", "print", card, log, "--pdf", "a.pdf"}
        << 1
        << "velloquart-cli: Error not load country data file!; /no-such-folder/cty.dat: No such "
           "file or directory\n";
    QTest::newRow("unknown printer")
        << QStringList{"print", card, log, "--printer", "no-such-queue"} << 1
        << "There is no printer named \"no-such-queue\"";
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
    const Run result =
        run({"print-template", runtimePath("Labels/QslCard140x90.vqt"), "--pdf", pdf});
    QVERIFY2(result.exitCode == 0, qPrintable(result.errors));
    QVERIFY(pdfText(pdf).trimmed().isEmpty());
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {"-list", pdf});
    images.waitForFinished(30000);
    const QStringList lines =
        QString::fromUtf8(images.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3); // two header lines and the page's image
    QVERIFY2(lines[2].contains(QRegularExpression("\\s529\\s+340\\s")), qPrintable(lines[2]));
}

// A length that swallows the records after it fails the job, and the PDF of an earlier run
// stays as it was. The messages are single lines, named after the tool, with nothing of Qt's.
void TestPrintCommand::damagedLogKeepsTheOldOutput()
{
    const QString log = mDir.filePath("damaged.adi");
    writeFile(log, "<CALL:6>DL1ABC<QSO_DATE:8>20111109<TIME_ON:4>1015<EOR>\n"
                   "<CALL:600000>DL2ABC<QSO_DATE:8>20111109<TIME_ON:4>1016<EOR>\n"
                   "<CALL:6>DL3ABC<QSO_DATE:8>20111109<TIME_ON:4>1017<EOR>\n");
    const QString pdf = mDir.filePath("earlier.pdf");
    writeFile(pdf, "earlier run");
    const Run result = run({"print", runtimePath("Labels/QslCard140x90.vqt"), log, "--pdf", pdf});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.errors.split('\n', Qt::SkipEmptyParts),
             (QStringList{"velloquart-cli: Can not convert ADIF file!; Error in line:; "
                          "<CALL:600000>DL2ABC<QSO_DATE:8>20111109<TIME_ON:4>1016",
                          "1 QSO converted"}));
    QFile old(pdf);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("earlier run"));
}

void TestPrintCommand::logWithoutQsosFails_data()
{
    QTest::addColumn<QString>("log");
    const QString empty = mDir.filePath("empty.adi");
    writeFile(empty, {});
    const QString header = mDir.filePath("header.adi");
    writeFile(header, "Exported <ADIF_VER:5>3.1.4 <PROGRAMID:4>Test <EOH>\n");
    QTest::newRow("empty log") << empty;
    QTest::newRow("header only") << header;
    QTest::newRow("a template") << runtimePath("Labels/QslCard140x90.vqt");
}

// A file without ADIF records is no log to print: the job says so and fails, and the output of
// an earlier run stays.
void TestPrintCommand::logWithoutQsosFails()
{
    QFETCH(QString, log);
    const QString pdf = mDir.filePath("no-qsos.pdf");
    writeFile(pdf, "earlier run");
    const Run result = run({"print", runtimePath("Labels/QslCard140x90.vqt"), log, "--pdf", pdf});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.errors.split('\n', Qt::SkipEmptyParts),
             (QStringList{"0 QSOs converted", "velloquart-cli: No QSOs found in " + log}));
    QFile old(pdf);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("earlier run"));
}

void TestPrintCommand::fileSizeLimitKeepsTheOldOutput_data()
{
    QTest::addColumn<QStringList>("output");
    QTest::addColumn<QString>("file");
    QTest::newRow("PDF") << QStringList{"--pdf", mDir.filePath("limited-pdf/cards.pdf")}
                         << mDir.filePath("limited-pdf/cards.pdf");
    QTest::newRow("JPEG") << QStringList{"--jpeg", mDir.filePath("limited"), "--pages", "1-1"}
                          << mDir.filePath("limited/9A2QXN.jpg");
}

// A write that fails for want of room (here a file size limit of 16 KiB) fails the job, and
// the file of an earlier run stays whole.
void TestPrintCommand::fileSizeLimitKeepsTheOldOutput()
{
    QFETCH(QStringList, output);
    QFETCH(QString, file);
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    writeFile(file, "earlier run");
    const Run result = run(QStringList{"print", runtimePath("Labels/QslCard140x90.vqt"),
                                       runtimePath("examples/example-log.adi")} +
                               output,
                           16 * 1024);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.errors.contains("File too large"), qPrintable(result.errors));
    QFile old(file);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("earlier run"));
    // No temporary file is left beside it.
    QCOMPARE(QDir(QFileInfo(file).path()).entryList(QDir::Files),
             QStringList{QFileInfo(file).fileName()});
}

void TestPrintCommand::outputThatIsAnInputIsRefused_data()
{
    const QString log = mDir.filePath("own.adi");
    const QString json = mDir.filePath("own.json");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("input");
    QTest::newRow("PDF over the log")
        << QStringList{"print", runtimePath("Labels/QslCard140x90.vqt"), log, "--pdf", log} << log;
    QTest::newRow("PDF over the log by another name")
        << QStringList{"print", runtimePath("Labels/QslCard140x90.vqt"), log, "--pdf",
                       mDir.filePath("link.adi")}
        << log;
    QTest::newRow("template over its JSON") << QStringList{"template", "build", json, json} << json;
}

void TestPrintCommand::outputThatIsAnInputIsRefused()
{
    QFETCH(QStringList, args);
    QFETCH(QString, input);
    const QByteArray content = "<CALL:6>DL1ABC<QSO_DATE:8>20111109<TIME_ON:4>1015<EOR>\n";
    writeFile(input, content);
    QFile::remove(mDir.filePath("link.adi"));
    QVERIFY(QFile::link(input, mDir.filePath("link.adi")));
    const Run result = run(args);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.errors.contains("is the input file"), qPrintable(result.errors));
    QFile file(input);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

} // namespace

QTEST_GUILESS_MAIN(TestPrintCommand)
#include "tst_printcommand.moc"
