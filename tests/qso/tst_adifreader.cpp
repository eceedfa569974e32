// The ADIF reader: value formats, records and fields, the QSO items, failures, real logs.
#include "QsoTestSupport.h"

#include "qso/AdifFormats.h"
#include "support/LimitedChild.h"
#include "support/NotAFile.h"
#include "support/RecordingMessageSink.h"
#include "support/TestPaths.h"
#include "utils/CodePage.h"
#include "utils/FileSnapshot.h"
#include "utils/QuotedInput.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <atomic>
#include <thread>

using namespace vq;
using namespace vq::test;

class TestAdifReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The code page is set once for the whole run. utf8LogIsStoredInTheCodePage expects the byte
    // 0xFC for ü, which holds only in this single-byte page.
    void initTestCase() { QVERIFY(setCodePage(QStringLiteral("windows-1252"))); }

    // Each row gives the raw ADIF date, a format number and the expected text. Formats 0 to 2 are
    // known, and an unknown number (7) returns the text unchanged. A text of the wrong length
    // gives a fixed marker, while an eight-character text with a bad month is passed through as it
    // is.
    void dateFormat_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("day, month name, year")
            << QByteArray("20111109") << 0 << QByteArray("09 Nov 2011");
        QTest::newRow("day-month-year") << QByteArray("20111109") << 1 << QByteArray("09-11-2011");
        QTest::newRow("short year") << QByteArray("20111109") << 2 << QByteArray("09-11-11");
        QTest::newRow("unknown format keeps the text")
            << QByteArray("20111109") << 7 << QByteArray("20111109");
        // Only the length decides this case: seven characters give "WRONG DATE" instead of the
        // input. The rows below keep their input even though their contents are invalid.
        QTest::newRow("seven characters") << QByteArray("2011110") << 0 << QByteArray("WRONG DATE");
        QTest::newRow("month 13 keeps the text")
            << QByteArray("20111309") << 0 << QByteArray("20111309");
        QTest::newRow("month not a number")
            << QByteArray("2011ab09") << 0 << QByteArray("2011ab09");
    }
    // FormatAdifDate works on raw bytes and returns bytes, so expected values are compared byte
    // for byte.
    void dateFormat()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, format);
        QFETCH(QByteArray, expected);
        QCOMPARE(FormatAdifDate(text, format), expected);
    }

    // Only four or six characters are accepted. Six drops the seconds, so 101530 gives 10:15, and
    // any other length, including empty, gives an empty result.
    void timeFormat_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("HHMM") << QByteArray("1015") << QByteArray("10:15");
        QTest::newRow("HHMMSS drops seconds") << QByteArray("101530") << QByteArray("10:15");
        QTest::newRow("five characters") << QByteArray("10153") << QByteArray();
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    void timeFormat()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(FormatAdifTime(text), expected);
    }

    // Format 0 rounds to three decimals and format 1 gives one decimal. Format 2 gives whole
    // megahertz from 7 upward and one decimal below that. Unknown formats and empty input come
    // back unchanged.
    void freqFormat_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("three decimals") << QByteArray("14.02") << 0 << QByteArray("14.020");
        QTest::newRow("one decimal") << QByteArray("14.02") << 1 << QByteArray("14.0");
        QTest::newRow("whole megahertz from 7") << QByteArray("14.02") << 2 << QByteArray("14");
        QTest::newRow("below 7 one decimal") << QByteArray("3.5") << 2 << QByteArray("3.5");
        // With format 2, 7.09 becomes 7: the fraction is dropped, not rounded, while format 0 does
        // round.
        QTest::newRow("7.09 is cut, not rounded") << QByteArray("7.09") << 2 << QByteArray("7");
        // 14.0256 becomes 14.026 because the fourth decimal rounds the third one up.
        QTest::newRow("rounding to three decimals")
            << QByteArray("14.0256") << 0 << QByteArray("14.026");
        QTest::newRow("unknown format keeps the text")
            << QByteArray("14.02") << 5 << QByteArray("14.02");
        QTest::newRow("empty stays empty") << QByteArray() << 0 << QByteArray();
    }
    void freqFormat()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, format);
        QFETCH(QByteArray, expected);
        QCOMPARE(FormatAdifFreq(text, format), expected);
    }

    // Text that does not parse as a number throws ZkConversionError instead of being returned as
    // it is. A second decimal point is enough to fail.
    void freqThatIsNoNumberThrows()
    {
        QVERIFY_THROWS_EXCEPTION(ZkConversionError, FormatAdifFreq("14.0.2", 0));
        QVERIFY_THROWS_EXCEPTION(ZkConversionError, FormatAdifFreq("fourteen", 0));
    }

    // A value keeps every byte it declares; a tag written in a value is part of the value.
    void valuesHonourTheirLength_data()
    {
        // extra is appended after the call, date and time of one record, and field is the key
        // looked up on the resulting card.
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("line breaks stay in a value")
            << adifTag("NOTES", "line one\r\nline two") << "NOTES"
            << QByteArray("line one\r\nline two");
        // The declared length covers the whole text, so the <CALL:4> and <EOR> written inside it
        // are value bytes and are never parsed as tags.
        QTest::newRow("a tag inside a comment stays in it")
            << adifTag("COMMENT", "was <CALL:4>XX1X <EOR>") << "COMMENT"
            << QByteArray("was <CALL:4>XX1X <EOR>");
        QTest::newRow("record ends inside a comment stay in it")
            << adifTag("COMMENT", "<eor> <EOR> <Eor>") << "COMMENT"
            << QByteArray("<eor> <EOR> <Eor>");
        QTest::newRow("a marker after a record end inside a comment")
            << adifTag("COMMENT", "x <EOR> <APP_X> y") << "COMMENT"
            << QByteArray("x <EOR> <APP_X> y");
        // A type letter after the length (":S") is skipped, and only the four bytes counted by the
        // length are taken.
        QTest::newRow("type indicator skipped")
            << QByteArray("<NAME:4:S>Hans") << "NAME" << QByteArray("Hans");
        QTest::newRow("lower-case tag")
            << QByteArray("<name:4>Hans") << "NAME" << QByteArray("Hans");
        // When a tag repeats, the first value is kept and the later one is dropped.
        QTest::newRow("first tag of a name wins")
            << QByteArray("<NAME:4>Hans<NAME:3>Udo") << "NAME" << QByteArray("Hans");
        // The card key is spelled QSLStatus whatever letter case the tag uses in the log.
        QTest::newRow("QSLStatus from any letter case")
            << QByteArray("<qslstatus:1>Y") << "QSLStatus" << QByteArray("Y");
        QTest::newRow("further field kept as read")
            << QByteArray("<qth:6>Berlin") << "QTH" << QByteArray("Berlin");
        // IOTA is upper-cased, while an ordinary field such as QTH keeps its case.
        QTest::newRow("IOTA upper-cased")
            << QByteArray("<IOTA:6>eu-005") << "IOTA" << QByteArray("EU-005");
        // A tag without a colon carries no value. Reading goes on with the next tag, so NAME is
        // still found.
        QTest::newRow("marker without colon skipped")
            << QByteArray("<APP_LoTW_EOF><NAME:3>Udo") << "NAME" << QByteArray("Udo");
        QTest::newRow("frequency formatted")
            << QByteArray("<FREQ:5>14.02") << "FREQ" << QByteArray("14.020");
        // With no TIME_OFF in the record, the card gets the formatted TIME_ON, 10:15.
        QTest::newRow("time off defaults to time on")
            << QByteArray() << "TIME_OFF" << QByteArray("10:15");
    }
    // CALL is checked as well to show that the extra tags, for example a comment holding
    // <CALL:4>XX1X, did not replace the record's own call.
    void valuesHonourTheirLength()
    {
        QFETCH(QByteArray, extra);
        QFETCH(QString, field);
        QFETCH(QByteArray, expected);
        Conversion c;
        const QList<Card> cards = c.run(adifQso("DL1ABC", "20111109", "1015", extra));
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards[0].value(field), expected);
        QCOMPARE(cards[0].value("CALL"), QByteArray("DL1ABC"));
    }

    // sortOption is set to 4 here, as in the other tests that pick cards by position.
    void everyEndOfRecordEndsARecord()
    {
        Conversion c;
        c.settings.sortOption = 4;
        QByteArray text = adifQso("DL1ABC", "20111109", "1015") +
                          adifQso("DL2ABC", "20111109", "1016") +
                          adifQso("DL3ABC", "20111109", "1017");
        // Taking out the line break and mixing the case shows that an end-of-record tag is found
        // case-insensitively and needs no line break after it.
        text.replace("<EOR>\n", "<eoR>");
        // The fourth record has no end tag. It is left out without a message, and the conversion
        // still counts as completed.
        text.append("<CALL:6>DL4ABC<QSO_DATE:8>20111109<TIME_ON:4>1018");
        const QList<Card> cards = c.run(text);
        QCOMPARE(cards.size(), 3); // the last record has no end and is not converted
        QCOMPARE(cards[1].value("CALL"), QByteArray("DL2ABC"));
        QCOMPARE(c.result.qsoCount, 3);
        QVERIFY(c.result.completed);
    }

    // Text before <EOH> is a header, not a QSO, and its PROGRAMID is the one reported. Without a
    // header, the program id comes from the first record that carries one, here the second.
    void headerIsNoQso_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QByteArray>("programId");
        QTest::newRow("header with program id")
            << QByteArray("Exported log\n<ADIF_VER:5>3.1.4 <PROGRAMID:6>Logger<EOH>\n")
            << QByteArray("Logger");
        QTest::newRow("header beginning with a tag")
            << QByteArray("<ADIF_VER:5>3.1.4<PROGRAMID:6>Logger<eoh>") << QByteArray("Logger");
        QTest::newRow("no header: the first record that has one")
            << QByteArray() << QByteArray("InRec");
    }
    // Both logs give exactly two cards, so the header never becomes a card, and its tags are not
    // copied onto the first card.
    void headerIsNoQso()
    {
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, programId);
        Conversion c;
        c.settings.sortOption = 4;
        const QList<Card> cards =
            c.run(header + adifQso("DL1ABC", "20111109", "1015") +
                  adifQso("DL2ABC", "20111109", "1015", adifTag("PROGRAMID", "InRec")));
        QCOMPARE(cards.size(), 2);
        QVERIFY(!cards[0].contains("ADIF_VER"));
        QVERIFY(!cards[0].contains("PROGRAMID"));
        QCOMPARE(c.result.programId, programId);
    }

    // Upper-case USB is mapped to SSB. Modes get default reports: 59 for a phone mode such as LSB,
    // 599 for CW. Lower-case usb is not recognised, so it keeps its spelling and gets no default
    // report.
    void qsoItems_data()
    {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("USB becomes SSB") << adifTag("MODE", "USB") << "MODE" << QByteArray("SSB");
        QTest::newRow("SSB report default")
            << adifTag("MODE", "LSB") << "RST_RCVD" << QByteArray("59");
        QTest::newRow("CW report default")
            << adifTag("MODE", "CW") << "RST_SENT" << QByteArray("599");
        QTest::newRow("lower-case usb stays")
            << adifTag("MODE", "usb") << "MODE" << QByteArray("usb");
        QTest::newRow("lower-case usb gets no report")
            << adifTag("MODE", "usb") << "RST_SENT" << QByteArray();
        // A report given in the record replaces the default for its mode.
        QTest::newRow("report as given") << adifTag("MODE", "CW") + adifTag("RST_RCVD", "579")
                                         << "RST_RCVD" << QByteArray("579");
        // The words "qsl via" and the trailing blank are removed, and the call is upper-cased.
        QTest::newRow("via written with qsl via")
            << adifTag("QSL_VIA", "qsl via dl1xyz ") << "QSL_VIA" << QByteArray("DL1XYZ");
        QTest::newRow("via upper-cased")
            << adifTag("QSL_VIA", "dl1xyz") << "QSL_VIA" << QByteArray("DL1XYZ");
        QTest::newRow("date as formatted")
            << QByteArray() << "QSO_DATE" << QByteArray("09 Nov 2011");
        QTest::newRow("call upper-cased") << QByteArray() << "CALL" << QByteArray("DL1ABC");
    }
    // The call is passed in lower case, so the "call upper-cased" row checks the conversion itself
    // and not the input.
    void qsoItems()
    {
        QFETCH(QByteArray, extra);
        QFETCH(QString, field);
        QFETCH(QByteArray, expected);
        Conversion c;
        const QList<Card> cards = c.run(adifQso("dl1abc", "20111109", "1015", extra));
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards[0].value(field), expected);
    }

    // With viaDetermine on, a QSL_VIA value that is not a call ("e-mail") is removed from the
    // card. A valid call is kept and upper-cased.
    void viaDetermineDropsInvalidCalls()
    {
        Conversion c;
        c.settings.viaDetermine = true;
        c.settings.sortOption = 4;
        const QList<Card> cards =
            c.run(adifQso("DL1ABC", "20111109", "1015", adifTag("QSL_VIA", "e-mail")) +
                  adifQso("DL2ABC", "20111109", "1015", adifTag("QSL_VIA", "9a2xy")));
        QCOMPARE(cards.size(), 2);
        QVERIFY(!cards[0].contains("QSL_VIA"));
        QCOMPARE(cards[1].value("QSL_VIA"), QByteArray("9A2XY"));
    }

    // bad is a record that must fail, and shown is how the message quotes it: the record up to its
    // end tag, upper-cased, with the trailing blank before <EOR> dropped.
    void failuresEndTheConversion_data()
    {
        QTest::addColumn<QByteArray>("bad");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("tag length without digits")
            << QByteArray("<CALL:6>DL2ABC <NAME:>x <EOR>") << QByteArray("<CALL:6>DL2ABC <NAME:>X");
        // The day is past the end of its month, so the date cannot be encoded even though it has
        // eight digits.
        QTest::newRow("date that cannot be encoded")
            << adifQso("DL2ABC", "20111131", "1015")
            << QByteArray("<CALL:6>DL2ABC<QSO_DATE:8>20111131<TIME_ON:4>1015");
        // A five-digit time is neither HHMM nor HHMMSS.
        QTest::newRow("time that cannot be encoded")
            << adifQso("DL2ABC", "20111109", "10153")
            << QByteArray("<CALL:6>DL2ABC<QSO_DATE:8>20111109<TIME_ON:5>10153");
        QTest::newRow("frequency that is no number")
            << adifQso("dl2abc", "20111109", "1015", adifTag("FREQ", "abc"))
            << QByteArray("<CALL:6>DL2ABC<QSO_DATE:8>20111109<TIME_ON:4>1015<FREQ:3>ABC");
        // The value would take "Hans", the <EOR> and the next record's call.
        QTest::newRow("length that swallows the next record")
            << adifQso("DL2ABC", "20111109", "1015", "<NAME:24>Hans")
            << QByteArray("<CALL:6>DL2ABC<QSO_DATE:8>20111109<TIME_ON:4>1015<NAME:24>HANS");
        // 99999 bytes run well past the end of the whole log, not only past the record.
        QTest::newRow("length that runs past the end of the log")
            << adifQso("DL2ABC", "20111109", "1015", "<NAME:99999>Hans")
            << QByteArray("<CALL:6>DL2ABC<QSO_DATE:8>20111109<TIME_ON:4>1015<NAME:99999>HANS");
    }
    // The same log is converted twice: once from a file and once in memory. Each run must report
    // the same message, and the records before the bad one stay while the ones after it are never
    // converted.
    void failuresEndTheConversion()
    {
        QFETCH(QByteArray, bad);
        QFETCH(QByteArray, shown);
        RecordingMessageSink sink;
        Conversion c;
        const QByteArray log =
            adifQso("DL1ABC", "20111109", "1015") + bad + adifQso("DL3ABC", "20111109", "1015");
        // From a file, the record is read again for the message once the readers are done.
        QTemporaryDir dir;
        QFile file(dir.filePath("log.adi"));
        // The file starts with a UTF-8 byte order mark. The expected quote has none, so the mark
        // must not reach the message.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("\xEF\xBB\xBF" + log) > 0);
        file.close();
        // This result is thrown away. The run only matters for the message it adds to the sink.
        ConvertAdifFile(file.fileName(), c.table, c.resolver, c.settings);
        const QList<Card> cards = c.run(log);
        const QString message =
            "Can not convert ADIF file!\r\nError in line: \r\n" + QString::fromLatin1(shown);
        // Two identical texts: one from the file run and one from the in-memory run.
        QCOMPARE(sink.texts(), QStringList(2, message));
        QCOMPARE(c.result.errorString, message);
        QCOMPARE(sink.messages.first().caption, QStringLiteral("Error!"));
        // Only DL1ABC, the record before the failure, reaches a card. DL3ABC, which follows it, is
        // not converted, and completed is false.
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards[0].value("CALL"), QByteArray("DL1ABC"));
        QCOMPARE(c.result.qsoCount, 1);
        QVERIFY(!c.result.completed);
        // After a failure the table is expected in the state TZkState::vtsBrowise.
        QCOMPARE(c.table.State(), TZkState::vtsBrowise);
    }

    // Large logs are read by two threads, the second from a record end past the middle; the
    // cards, counts and messages must be those of one reader whatever the middle falls on.
    void twoReadersGiveWhatOneGives_data()
    {
        // The 40 records reuse seven calls (i % 7), so calls repeat. Times run 1000 to 1039 and
        // names N0 to N39, so records stay distinct.
        QTest::addColumn<QByteArray>("log");
        QByteArray calls;
        for (int i = 0; i < 40; ++i)
            calls +=
                adifQso("DL" + QByteArray::number(i % 7) + "ABC", "20111109",
                        QByteArray::number(1000 + i), adifTag("NAME", "N" + QByteArray::number(i)));
        // The cut is taken at the start of the first record at or after byte 2000, so some always
        // ends with whole records.
        const QByteArray some = calls.first(calls.indexOf("<CALL", 2000));
        QTest::newRow("calls spread over both halves") << calls;
        // The only PROGRAMID sits after the first copy of some, so the single reader and the
        // two-reader run must report the same late id.
        QTest::newRow("program id only after the middle")
            << some + adifQso("K1ABC", "20111109", "1200", adifTag("PROGRAMID", "late")) + some;
        // 6000 bytes of comment hold a literal <EOR> near their middle, so a split point can land
        // inside a value that contains a record-end text.
        const QByteArray comment =
            adifTag("COMMENT", QByteArray(3000, 'a') + "<EOR>" + QByteArray(3000, 'b'));
        QTest::newRow("middle inside a value holding a record end")
            << some + adifQso("K1ABC", "20111109", "1200", comment) + some;
        QTest::newRow("date failure in the first half")
            << adifQso("DL2ABC", "20111131", "1015") + calls;
        QTest::newRow("date failure in the second half")
            << calls + adifQso("DL9ZZZ", "20111131", "1015") + some;
        QTest::newRow("swallowing length in the second half")
            << calls + adifQso("DL9ZZZ", "20111109", "1015", "<NAME:24>Hans") + some;
        // The last record has no end tag and a length past the end, the case
        // lengthPastTheEndIsReported checks for one reader.
        QTest::newRow("length past the end") << calls + "<CALL:6>DL2ABC<NAME:99>Hans";
        // A header with no records at all gives no cards from either run.
        QTest::newRow("header and nothing else") << QByteArray("x <PROGRAMID:1>P <EOH>\n");
    }
    // parallelFrom is set to its two extremes, the largest qsizetype and 0. Both runs must agree
    // on cards, message texts, QSO count, completion and program id.
    void twoReadersGiveWhatOneGives()
    {
        QFETCH(QByteArray, log);
        // The check repeats with one and with three QSOs allowed per card, so cards holding
        // several QSOs are compared too.
        for (int perCard : {1, 3}) {
            RecordingMessageSink oneSink;
            Conversion one;
            one.settings.qsoCountOnQsl = perCard;
            one.settings.parallelFrom = std::numeric_limits<qsizetype>::max();
            const QList<Card> oneCards = one.run(log);
            RecordingMessageSink twoSink;
            Conversion two;
            two.settings.qsoCountOnQsl = perCard;
            two.settings.parallelFrom = 0;
            const QList<Card> twoCards = two.run(log);
            QCOMPARE(twoCards, oneCards);
            QCOMPARE(twoSink.texts(), oneSink.texts());
            QCOMPARE(two.result.qsoCount, one.result.qsoCount);
            QCOMPARE(two.result.completed, one.result.completed);
            QCOMPARE(two.result.programId, one.result.programId);
        }
    }

    // The trailing "<NAME:>x" has no end tag, so it is never converted. Its bad length is not
    // reported, and the conversion counts as completed.
    void badLengthAfterTheLastRecordIsNotConverted()
    {
        RecordingMessageSink sink;
        Conversion c;
        const QList<Card> cards = c.run(adifQso("DL1ABC", "20111109", "1015") + "<NAME:>x");
        QCOMPARE(cards.size(), 1);
        QVERIFY(sink.texts().isEmpty());
        QVERIFY(c.result.completed);
    }

    // A last record whose value runs past the end of the log: the log was cut short.
    void lengthPastTheEndIsReported()
    {
        // Unlike the previous test, the trailing record holds a value that runs past the end. This
        // is reported and leaves completed false, while the earlier record still becomes a card.
        RecordingMessageSink sink;
        Conversion c;
        const QList<Card> cards =
            c.run(adifQso("DL1ABC", "20111109", "1015") + "<CALL:6>DL2ABC<NAME:99>Hans");
        QCOMPARE(sink.texts(), QStringList{"Can not convert ADIF file!\r\nError in line: \r\n"
                                           "<CALL:6>DL2ABC<NAME:99>HANS"});
        QCOMPARE(cards.size(), 1);
        QVERIFY(!c.result.completed);
    }

    // The region list file does not exist. The message names Oblast.dat whatever path was set, and
    // conversion still goes on: the card gets AREA 11.
    void missingRegionListIsReported()
    {
        RecordingMessageSink sink;
        Conversion c;
        c.settings.regionFile = dataPath("qso/no-oblast.dat");
        const QList<Card> cards = c.run(adifQso("UA3ABC", "20111109", "1015"));
        QCOMPARE(sink.texts(), QStringList{"File not found: Oblast.dat!"});
        QCOMPARE(cards[0].value("AREA"), QByteArray("11"));
    }

    // ü takes two bytes in UTF-8, so the tag declares 7 bytes. The card stores it as the single
    // code-page byte 0xFC, and a log already holding that byte gives the same card.
    void utf8LogIsStoredInTheCodePage()
    {
        Conversion c;
        const QByteArray name = QString::fromUtf8("Jürgen").toUtf8(); // 7 bytes
        const QList<Card> cards =
            c.run(adifQso("DL1ABC", "20111109", "1015", adifTag("NAME", name)));
        QCOMPARE(cards[0].value("NAME"), QByteArray("J\xFCrgen"));
        Conversion latin;
        const QList<Card> same =
            latin.run(adifQso("DL1ABC", "20111109", "1015", adifTag("NAME", "J\xFCrgen")));
        QCOMPARE(same[0].value("NAME"), QByteArray("J\xFCrgen"));
    }

    // Lengths counted with CR LF breaks in a file whose breaks became LF run into the next tag.
    void lengthCountedWithCrLfDoesNotSwallowTheNextTag()
    {
        // A:CR:LF:B:CR:LF:C is 7 bytes, the declared length. With LF breaks those 7 bytes are
        // a\nb\nc\n<, running into the next tag. The value must still be a\nb\nc, and QSO_DATE
        // must still be read.
        Conversion c;
        const QList<Card> cards =
            c.run("<ADDRESS:7>a\nb\nc\n<QSO_DATE:8>20111109\n<TIME_ON:4>1015\n"
                  "<CALL:6>DL1ABC\n<EOR>\n");
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards[0].value("ADDRESS"), QByteArray("a\nb\nc"));
        QCOMPARE(cards[0].value("QSO_DATE"), QByteArray("09 Nov 2011"));
    }

    // A value of many megabytes fails as any bad value does, but the message quotes only the
    // start of its record.
    void hugeBadValueIsQuotedShortly()
    {
        // 15 million copies of "9x" make a FREQ value of 30 million bytes that is not a number.
        const QByteArray value = QByteArray("9x").repeated(15'000'000);
        const QByteArray bad = adifQso("DL2ABC", "20111109", "1015", adifTag("FREQ", value));
        RecordingMessageSink sink;
        Conversion c;
        const QList<Card> cards = c.run(adifQso("DL1ABC", "20111109", "1015") + bad);
        const QString record = QString::fromLatin1(bad.toUpper());
        // The quote is the first kMaxQuotedInput characters of the upper-cased record followed by
        // an ellipsis (U+2026), not the whole record.
        const QString message = "Can not convert ADIF file!\r\nError in line: \r\n" +
                                record.first(kMaxQuotedInput) + QChar(0x2026);
        QCOMPARE(sink.texts(), QStringList{message});
        QCOMPARE(c.result.errorString, message);
        QCOMPARE(cards.size(), 1);
        QVERIFY(!c.result.completed);
    }

    // reason is the exact errorString expected. A name without '/' is a kind of non-file that
    // makeNotAFile creates in the temporary directory, and a full path is used as it is.
    void unreadableFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << dataPath("qso/no-such.adi") << "No such file or directory";
        QTest::newRow("folder") << "folder"
                                << "is a folder, not a file";
        QTest::newRow("device") << "device"
                                << "is a device, not a file";
        QTest::newRow("FIFO without a writer") << "fifo"
                                               << "is a named pipe (FIFO), not a file";
        // /proc files say they are empty and then hold text: as a log that grew while it was
        // read.
        QTest::newRow("more bytes than its size") << "/proc/self/status"
                                                  << "the file changed while it was read";
    }
    // A file that cannot be read must give opened false and the exact reason. It adds no rows to
    // the table and shows no message: the reason goes only into the result.
    void unreadableFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        if (!name.contains('/'))
            name = makeNotAFile(name, dir.path());
        RecordingMessageSink sink;
        Conversion c;
        // Converting a record first leaves a separate conversion behind before the file is tried.
        c.run(adifQso("DL1ABC", "20111109", "1015"));
        // A FIFO without a writer would block an ordinary open for good.
        QVERIFY(runLimited(
            [&] {
                const AdifConversionResult result =
                    ConvertAdifFile(name, c.table, c.resolver, c.settings);
                return !result.opened && result.errorString == reason &&
                       c.table.RecordCount() == 0 && sink.messages.isEmpty();
            },
            {.wallSeconds = 20}));
    }

    // A logger rewriting its log while it is read: the log is cut short again and again during
    // the conversions. Each one converts what it read whole, or fails with its reason; the
    // program never dies (a mapped log died with SIGBUS).
    void logCutShortWhileRead()
    {
        // The file holds 200,000 records and is written four times. Each round, a second thread
        // halves the file with truncate while the conversion reads it, waiting 0, 3, 6 and then 9
        // ms between cuts.
        QTemporaryDir dir;
        const QString name = dir.filePath("log.adi");
        const QByteArray record = adifQso("DL1ABC", "20111109", "1015");
        const QByteArray full = record.repeated(200'000);
        QVERIFY(runLimited(
            [&] {
                for (int round = 0; round < 4; ++round) {
                    QFile file(name);
                    if (!file.open(QIODevice::WriteOnly) || file.write(full) != full.size())
                        return false;
                    file.close();
                    std::atomic<bool> reading = true;
                    std::thread cutter([&] {
                        // The size goes N, N/2, N/4 and so on until 0. The thread stops early once
                        // the reader is done or truncate fails.
                        for (qsizetype size = full.size(); reading && size > 0; size /= 2) {
                            std::this_thread::sleep_for(std::chrono::milliseconds(3 * round));
                            if (truncate(QFile::encodeName(name).constData(), size) != 0)
                                break;
                        }
                    });
                    Conversion c;
                    const AdifConversionResult result =
                        ConvertAdifFile(name, c.table, c.resolver, c.settings);
                    // reading is cleared only after the conversion returns, and the thread is
                    // joined before the file is rewritten in the next round.
                    reading = false;
                    cutter.join();
                    // Cuts made before the reader started can leave fewer records, and a completed
                    // run over them still counts as whole.
                    const bool whole = result.completed && result.qsoCount <= 200'000;
                    // refused is the outcome where the reader noticed the change and did not open
                    // the log, with the kFileChangedWhileRead reason.
                    const bool refused =
                        !result.opened && result.errorString == kFileChangedWhileRead;
                    // A cut that ends inside a record and lands before the reader looks is a
                    // damaged log like any other: the records before it convert.
                    const bool cutInsideRecord = result.opened && !result.completed &&
                                                 !result.errorString.isEmpty() &&
                                                 result.qsoCount < 200'000;
                    // Any other outcome prints its fields and fails the round.
                    if (!whole && !refused && !cutInsideRecord) {
                        qWarning("round %d: opened %d, completed %d, %d QSOs, \"%s\"", round,
                                 result.opened, result.completed, result.qsoCount,
                                 qPrintable(result.errorString));
                        return false;
                    }
                }
                return true;
            },
            {.cpuSeconds = 120, .wallSeconds = 600}));
    }

    // Every log of the corpus converts to the number of QSOs in the checked-in list (counted
    // apart from this reader); a log the list marks "incomplete" stops at a damaged record.
    void realLogs()
    {
        // The corpus is optional: without it the test is skipped, not failed.
        const QString folder = sharedPath("data/adif");
        if (!QFile::exists(folder))
            QSKIP("no ADIF corpus");
        CountryResolver resolver;
        const QString countries = runtimePath("CountryData/");
        // The second country file is loaded with kCountryFileDistrict, the first with 0.
        QVERIFY(resolver.LoadCountryFile(countries + "cty.dat", 0));
        QVERIFY(resolver.LoadCountryFile(countries + "country_district.dat", kCountryFileDistrict));
        // One table serves every log. Each log is checked by its result's qsoCount, never by the
        // table's row count.
        TZkTable table;
        CreateQsoTable(table);
        AdifConversionSettings settings;
        settings.qsoCountOnQsl = 3;
        settings.today = dayNumber(2026, 12, 12);
        settings.regionFile = runtimePath("oblast.dat");
        RecordingMessageSink sink;
        QFile list(dataPath("qso/real-log-counts.txt"));
        QVERIFY(list.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList listed;
        while (!list.atEnd()) {
            // Each line is name, tab, count and an optional third field. Lines with fewer than two
            // fields, or starting with '#', are skipped.
            const QStringList entry = QString::fromUtf8(list.readLine()).trimmed().split('\t');
            if (entry.size() < 2 || entry.first().startsWith('#'))
                continue;
            // A listed name may be a pattern ("*-sample.adi") standing for the files it matches.
            const QFileInfo pattern(folder + '/' + entry[0]);
            // A pattern is matched only inside its own folder. A pattern matching no file fails
            // with the entry quoted.
            const QStringList matches = pattern.dir().entryList({pattern.fileName()}, QDir::Files);
            QVERIFY2(!matches.isEmpty(), qPrintable(entry[0]));
            for (const QString& match : matches) {
                // Names are kept relative to the corpus folder, so files in subfolders compare
                // with the paths found by the walk below.
                const QString name = QDir(folder).relativeFilePath(pattern.dir().filePath(match));
                listed << name;
                const AdifConversionResult result =
                    ConvertAdifFile(folder + '/' + name, table, resolver, settings);
                QVERIFY2(result.opened, qPrintable(name));
                // value(2) is empty when the third field is absent, so a log counts as complete
                // unless it says "incomplete". For an incomplete log, only the failure is checked,
                // not its count.
                const bool complete = entry.value(2) != QLatin1String("incomplete");
                QVERIFY2(result.completed == complete, qPrintable(name));
                if (complete)
                    QVERIFY2(result.qsoCount == entry[1].toInt(),
                             qPrintable(name + ": " + QString::number(result.qsoCount)));
            }
        }
        // Every log of the corpus is in the list.
        QStringList present;
        // All files with these extensions are collected, subfolders included. A file missing from
        // the list, or matched by two entries, makes the sorted lists differ.
        QDirIterator it(folder, {"*.adi", "*.adif", "*.adx", "*.txt"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            present << QDir(folder).relativeFilePath(it.next());
        present.sort();
        listed.sort();
        QCOMPARE(listed, present);
    }

    // Each row names a test file of the corpus and the number of records it holds. Missing files
    // are skipped.
    void officialTestFilesConvertCompletely_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("records");
        QTest::newRow("3.1.5") << "farmergreg__adif/testdata/ADIF_315_test_QSOs_2024_11_28.adi"
                               << 6156;
        QTest::newRow("3.1.6") << "farmergreg__adif/testdata/ADIF_316_test_QSOs_2025_08_27.adi"
                               << 6191;
        QTest::newRow("3.1.7")
            << "SydneyOwl__AdifParser/AdifParser.Tests/ADIF_317_test_QSOs_2026_03_22.adi" << 6197;
    }
    // The QSO count and the table's row count must both equal the records, one row for each QSO.
    void officialTestFilesConvertCompletely()
    {
        QFETCH(QString, file);
        QFETCH(int, records);
        const QString name = sharedPath("data/adif/" + file);
        if (!QFile::exists(name))
            QSKIP("no ADIF corpus");
        Conversion c;
        RecordingMessageSink sink;
        c.result = ConvertAdifFile(name, c.table, c.resolver, c.settings);
        QVERIFY(c.result.completed);
        QCOMPARE(c.result.qsoCount, records);
        QCOMPARE(c.table.RecordCount(), records);
    }
};

// The slots run as a test program without a GUI application object.
QTEST_GUILESS_MAIN(TestAdifReader)
#include "tst_adifreader.moc"
