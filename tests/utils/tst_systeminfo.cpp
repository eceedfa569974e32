// The about box's platform and memory lines, and starting other programs.
#include "support/RecordingMessageSink.h"
#include "utils/RunFile.h"
#include "utils/SystemInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace vq;

// Registering PlatformVersion as a metatype lets it be a QTest data column and be read back with
// QFETCH. Without it, addColumn<PlatformVersion> would not compile.
Q_DECLARE_METATYPE(vq::PlatformVersion)

class TestSystemInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows show the layout formatPlatformText builds: the name, then major.minor, then "
    // (Build n)" only when the last flag is true. When the extra text is non-empty it follows the
    // build number after a colon. With the flag false, as in the third row, the build and the
    // extra text are both left out.
    void platformText_data()
    {
        QTest::addColumn<PlatformVersion>("version");
        QTest::addColumn<QString>("expected");
        QTest::newRow("with a service-pack text")
            << PlatformVersion{"Linux", 6, 1, 0, "Debian GNU/Linux 12 (bookworm)", true}
            << "Linux 6.1 (Build 0: Debian GNU/Linux 12 (bookworm))";
        QTest::newRow("without one")
            << PlatformVersion{"Linux", 5, 15, 148, QString(), true} << "Linux 5.15 (Build 148)";
        QTest::newRow("build not known")
            << PlatformVersion{"Linux", 0, 0, 0, "Something", false} << "Linux 0.0";
    }
    void platformText()
    {
        QFETCH(PlatformVersion, version);
        QFETCH(QString, expected);
        QCOMPARE(formatPlatformText(version), expected);
    }

    // On the running machine only the shape is checked, a non-empty name followed by a blank,
    // because the numbers differ from system to system.
    void runningPlatformHasANameAndNumbers()
    {
        const PlatformVersion running = currentPlatformVersion();
        QVERIFY(!running.name.isEmpty());
        QVERIFY(formatPlatformText(running).startsWith(running.name + u' '));
    }

    // An empty optional becomes -1 through value_or(-1), so -1 in this column means "no value".
    // The rows show that the MemTotal line is found on any line and that the kB unit may be
    // missing. A value that is not a number or is negative gives no value.
    void memTotal_data()
    {
        QTest::addColumn<QByteArray>("meminfo");
        QTest::addColumn<qint64>("expected"); // -1: none
        QTest::newRow("first line")
            << QByteArray("MemTotal:        2097152 kB\nMemFree: 1 kB\n") << qint64(2097152);
        QTest::newRow("later line without unit")
            << QByteArray("MemFree: 5 kB\nMemTotal: 16384\n") << qint64(16384);
        QTest::newRow("missing") << QByteArray("MemFree: 5 kB\n") << qint64(-1);
        QTest::newRow("not a number") << QByteArray("MemTotal: lots kB\n") << qint64(-1);
        QTest::newRow("negative") << QByteArray("MemTotal: -5 kB\n") << qint64(-1);
        QTest::newRow("empty") << QByteArray() << qint64(-1);
    }
    void memTotal()
    {
        QFETCH(QByteArray, meminfo);
        QFETCH(qint64, expected);
        QCOMPARE(parseMemTotalKb(meminfo).value_or(-1), expected);
    }

    // The number is grouped with the separator of the given locale: a comma for US English, a
    // point for German. The last check only needs the running system to report some memory.
    void memoryLine()
    {
        QCOMPARE(memoryText(2097152, QLocale(QLocale::English, QLocale::UnitedStates)),
                 QStringLiteral("Available Windows Memory : 2,097,152 KB"));
        QCOMPARE(memoryText(2097152, QLocale(QLocale::German, QLocale::Germany)),
                 QStringLiteral("Available Windows Memory : 2.097.152 KB"));
        QVERIFY(totalPhysicalMemoryKb() > 0);
    }

    // Each row names something that cannot be run: a path that does not exist, an empty name, and
    // a folder.
    void runningAMissingProgramSaysSo_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("missing converter") << "/nonexistent/velloquart/Convert";
        QTest::newRow("empty name") << "";
        QTest::newRow("a folder") << "/tmp";
    }
    // The sink collects the messages RunFile shows. A failure returns 0 and records exactly one
    // message under the caption "Error!", whose text ends with the name exactly as it was passed
    // in.
    void runningAMissingProgramSaysSo()
    {
        QFETCH(QString, fileName);
        test::RecordingMessageSink sink;
        QCOMPARE(RunFile(fileName), 0);
        QCOMPARE(sink.texts(),
                 QStringList{QStringLiteral("Can not find file to run:\r\n") + fileName});
        QCOMPARE(sink.messages.constFirst().caption, QStringLiteral("Error!"));
    }

    // The script writes its first argument into the file named by its second argument. A single
    // line "two words" therefore proves that an argument containing a blank arrives as one piece.
    void runningAProgram()
    {
        QTemporaryDir dir;
        const QString script = dir.filePath(QStringLiteral("Convert"));
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho \"$1\" > \"$2\"\n");
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        test::RecordingMessageSink sink;
        const QString out = dir.filePath(QStringLiteral("out.txt"));
        QVERIFY(RunFile(script, {QStringLiteral("two words"), out}) > 0);
        // RunFile returns a positive value once the program has started, but the program runs on
        // its own, so the test polls until the output file has content.
        QTRY_VERIFY(QFileInfo(out).size() > 0);
        QFile written(out);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("two words\n"));
        QVERIFY(sink.messages.isEmpty());

        // A file that is there but cannot be started: the system's reason, no caption.
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        // The file still exists once its execute bit is removed, so this failure comes from
        // starting it. RunFile returns 0 and records one message, but with an empty caption,
        // unlike the not-found case.
        QCOMPARE(RunFile(script), 0);
        QCOMPARE(sink.messages.size(), 1);
        QCOMPARE(sink.messages.constFirst().caption, QString());
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication instead of a GUI application, so these tests need
// no display.
QTEST_GUILESS_MAIN(TestSystemInfo)
#include "tst_systeminfo.moc"
