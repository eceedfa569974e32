// The print commands of the command-line tool, end to end on the shipped examples.
#include "support/OutputTargets.h"
#include "support/TestPaths.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

using namespace vq::test;

namespace {

// The outcome of one run of the tool: how it ended and what it wrote to standard error.
struct Run
{
    // Stays -1 when the process did not exit normally, so a crash never matches an expected status
    // of 0, 1 or 2.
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
    void pageWithoutPrintableSizeIsRefused();
    void everyOutputKeepsWhatIsThere_data();
    void everyOutputKeepsWhatIsThere();
    void signalRemovesTemporaryFiles_data();
    void signalRemovesTemporaryFiles();
    void marksOnlyThePrintedQsos_data();
    void marksOnlyThePrintedQsos();
    void failedJobMarksNothing();

private:
    // Runs the tool without XDG_RUNTIME_DIR (as a user without a session); `fileSizeLimit`
    // bytes, when given, is the most a file of the tool may grow to.
    Run run(const QStringList& args, rlim_t fileSizeLimit = RLIM_INFINITY);
    // Creates or truncates the file and writes the content. It is used both for inputs and for
    // "earlier run" files that a failing job must leave as they are.
    void writeFile(const QString& name, const QByteArray& content);
    // Returns the PDF's text through pdftotext. A page above 0 limits the text to that one page,
    // and 0 extracts the whole document.
    QString pdfText(const QString& file, int page = 0);

    // One temporary folder for the whole test run. It holds the settings file, the card.json
    // written by initTestCase and most outputs, so later tests can reuse what earlier ones leave
    // there.
    QTemporaryDir mDir;
};

// Each call passes its own settings file, so the user's settings are neither read nor changed.
Run TestPrintCommand::run(const QStringList& args, rlim_t fileSizeLimit)
{
    QProcess process;
    process.setProgram(runtimePath(QStringLiteral("velloquart-cli")));
    process.setArguments(QStringList{"--settings", mDir.filePath("settings.ini")} + args);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    process.setProcessEnvironment(environment);
    // The modifier runs in the child after fork and before exec, so the limit binds only the tool.
    // The soft and hard limits are both set, so the tool cannot raise its own limit again.
    // RLIM_INFINITY leaves it unlimited.
    process.setChildProcessModifier([fileSizeLimit] {
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    process.start();
    // Waits at most two minutes. A process that is still running or crashed does not exit normally
    // and is reported as -1.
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

// The "-" argument makes pdftotext write to standard output, which is read back as UTF-8.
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

// Dumps the QSL card template as JSON into card.json. pageWithoutPrintableSizeIsRefused edits this
// dump, and the "template build" rows rebuild it.
void TestPrintCommand::initTestCase()
{
    QVERIFY(mDir.isValid());
    const QString json = mDir.filePath("card.json");
    QProcess dump;
    dump.setStandardOutputFile(json);
    dump.start(runtimePath(QStringLiteral("velloquart-cli")),
               {"template", "dump", runtimePath("Labels/QslCard140x90.vqt")});
    // Every later test needs the tool and this dump, so the run stops here if the dump fails.
    QVERIFY(dump.waitForFinished(60000) && dump.exitCode() == 0);
}

// JPEG output writes one file per page. Card pages are named after the call, and a second card for
// the same call gets "_2". Label sheets and log pages are named Page1, Page2 and so on.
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
    // Compares the whole sorted listing, so any extra or leftover file in the folder fails the
    // row.
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), images);
}

// With "--pages 2-3", page 1 of the PDF is card 2 of 17 and page 2 is card 3.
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

// In these rows, mistakes in the arguments end with status 2. Failures found while doing the job
// end with 1: a missing template, unreadable country data, pages past the end, an empty selection
// or an unknown printer.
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
    // The message names only 21m, so 20m in the same list is accepted.
    QTest::newRow("unknown band") << QStringList{"print", card,     log,      "--pdf",
                                                 "a.pdf", "--band", "20m,21m"}
                                  << 2 << "--band: unknown band 21m";
    QTest::newRow("a date that is no date")
        << QStringList{"print", card, log, "--pdf", "a.pdf", "--from", "2024-02-30"} << 2
        << "--from: 2024-02-30 is not a date";
    QTest::newRow("an empty list")
        << QStringList{"print", card, log, "--pdf", "a.pdf", "--qsl-sent", ""} << 2
        << "--qsl-sent: an empty list";
    QTest::newRow("a selection without its value")
        << QStringList{"print", card, log, "--pdf", "a.pdf", "--via"} << 2 << "--via needs a value";
    QTest::newRow("marking over the log")
        << QStringList{"print", card, log, "--pdf", "a.pdf", "--mark-sent", log} << 2
        << "is the input file";
    QTest::newRow("marking over the PDF")
        << QStringList{"print", card, log, "--pdf", "a.pdf", "--mark-sent", "a.pdf"} << 2
        << "--mark-sent and --pdf name the same file";
    // A call that matches nothing selects none of the log's 40 QSOs, and the job fails rather than
    // writing an empty PDF.
    QTest::newRow("a selection that takes nothing")
        << QStringList{"print", card, log, "--pdf", "a.pdf", "--station-call", "NOBODY"} << 1
        << "0 of 40 QSOs selected, on 0 cards";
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
    // The rows name "a.pdf" relative to the working directory, which the tool shares with the
    // test. No refused run may leave it behind.
    QVERIFY(!QFile::exists("a.pdf"));
}

// The card's frame is not filled, so the template prints through a bitmap of the page.
void TestPrintCommand::templatePrintOfUnfilledFiguresIsOneImage()
{
    // The PDF has no text at all. pdfimages lists two header lines and then one line per image, so
    // exactly one 529 x 340 image is expected, the card size at 96 dpi used in the preview tests.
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
    // The second record's length of 600000 runs past the end of the file and takes the third
    // record with it. Only DL1ABC converts, which gives "1 QSO converted" after the error line.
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

// The inputs are written here, in the data function, before any row runs. The template row feeds a
// file that is not ADIF at all.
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
    // Only two lines may appear on standard error: the count, then the failure naming the log.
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
    // Each row has its own folder, so the listing at the end sees only that row's file.
    QTest::newRow("PDF") << QStringList{"--pdf", mDir.filePath("limited-pdf/cards.pdf")}
                         << mDir.filePath("limited-pdf/cards.pdf");
    // Limited to the first page, whose card is for 9A2QXN, so the one file written is 9A2QXN.jpg.
    QTest::newRow("JPEG") << QStringList{"--jpeg", mDir.filePath("limited"), "--pages", "1-1"}
                          << mDir.filePath("limited/9A2QXN.jpg");
}

// A write that fails for want of room (here a file size limit of 16 KiB) fails the job, and
// the file of an earlier run stays whole.
void TestPrintCommand::fileSizeLimitKeepsTheOldOutput()
{
    QFETCH(QStringList, output);
    QFETCH(QString, file);
    // The folder must exist first, because the earlier-run file is written before the tool runs.
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    writeFile(file, "earlier run");
    const Run result = run(QStringList{"print", runtimePath("Labels/QslCard140x90.vqt"),
                                       runtimePath("examples/example-log.adi")} +
                               output,
                           16 * 1024);
    QCOMPARE(result.exitCode, 1);
    // "File too large" is the system's message for a write past the file size limit.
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
    // The log and the JSON are both written by outputThatIsAnInputIsRefused before the run. The
    // data function only names them.
    const QString log = mDir.filePath("own.adi");
    const QString json = mDir.filePath("own.json");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("input");
    QTest::newRow("PDF over the log")
        << QStringList{"print", runtimePath("Labels/QslCard140x90.vqt"), log, "--pdf", log} << log;
    // link.adi is a symbolic link to own.adi, so the output has a different name but resolves to
    // the input.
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
    // QFile::link does not replace an existing entry, so a link left by an earlier row is removed
    // first.
    QFile::remove(mDir.filePath("link.adi"));
    QVERIFY(QFile::link(input, mDir.filePath("link.adi")));
    const Run result = run(args);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.errors.contains("is the input file"), qPrintable(result.errors));
    QFile file(input);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The refusal must leave the input byte for byte as it was.
    QCOMPARE(file.readAll(), content);
}

// A page whose height is a tiny positive number would come out as a page of no size.
void TestPrintCommand::pageWithoutPrintableSizeIsRefused()
{
    QFile card(mDir.filePath("card.json"));
    QVERIFY(card.open(QIODevice::ReadOnly));
    QByteArray json = card.readAll();
    // Confirms the text to replace is there, so the replace below cannot silently do nothing and
    // let the test pass on an unchanged card.
    QVERIFY(json.contains("\"PageHeightMM\": 90,"));
    json.replace("\"PageHeightMM\": 90,", "\"PageHeightMM\": 1e-300,");
    writeFile(mDir.filePath("flat.json"), json);
    const QString flat = mDir.filePath("flat.vqt");
    // The template with the tiny height must still build. Only printing it is refused.
    QCOMPARE(run({"template", "build", mDir.filePath("flat.json"), flat}).exitCode, 0);
    const QString pdf = mDir.filePath("flat.pdf");
    const Run result = run({"print-template", flat, "--pdf", pdf});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.errors.contains("cannot be printed"), qPrintable(result.errors));
    // The refusal comes before any output file is created.
    QVERIFY(!QFile::exists(pdf));
}

// Builds one row for every output kind and every target in kTargets. The "%1" in the arguments is
// replaced at run time by the row's own folder.
void TestPrintCommand::everyOutputKeepsWhatIsThere_data()
{
    const QString card = runtimePath("Labels/QslCard140x90.vqt");
    const QString log = runtimePath("examples/example-log.adi");
    // Each output writes the file "%1/out" names (a folder of its own per row).
    const QList<std::pair<const char*, QStringList>> outputs{
        {"print PDF", {"print", card, log, "--pdf", "%1/out"}},
        {"print JPEG", {"print", card, log, "--jpeg", "%1", "--pages", "1-1"}},
        {"print-template PDF", {"print-template", card, "--pdf", "%1/out"}},
        {"template build", {"template", "build", mDir.filePath("card.json"), "%1/out"}}};
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Target>("target");
    for (const auto& [output, args] : outputs) {
        for (const auto& [name, target] : kTargets)
            QTest::addRow("%s onto %s", output, name) << args << target;
    }
}

// Every output path fails with exit status 1 and a message naming the file when it cannot
// write a whole new file, and leaves what was there as it was: an old file whole, a device or
// FIFO (or the link to one) in place, no temporary file beside it.
void TestPrintCommand::everyOutputKeepsWhatIsThere()
{
    QFETCH(QStringList, args);
    QFETCH(Target, target);
    // Each row gets a folder named after its data tag, such as "print PDF onto" followed by the
    // target's name. The read-only target uses the shared kReadOnlyFolder instead.
    const QString folder = target == Target::ReadOnlyFolder
                               ? kReadOnlyFolder
                               : mDir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    // The JPEG output names its page after the call on the card.
    const bool jpeg = args.contains("--jpeg");
    // The PDF and template outputs write "out" in the folder. The JPEG output writes the first
    // card, 9A2QXN.jpg.
    const QString file = folder + (jpeg ? "/9A2QXN.jpg" : "/out");
    QVERIFY(target == Target::ReadOnlyFolder || QDir().mkpath(folder));
    // A target that cannot be made is accepted only for a device, which needs root. The "-fifo"
    // path sits beside the folder, not in it, so it stays out of the listing below.
    if (!makeTarget(target, file, folder + QStringLiteral("-fifo"))) {
        QVERIFY(target == Target::Device);
        QSKIP("no device can be made here (not root)");
    }
    // The file type is recorded before the run, so a FIFO or device that is still the same kind
    // afterwards shows it was left in place.
    const mode_t before = fileType(file);
    const Run result = run(args.replaceInStrings("%1", folder),
                           target == Target::OldFileUnderSizeLimit ? 1024 : RLIM_INFINITY);
    QCOMPARE(result.exitCode, 1);
    // The failure is the last line (a count of converted QSOs may come before it).
    const QString failure = result.errors.trimmed().split('\n').last();
    // A JPEG failure names the folder it writes into. The other outputs name their file.
    QVERIFY2(failure.contains(jpeg ? folder : file), qPrintable(result.errors));
    // Nothing can be made in a read-only folder, so only the message is checked.
    if (target == Target::ReadOnlyFolder)
        return;
    QCOMPARE(fileType(file), before);
    // QDir::System lists devices, FIFOs and broken links too. The only entry left must be the
    // target, so no temporary file stays beside it.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList{QFileInfo(file).fileName()});
    if (target == Target::OldFileUnderSizeLimit) {
        QVERIFY2(failure.contains("File too large"), qPrintable(result.errors));
        QFile old(file);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("earlier run"));
    } else {
        QVERIFY2(failure.contains("not a file"), qPrintable(result.errors));
    }
    // The link's target must still be the character device, which shows the tool did not write
    // through the link or replace it.
    if (target == Target::LinkToDevice)
        QCOMPARE(fileType(QStringLiteral("/dev/null")), mode_t(S_IFCHR));
}

void TestPrintCommand::signalRemovesTemporaryFiles_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// A long print stopped by a signal removes its temporary files (the job's parts and the new
// file, both named files here) and ends with 128 + the signal; the old output stays.
void TestPrintCommand::signalRemovesTemporaryFiles()
{
    // The 30000-record log is written once and reused by the other signal rows. Each call is DL
    // followed by four digits: 1000 + i % 9000 runs from 1000 to 9999, so "<CALL:6>" always fits.
    // For example, i = 9000 gives DL1000.
    QFETCH(int, signal);
    const QString log = mDir.filePath("long.adi");
    if (!QFile::exists(log)) {
        QByteArray records;
        for (int i = 0; i < 30000; ++i)
            records += "<CALL:6>DL" + QByteArray::number(1000 + i % 9000).right(4) +
                       "<QSO_DATE:8>20111109<TIME_ON:4>1015<BAND:3>20M<EOR>\n";
        writeFile(log, records);
    }
    QTemporaryDir temporary;
    QTemporaryDir target;
    const QString pdf = target.filePath("log.pdf");
    writeFile(pdf, "earlier run");
    QProcess process;
    process.setProgram(runtimePath(QStringLiteral("velloquart-cli")));
    process.setArguments({"--settings", mDir.filePath("settings.ini"), "print",
                          runtimePath("Labels/LogPage.vqt"), log, "--pdf", pdf});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A fresh TMPDIR lets the test see the job's parts appear and then check that they are gone.
    // XDG_RUNTIME_DIR points elsewhere so nothing the tool puts there is counted.
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), mDir.path()); // not in TMPDIR
    process.setProcessEnvironment(environment);
    process.start();
    QVERIFY(process.waitForStarted());
    // The job's parts appear in TMPDIR when its pages start to be drawn.
    QTRY_VERIFY_WITH_TIMEOUT(!QDir(temporary.path()).isEmpty(), 60000);
    // The tool must still be running when the signal arrives, so the signal interrupts a job in
    // progress.
    QVERIFY(process.state() == QProcess::Running);
    ::kill(pid_t(process.processId()), signal);
    QVERIFY(process.waitForFinished(30000));
    // The tool ends on its own with 128 plus the signal rather than being killed by it. For
    // SIGTERM (15) the status is 143.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 128 + signal);
    // After the signal, no entry at all may remain in TMPDIR.
    QCOMPARE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
    // Only the old PDF remains in the target folder, so the new file was removed and did not take
    // its place.
    QCOMPARE(QDir(target.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"log.pdf"});
    QFile old(pdf);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("earlier run"));
}

void TestPrintCommand::marksOnlyThePrintedQsos_data()
{
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("markedCalls");
    // The station with six QSOs fills cards 2 and 3.
    QTest::newRow("card pages 2-3")
        << "QslCard140x90.vqt" << QStringList{"--pages", "2-3"} << QStringList(6, "DL9QXA");
    // Of the Croatian station, the first card, only its one QSO in CW on 20 m.
    QTest::newRow("selected QSOs, first page")
        << "QslCard140x90.vqt" << QStringList{"--band", "20m", "--mode", "cw", "--pages", "1"}
        << QStringList{"9A2QXN"};
    // Labels 20 to 24 of the first sheet: the first five cards, eleven QSOs in three per card.
    QTest::newRow("label sheet from label 20")
        << "AddressLabels3x8.vqt" << QStringList{"--start-label", "20", "--pages", "1"}
        << QStringList{"DL9QXA",     "DL9QXA", "DL9QXA",     "DL9QXA", "9A2QXN", "EA8/DL9QXA",
                       "EA8/DL9QXA", "DL9QXA", "EA8/DL9QXA", "DL9QXA", "DL9QXA"};
}

// The copy differs from the log only in the marked records, and those are the QSOs printed.
void TestPrintCommand::marksOnlyThePrintedQsos()
{
    // The same marked.adi is reused by every row, so it is removed first. A copy left by an
    // earlier row could otherwise pass for this run's output.
    QFETCH(QString, templateName);
    QFETCH(QStringList, options);
    QFETCH(QStringList, markedCalls);
    const QString log = runtimePath("examples/example-log.adi");
    const QString marked = mDir.filePath("marked.adi");
    QFile::remove(marked);
    const Run result = run(QStringList{"print", runtimePath("Labels/" + templateName), log, "--pdf",
                                       mDir.filePath("marked.pdf"), "--mark-sent", marked} +
                           options);
    QVERIFY2(result.exitCode == 0, qPrintable(result.errors));
    // The message count must equal the number of expected calls, with "QSO" singular only for one.
    QVERIFY2(result.errors.contains(QString("%1 QSO%2 marked as sent in ")
                                        .arg(markedCalls.size())
                                        .arg(markedCalls.size() == 1 ? "" : "s")),
             qPrintable(result.errors));
    QFile original(log);
    QFile copy(marked);
    QVERIFY(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    const QList<QByteArray> before = original.readAll().split('\n');
    const QList<QByteArray> after = copy.readAll().split('\n');
    // Comparing line by line needs the copy to keep every line of the log. Marking may change
    // records but may not add or drop any.
    QCOMPARE(after.size(), before.size());
    // The expected sent date is today's date in UTC, in ADIF's yyyyMMdd form.
    const QByteArray today = QDateTime::currentDateTimeUtc().date().toString("yyyyMMdd").toLatin1();
    QStringList calls;
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (after[i] == before[i])
            continue;
        // A changed record must be the original with the three sent fields inserted just before
        // its <EOR>, and nothing else changed.
        QByteArray expected = before[i];
        expected.insert(expected.indexOf("<EOR>"),
                        "<QSL_SENT:1>Y <QSLSDATE:8>" + today + " <QSL_SENT_VIA:1>B ");
        QCOMPARE(after[i], expected);
        // The call is taken as the text after the line's first '>' up to its first space. The
        // calls are collected in log order and compared in that order.
        const qsizetype call = before[i].indexOf('>') + 1;
        calls << QString::fromLatin1(before[i].mid(call, before[i].indexOf(' ') - call));
    }
    QCOMPARE(calls, markedCalls);
}

// A job that fails (here: its PDF cannot be written) leaves no marked copy.
void TestPrintCommand::failedJobMarksNothing()
{
    // The PDF's folder does not exist, so the job fails, and no marked copy may be written.
    const QString marked = mDir.filePath("never.adi");
    const Run result = run({"print", runtimePath("Labels/QslCard140x90.vqt"),
                            runtimePath("examples/example-log.adi"), "--pdf",
                            mDir.filePath("no-such-folder/cards.pdf"), "--mark-sent", marked});
    QCOMPARE(result.exitCode, 1);
    QVERIFY(!QFile::exists(marked));
}

} // namespace

// Builds a main() without a GUI application, since the tests only start processes and read files.
QTEST_GUILESS_MAIN(TestPrintCommand)
#include "tst_printcommand.moc"
