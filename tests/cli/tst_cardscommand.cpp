// velloquart-cli cards: the JSON form of the cards, run as a program.
#include "CliRun.h"
#include "support/TestPaths.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <unistd.h>

using vq::test::runtimePath;
using vq::test::writeFile;

namespace {

// Two QSOs of one call on one card; the first on the day central Europe moves its clocks forward,
// after the change, with a name holding every character JSON escapes and a comment in
// windows-1252.
const char kLog[] = "<PROGRAMID:4>TEST<EOH>\n"
                    "<CALL:5>dl1ab<QSO_DATE:8>20150329<TIME_ON:6>101530<MODE:3>USB"
                    "<NAME:9>Jo \"\\x\"\t\x01<COMMENT:4>caf\xe9<EOR>\n"
                    "<CALL:5>DL1AB<QSO_DATE:8>20151025<TIME_ON:4>0230<MODE:2>CW<EOR>\n";

class TestCardsCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void valuesAsJson();
    void compactLeavesOutFieldsNoQsoHas();
    void dateTimeIgnoresTimeZone_data();
    void dateTimeIgnoresTimeZone();
    void lostOutputFailsTheRun();
    void logWithoutQsosFails();
    void unreadableSettingsStopTheRun();

private:
    QByteArray cards(const QString& timeZone, const QStringList& options = {});

    QTemporaryDir mDir;
};

void TestCardsCommand::initTestCase()
{
    QVERIFY(mDir.isValid());
    QVERIFY(writeFile(mDir.filePath("log.adi"), kLog));
}

QByteArray TestCardsCommand::cards(const QString& timeZone, const QStringList& options)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TZ", timeZone);
    environment.insert("VELLOQUART_CODEPAGE", "CP1252");
    process.setProcessEnvironment(environment);
    const QStringList arguments = QStringList{"--settings", mDir.filePath("settings.ini"), "--set",
                                              "General/QSOCountOnQSL=3", "cards"} +
                                  options + QStringList{mDir.filePath("log.adi")};
    process.start(runtimePath(QStringLiteral("velloquart-cli")), arguments);
    process.waitForFinished(60000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

void TestCardsCommand::valuesAsJson()
{
    const QByteArray output = cards("UTC");
    QVERIFY(output.contains(R"("NAME":"Jo \"\\x\"\t\u0001\n")"));
    QJsonParseError error;
    const QJsonArray array = QJsonDocument::fromJson(output, &error).array();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(array.size(), 1);
    const QJsonObject card = array.first().toObject();
    QCOMPARE(card.value("QSOCount"), QJsonValue(2));
    QCOMPARE(card.value("CALL").toString(), "DL1AB");
    QCOMPARE(card.value("TIME_ON").toString(), "10:15\n02:30");
    QCOMPARE(card.value("MODE").toString(), "SSB\nCW");
    QCOMPARE(card.value("COMMENT").toString(), QString::fromUtf8("caf\u00e9\n"));
    QCOMPARE(card.value("NAME").toString(), "Jo \"\\x\"\t\x01\n");
    QVERIFY(card.contains("IOTA"));     // a line feed per QSO is a value
    QVERIFY(!card.contains("QSL_VIA")); // an empty field is left out
}

// --compact drops the fields that hold line feeds only and keeps every other value as it is.
void TestCardsCommand::compactLeavesOutFieldsNoQsoHas()
{
    const QJsonObject full = QJsonDocument::fromJson(cards("UTC")).array().first().toObject();
    QJsonObject compact =
        QJsonDocument::fromJson(cards("UTC", {"--compact"})).array().first().toObject();
    QVERIFY(!compact.isEmpty());
    QVERIFY(!compact.contains("IOTA"));
    QVERIFY(!compact.contains("BAND"));
    QCOMPARE(compact.value("COMMENT").toString(), QString::fromUtf8("caf\u00e9\n"));
    for (auto it = full.begin(); it != full.end(); ++it) {
        const QString value = it.value().toString();
        if (!value.isEmpty() && value.count(QLatin1Char('\n')) == value.size())
            compact.insert(it.key(), it.value());
    }
    QCOMPARE(compact, full);
}

void TestCardsCommand::dateTimeIgnoresTimeZone_data()
{
    QTest::addColumn<QString>("timeZone");
    QTest::newRow("UTC") << "UTC";
    QTest::newRow("clocks forward that day") << "Europe/Berlin";
    QTest::newRow("half-hour daylight saving") << "Australia/Lord_Howe";
    QTest::newRow("west of Greenwich") << "America/New_York";
}

void TestCardsCommand::dateTimeIgnoresTimeZone()
{
    QFETCH(QString, timeZone);
    const QJsonObject card = QJsonDocument::fromJson(cards(timeZone)).array().first().toObject();
    QCOMPARE(card.value("DATETIMEQSO").toString(), "2015-03-29T10:15:00");
}

// Output redirected to a full device: the run says so and fails.
void TestCardsCommand::lostOutputFailsTheRun()
{
    if (!QFileInfo::exists("/dev/full"))
        QSKIP("no /dev/full");
    QProcess process;
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(runtimePath(QStringLiteral("velloquart-cli")),
                  {"--settings", mDir.filePath("settings.ini"), "cards", mDir.filePath("log.adi")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(process.readAllStandardError().contains(
                 "velloquart-cli: cannot write to standard output: No space left on device"),
             "no message about the lost output");
}

// A file without ADIF records fails the run with a message; the output is still a JSON array.
void TestCardsCommand::logWithoutQsosFails()
{
    const QString header = mDir.filePath("header.adi");
    QVERIFY(writeFile(header, "Exported <ADIF_VER:5>3.1.4 <EOH>\n"));
    QProcess process;
    process.start(runtimePath(QStringLiteral("velloquart-cli")),
                  {"--settings", mDir.filePath("settings.ini"), "cards", header});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(process.readAllStandardError().contains("velloquart-cli: No QSOs found in " +
                                                     header.toUtf8()),
             "no message about the missing QSOs");
    QCOMPARE(process.readAllStandardOutput(), QByteArray("[\n]\n"));
}

// Settings that exist but cannot be read: cards made with the defaults instead would not be the
// ones the user set up, so the run stops with the read error.
void TestCardsCommand::unreadableSettingsStopTheRun()
{
    const QString settings = mDir.filePath("unreadable.ini");
    QVERIFY(writeFile(settings, "[General]\r\nQSOCountOnQSL=1\r\n"));
    QVERIFY(QFile::setPermissions(settings, QFileDevice::Permissions()));
    QProcess process;
    if (geteuid() == 0) {
        // Root reads any file: the tool runs as nobody, who may enter the folder.
        QVERIFY(
            QFile::setPermissions(mDir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ExeOther));
        process.setChildProcessModifier([] {
            constexpr gid_t kNobody = 65534;
            if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
                _exit(99);
        });
    }
    process.start(runtimePath(QStringLiteral("velloquart-cli")),
                  {"--settings", settings, "cards", mDir.filePath("log.adi")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             "velloquart-cli: Error read from file: " + settings + "; Permission denied\n");
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
}

} // namespace

QTEST_GUILESS_MAIN(TestCardsCommand)
#include "tst_cardscommand.moc"
