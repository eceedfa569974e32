// The settings keys as stored in the file, their defaults, and overrides for one run.
#include "config/Settings.h"
#include "config/ZkIniFile.h"
#include "support/RecordingMessageSink.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vq;

namespace {

// A settings file as the program writes it, every value differing from its default.
const QByteArray kFullFile = "[ADIF]\r\nSortOption=3\r\n"
                             "\r\n[Formats]\r\nDateFormat=2\r\nFreqFormat=1\r\n"
                             "\r\n[General]\r\nDefaultPrintForm=/home/q/card.vqt\r\n"
                             "DrawEmptyLines=True\r\nPointsBetweenQSO=-4\r\n"
                             "QSOCountOnPaper=55\r\nQSOCountOnQSL=6\r\n"
                             "\r\n[Language]\r\nLanguage=Russian.lng\r\n"
                             "\r\n[QSOTemplet]\r\nCall=UA1AAA\r\nMode=SSB\r\nNote=73!\r\n"
                             "Operator=UA1BBB\r\nUse=True\r\nVia=RZ3ZZ\r\nViaDetermine=1\r\n";

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

    // Writes bytes to a file in the temporary folder and returns its path, or an empty string when
    // opening or writing fails.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = mDir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }

private Q_SLOTS:
    void emptyStoreGivesEveryDefault()
    {
        // The sink records the messages shown while reading. An empty store must produce none,
        // since absent keys are not errors.
        test::RecordingMessageSink sink;
        // A TZkIniFile built without a path holds no keys, so every field takes its default.
        const Settings s = readSettings(TZkIniFile());
        QCOMPARE(s.DefaultPrintForm, QString());
        QCOMPARE(s.Language, QString());
        QCOMPARE(s.QSOCountOnQSL, 1);
        QCOMPARE(s.DrawEmptyLines, false);
        QCOMPARE(s.PointsBetweenQSO, 0);
        QCOMPARE(s.QSOCountOnPaper, 30);
        QCOMPARE(s.DateFormat, 0);
        QCOMPARE(s.FreqFormat, 0);
        QCOMPARE(s.SortOption, 0);
        QCOMPARE(s.SampleQso.Call, QStringLiteral("Q0ABC"));
        QCOMPARE(s.SampleQso.Via, QStringLiteral("Home call"));
        QCOMPARE(s.SampleQso.Mode, QStringLiteral("CW"));
        QCOMPARE(s.SampleQso.Operator, QStringLiteral("Q0ABC"));
        QCOMPARE(s.SampleQso.Note, QStringLiteral("Tnx for nice QSO!"));
        QCOMPARE(s.UseQsoTemplate, false);
        QCOMPARE(s.ViaDetermine, false);
        QCOMPARE(s.DoDrawTechnicalInfo, false);
        QVERIFY(sink.messages.isEmpty());
    }

    void everyKeyIsReadFromItsSection()
    {
        const QString path = writeFile(QStringLiteral("full.ini"), kFullFile);
        QVERIFY(!path.isEmpty());
        test::RecordingMessageSink sink;
        // Each value in kFullFile differs from its default, so a key read from the wrong section
        // would show up here as a default.
        const Settings s = readSettings(TZkIniFile(path));
        QCOMPARE(s.DefaultPrintForm, QStringLiteral("/home/q/card.vqt"));
        QCOMPARE(s.Language, QStringLiteral("Russian.lng"));
        QCOMPARE(s.QSOCountOnQSL, 6);
        QCOMPARE(s.DrawEmptyLines, true);
        QCOMPARE(s.PointsBetweenQSO, -4);
        QCOMPARE(s.QSOCountOnPaper, 55);
        QCOMPARE(s.DateFormat, 2);
        QCOMPARE(s.FreqFormat, 1);
        QCOMPARE(s.SortOption, 3);
        QCOMPARE(s.SampleQso.Call, QStringLiteral("UA1AAA"));
        QCOMPARE(s.SampleQso.Via, QStringLiteral("RZ3ZZ"));
        QCOMPARE(s.SampleQso.Mode, QStringLiteral("SSB"));
        QCOMPARE(s.SampleQso.Operator, QStringLiteral("UA1BBB"));
        QCOMPARE(s.SampleQso.Note, QStringLiteral("73!"));
        QCOMPARE(s.UseQsoTemplate, true);
        QCOMPARE(s.ViaDetermine, true);
        QVERIFY(sink.messages.isEmpty());
    }

    void badIntegersAreReportedAndDefaulted()
    {
        // "3O" ends in a letter, and QSOCountOnQSL has an empty value.
        const QString path = writeFile(QStringLiteral("bad.ini"),
                                       "[Formats]\r\nDateFormat=two\r\n"
                                       "[General]\r\nQSOCountOnQSL=\r\nQSOCountOnPaper=3O\r\n");
        test::RecordingMessageSink sink;
        const Settings s = readSettings(TZkIniFile(path));
        QCOMPARE(s.DateFormat, 0);
        QCOMPARE(s.QSOCountOnQSL, 1);
        QCOMPARE(s.QSOCountOnPaper, 30);
        // There are only two messages: the empty QSOCountOnQSL value takes its default without a
        // report. The General key is reported before the Formats key, although the file lists
        // Formats first.
        QCOMPARE(sink.texts(), QStringList({QStringLiteral("General,QSOCountOnPaper = 3O"),
                                            QStringLiteral("Formats,DateFormat = two")}));
        QCOMPARE(sink.messages[0].caption, QStringLiteral("Error!"));
    }

    void overrides_data()
    {
        QTest::addColumn<QString>("assignment");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("qsoCountOnQSL");
        QTest::addColumn<QString>("sampleNote");

        // The sample note stays at its default in every row that does not set it.
        QTest::newRow("integer") << "General/QSOCountOnQSL=3" << true << 3 << "Tnx for nice QSO!";
        // Only the first = splits the key from the value, and blanks around the value are kept.
        QTest::newRow("text with = and blanks") << "QSOTemplet/Note= a=b " << true << 6 << " a=b ";
        QTest::newRow("empty value") << "QSOTemplet/Note=" << true << 6 << "";
        // The section name is case sensitive: "general" is accepted but is a different section, so
        // the stored 6 stays.
        QTest::newRow("other case is another key")
            << "general/QSOCountOnQSL=3" << true << 6 << "Tnx for nice QSO!";
        QTest::newRow("no =") << "General/QSOCountOnQSL" << false << 6 << "Tnx for nice QSO!";
        QTest::newRow("no section") << "QSOCountOnQSL=3" << false << 6 << "Tnx for nice QSO!";
        QTest::newRow("empty section") << "/QSOCountOnQSL=3" << false << 6 << "Tnx for nice QSO!";
        QTest::newRow("empty key") << "General/=3" << false << 6 << "Tnx for nice QSO!";
        // Read counts are limited to the setup dialog's range of 1..15, so 1000000 gives 15 and -2
        // gives 1.
        QTest::newRow("count above the dialog's range")
            << "General/QSOCountOnQSL=1000000" << true << 15 << "Tnx for nice QSO!";
        QTest::newRow("count below the dialog's range")
            << "General/QSOCountOnQSL=-2" << true << 1 << "Tnx for nice QSO!";
        // The slash must come before the =. Here the only slash is in the value, so there is no
        // section.
        QTest::newRow("slash only after =") << "General=a/b" << false << 6 << "Tnx for nice QSO!";
    }
    void overrides()
    {
        QFETCH(QString, assignment);
        QFETCH(bool, accepted);
        QFETCH(int, qsoCountOnQSL);
        QFETCH(QString, sampleNote);
        // The file holds 6, so rows that leave QSOCountOnQSL alone expect 6, not the default 1.
        const QByteArray original = "[General]\r\nQSOCountOnQSL=6\r\n";
        const QString path = writeFile(QStringLiteral("override.ini"), original);
        {
            TZkIniFile ini(path);
            // An override changes only the in-memory values. Changed stays false, and the file
            // keeps its exact bytes even after ini goes out of scope.
            QCOMPARE(applySettingsOverride(ini, assignment), accepted);
            const Settings s = readSettings(ini);
            QCOMPARE(s.QSOCountOnQSL, qsoCountOnQSL);
            QCOMPARE(s.SampleQso.Note, sampleNote);
            QVERIFY(!ini.Changed());
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), original);
    }

    void controlEntryKeys_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("key");
        QTest::newRow("component and property") << "GridStepEdit.Value"
                                                << "GridStepEdit_Value";
        // Only the first dot becomes an underscore; any later dots stay in the key.
        QTest::newRow("only the first dot") << "Font.Style.Bold"
                                            << "Font_Style.Bold";
    }
    void controlEntryKeys()
    {
        QFETCH(QString, entry);
        QFETCH(QString, key);
        QCOMPARE(controlEntryKey(entry), key);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
