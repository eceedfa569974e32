// velloquart-cli and its inputs, run as a program: names that are no regular file are refused
// with their reason before they are opened, and damaged country data stops what depends on it.
#include "CliRun.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using vq::test::Run;
using vq::test::runCli;
using vq::test::runtimePath;

namespace {

// A single complete record with no header, written to log.adi for the rows that make cards from
// it.
const char kLog[] = "<CALL:5>DL1AB<QSO_DATE:8>20150329<TIME_ON:4>1015<MODE:2>CW<EOR>\n";

} // namespace

class TestCliInputs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void notRegularFilesAreRefused_data();
    void notRegularFilesAreRefused();
    void damagedCountryDataStopsCallLookups_data();
    void damagedCountryDataStopsCallLookups();

private:
    // Every name the tests create lives in the temporary folder, which QTemporaryDir removes when
    // the test object goes away.
    QString path(const QString& name) const { return mDir.filePath(name); }

    QTemporaryDir mDir;
};

void TestCliInputs::initTestCase()
{
    QVERIFY(mDir.isValid());
    QFile log(path("log.adi"));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write(kLog);
    log.close();
    QVERIFY(QDir().mkdir(path("folder")));
    // A FIFO with no writer makes a plain open for reading wait forever, so the tool has to refuse
    // it before opening; a run that blocks instead is killed by runCli after 30 s and shows up as
    // not finished.
    QCOMPARE(mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    // Country data whose cty.dat is a FIFO without a writer.
    QVERIFY(QDir().mkdir(path("fifo-countries")));
    QCOMPARE(mkfifo(QFile::encodeName(path("fifo-countries/cty.dat")).constData(), 0600), 0);
}

void TestCliInputs::notRegularFilesAreRefused_data()
{
    const QString fifoReason = QStringLiteral("is a named pipe (FIFO), not a file");
    const QString folderReason = QStringLiteral("is a folder, not a file");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("settings that are a folder")
        << QStringList{"--settings", "folder", "cards", "log.adi"}
        << "Error read from file: %D/folder; " + folderReason;
    QTest::newRow("settings that are a FIFO")
        << QStringList{"--settings", "fifo", "cards", "log.adi"}
        << "Error read from file: %D/fifo; " + fifoReason;
    // none.ini is never created, so the run gets past the settings and is stopped by the log.
    QTest::newRow("log that is a FIFO") << QStringList{"--settings", "none.ini", "cards", "fifo"}
                                        << "cannot read %D/fifo: " + fifoReason;
    // /dev/zero is absolute, so the path mapping in the test leaves it as written; reading it
    // would never reach an end.
    QTest::newRow("log that is a device")
        << QStringList{"--settings", "none.ini", "cards", "/dev/zero"}
        << QStringLiteral("cannot read /dev/zero: is a device, not a file");
    // The message names cty.dat inside the given folder, not the folder itself.
    QTest::newRow("country data file that is a FIFO")
        << QStringList{"--settings",     "none.ini", "--country-data",
                       "fifo-countries", "lookup",   "DL1AB"}
        << "Error not load country data file!; %D/fifo-countries/cty.dat: " + fifoReason;
    // This form of the message quotes the path in double quotes and ends with a full stop before
    // the reason.
    QTest::newRow("template that is a FIFO")
        << QStringList{"template", "dump", "fifo"} << "Cannot open file \"%D/fifo\". " + fifoReason;
    QTest::newRow("template JSON that is a folder")
        << QStringList{"template", "build", "folder", "out.vqt"}
        << "cannot read %D/folder: " + folderReason;
}

void TestCliInputs::notRegularFilesAreRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // Turns names into paths in the temporary folder: anything that exists there, plus .ini and
    // .vqt names that need not exist yet; commands, options and calls stay as they are. Example:
    // "fifo" becomes <dir>/fifo, "none.ini" becomes <dir>/none.ini, "lookup" and "DL1AB" stay.
    for (QString& argument : arguments) {
        if (QFile::exists(path(argument)) || argument.endsWith(".ini") || argument.endsWith(".vqt"))
            argument = path(argument);
    }
    // %D in the expected message stands for the temporary folder's path.
    message.replace("%D", mDir.path());
    const Run run = runCli(arguments);
    // Not finished means the tool waited in an open for 30 s and was killed.
    QVERIFY2(run.finished, "the tool waited in an open");
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
    // A refusal must leave standard output empty.
    QCOMPARE(run.output, QByteArray());
}

void TestCliInputs::damagedCountryDataStopsCallLookups_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("lookup") << QStringList{"lookup", "DL1AB"} << 1;
    QTest::newRow("cards") << QStringList{"cards", path("log.adi")} << 1;
    // print-template reads no call, so damaged country data must not stop it: it succeeds and
    // writes its PDF.
    QTest::newRow("print-template, which resolves no call")
        << QStringList{"print-template", runtimePath("Labels/QslCard140x90.vqt"), "--pdf",
                       path("template.pdf")}
        << 0;
}

// A country line that does not fit its format: the lookups would give other countries than the
// data means, so the commands that resolve calls stop (exit 1) after the line was shown, and
// quote at most a few hundred characters of it.
void TestCliInputs::damagedCountryDataStopsCallLookups()
{
    QFETCH(QStringList, command);
    QFETCH(int, exitCode);
    const QString folder = path("damaged-countries");
    // The damaged folder is built by the first row and reused by the later ones: the shipped
    // cty.dat and country_district.dat plus a damaged user file.
    if (!QFile::exists(folder)) {
        QVERIFY(QDir().mkdir(folder));
        for (const char* name : {"cty.dat", "country_district.dat"})
            QVERIFY(QFile::copy(runtimePath(QStringLiteral("CountryData/") + name),
                                folder + '/' + name));
        QFile user(folder + "/country_user.dat");
        QVERIFY(user.open(QIODevice::WriteOnly));
        // One Germany line whose last field is x followed by a million y characters, so it no
        // longer fits its format and is far longer than any quote may be.
        user.write("Germany: 14: 28: EU: x" + QByteArray(1'000'000, 'y') + "\n    DL;\n");
    }
    // Checked before running so that a missing shipped template skips the row instead of failing
    // it.
    if (command.first() == "print-template" && !QFile::exists(command.at(1)))
        QSKIP("no shipped template beside the programs");
    const Run run =
        runCli(QStringList{"--settings", path("none.ini"), "--country-data", folder} + command);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);
    // The succeeding row only has to exit with 0; its messages are not checked.
    if (exitCode == 0)
        return;
    // The quote begins with the start of the damaged line, up to the first y characters.
    QVERIFY2(run.errors.contains("Error convert data from " + folder +
                                 "/country_user.dat; "
                                 "Germany: 14: 28: EU: xyyy"),
             qPrintable(run.errors.left(1000)));
    QVERIFY2(run.errors.contains("1 damaged line in " + folder), qPrintable(run.errors.left(1000)));
    // A million-character line shown whole would pass 2000 characters, so this bound proves the
    // quote was cut short.
    QVERIFY(run.errors.size() < 2000);
    QCOMPARE(run.output, QByteArray());
}

QTEST_GUILESS_MAIN(TestCliInputs)
#include "tst_cliinputs.moc"
