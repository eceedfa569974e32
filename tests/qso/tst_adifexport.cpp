// Converting logs between the tagged form and ADX: fields kept, cards unchanged, real logs.
#include "QsoTestSupport.h"

#include "qso/AdifLogFile.h"
#include "qso/AdifWriters.h"
#include "qso/AdxReader.h"
#include "support/RecordingMessageSink.h"
#include "support/TestPaths.h"
#include "utils/CodePage.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {

QByteArray fileBytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The log read from `text` and written in the other form (ADX for the tagged form and back).
QByteArray otherForm(const QByteArray& text, QString* error = nullptr)
{
    AdifLog log;
    QString reason;
    QByteArray out;
    const bool toAdx = !looksLikeAdx(text);
    const bool written = readAdifLog(text, log, reason) &&
                         (toAdx ? writeAdx(log, out, reason) : writeAdi(log, out, reason));
    if (error)
        *error = reason;
    return written ? out : QByteArray();
}

// Every log of the corpus in the tagged form.
QStringList taggedLogs(const QString& folder)
{
    QStringList logs;
    QDirIterator it(folder, {"*.adi", "*.adif", "*.txt"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        logs << it.next();
    logs.sort();
    return logs;
}

} // namespace

class TestAdifExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(setCodePage(QStringLiteral("windows-1252"))); }

    // What a value may hold survives both forms: line breaks with and without CR, markup
    // characters, a record end written in a comment, blanks at the ends, Unicode.
    void valuesSurviveBothForms_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("CR LF and LF") << QStringLiteral("line 1\r\nline 2\nline 3\r");
        QTest::newRow("markup characters") << QStringLiteral("a<b>&c\"d'e ]]>");
        QTest::newRow("record end in a comment") << QStringLiteral("see <EOR> there");
        QTest::newRow("blanks at the ends") << QStringLiteral("  two  \t");
        QTest::newRow("Unicode") << QStringLiteral("J\u00f6rg \u2705 \U0001F600");
        QTest::newRow("empty") << QString();
    }
    void valuesSurviveBothForms()
    {
        QFETCH(QString, value);
        AdifLog log;
        log.header = {{"PROGRAMID", "", "Logger"}};
        log.records = {{{"CALL", "", "DL1ABC"}, {"COMMENT", "", value}}};
        for (const auto write : {&writeAdi, &writeAdx}) {
            QByteArray out;
            QString error;
            QVERIFY(write(log, out, error));
            AdifLog read;
            QVERIFY2(readAdifLog(out, read, error), qPrintable(error));
            QCOMPARE(read.records, log.records);
            QCOMPARE(read.header.first(), AdifField({"ADIF_VER", "", "3.1.4"}));
            QCOMPARE(read.header.sliced(1), log.header);
        }
    }

    // APP_ fields and USERDEF definitions and fields take their ADX elements, and come back as
    // they were.
    void applicationAndUserFields()
    {
        AdifLog log;
        log.header = {{"ADIF_VER", "", "3.0.5"},
                      {"USERDEF1", "N", "EPC"},
                      {"USERDEF2", "E", "SweaterSize,{S,M,L}"},
                      {"USERDEF3", "N", "ShoeSize,{5:20}"}};
        log.records = {{{"CALL", "", "VK9NS"},
                        {"sweatersize", "", "M"},
                        {"APP_MONOLOG_Compression", "s", "off"},
                        {"APP_LoTW_RXQSO", "", "2011-11-09"}}};
        QByteArray adx;
        QString error;
        QVERIFY(writeAdx(log, adx, error));
        for (const char* element :
             {"<ADIF_VER>3.1.4</ADIF_VER>", "<USERDEF FIELDID=\"1\" TYPE=\"N\">EPC</USERDEF>",
              "<USERDEF FIELDID=\"2\" TYPE=\"E\" ENUM=\"{S,M,L}\">SweaterSize</USERDEF>",
              "<USERDEF FIELDID=\"3\" TYPE=\"N\" RANGE=\"{5:20}\">ShoeSize</USERDEF>",
              "<USERDEF FIELDNAME=\"sweatersize\">M</USERDEF>",
              "<APP PROGRAMID=\"MONOLOG\" FIELDNAME=\"Compression\" TYPE=\"s\">off</APP>",
              "<APP PROGRAMID=\"LoTW\" FIELDNAME=\"RXQSO\">2011-11-09</APP>"})
            QVERIFY2(adx.contains(element), element);
        QVERIFY(adx.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        AdifLog read;
        QVERIFY(readAdifLog(adx, read, error));
        QCOMPARE(read.records, log.records);
        QCOMPARE(read.header.sliced(1), log.header.sliced(1));
    }

    // A name that is no XML name ("Seq (S)" of a real log) is kept through a USERDEF element.
    void namesThatAreNoXmlNames()
    {
        AdifLog log;
        log.records = {{{"CALL", "", "DL1ABC"}, {"Seq (S)", "", "001"}, {"1ST", "", "x"}}};
        QByteArray adx;
        QString error;
        QVERIFY(writeAdx(log, adx, error));
        QVERIFY(adx.contains("<USERDEF FIELDNAME=\"Seq (S)\">001</USERDEF>"));
        AdifLog read;
        QVERIFY(readAdifLog(adx, read, error));
        QCOMPARE(read.records, log.records);
    }

    void unwritableLogsAreRefused_data()
    {
        QTest::addColumn<bool>("adx");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("reason");
        QTest::newRow("control character in ADX")
            << true << "NAME" << QStringLiteral("Jo\x01")
            << QStringLiteral("record 1: NAME holds the character U+0001, which XML cannot carry");
        QTest::newRow("name with a colon in the tagged form")
            << false << "A:B" << QStringLiteral("x")
            << QStringLiteral("record 1: the field name A:B cannot be written as a tag");
        QTest::newRow("name with a \"<\" in the tagged form")
            << false << "A<B" << QStringLiteral("x")
            << QStringLiteral("record 1: the field name A<B cannot be written as a tag");
    }
    void unwritableLogsAreRefused()
    {
        QFETCH(bool, adx);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, reason);
        AdifLog log;
        log.records = {{{"CALL", "", "DL1ABC"}, {name, "", value}}};
        QByteArray out;
        QString error;
        QVERIFY(!(adx ? writeAdx(log, out, error) : writeAdi(log, out, error)));
        QCOMPARE(error, reason);
    }

    // A damaged record would be lost from the other form without a word: the log is refused.
    void damagedTaggedLogsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QString>("reason");
        QTest::newRow("length that swallows the next record")
            << adifQso("DL1ABC", "20111109", "1015", "<NAME:24>Hans") +
                   adifQso("DL2ABC", "20111109", "1015")
            << QStringLiteral("record 1: the length of NAME does not fit its value");
        QTest::newRow("tag without length digits")
            << adifQso("DL1ABC", "20111109", "1015") + "<CALL:6>DL2ABC <NAME:>x <EOR>"
            << QStringLiteral("record 2: the tag <NAME:> has no length");
    }
    void damagedTaggedLogsAreRefused()
    {
        QFETCH(QByteArray, log);
        QFETCH(QString, reason);
        QString error;
        QVERIFY(otherForm(log, &error).isEmpty());
        QCOMPARE(error, reason);
    }

    // Every tagged log of the corpus, written as ADX, converts to the same cards, counts and
    // program values; a log refused for export is one whose conversion stops at damage. ADX
    // written back in the tagged form converts to the same cards again.
    void corpusRoundTrips()
    {
        const QString folder = sharedPath("data/adif");
        if (!QFile::exists(folder))
            QSKIP("no ADIF corpus");
        RecordingMessageSink sink;
        for (const QString& name : taggedLogs(folder)) {
            const QByteArray tagged = fileBytes(name);
            Conversion original;
            const QList<Card> cards = original.run(tagged);
            QString error;
            const QByteArray adx = otherForm(tagged, &error);
            if (adx.isEmpty()) {
                QVERIFY2(!original.result.completed, qPrintable(name + ": " + error));
                continue;
            }
            Conversion fromAdx;
            QVERIFY2(fromAdx.run(adx) == cards, qPrintable(name));
            QCOMPARE(fromAdx.result.qsoCount, original.result.qsoCount);
            QCOMPARE(fromAdx.result.completed, original.result.completed);
            QCOMPARE(fromAdx.result.programId, original.result.programId);
            Conversion back;
            QVERIFY2(back.run(otherForm(adx)) == cards, qPrintable(name));
        }
    }

    // The real ADX exports, written in the tagged form, convert to their own cards.
    void realAdxExportsRoundTrip()
    {
        const QString folder = sharedPath("data/adif");
        if (!QFile::exists(folder))
            QSKIP("no ADIF corpus");
        RecordingMessageSink sink;
        QDirIterator it(folder, {"*.adx"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString name = it.next();
            const QByteArray adx = fileBytes(name);
            Conversion original;
            const QList<Card> cards = original.run(adx);
            QVERIFY2(original.result.completed, qPrintable(name));
            Conversion back;
            QVERIFY2(back.run(otherForm(adx)) == cards, qPrintable(name));
        }
    }
};

QTEST_GUILESS_MAIN(TestAdifExport)
#include "tst_adifexport.moc"
