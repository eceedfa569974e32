// The ADX reader: fields and their names, cards like those of the tagged form, hostile XML, real
// exports.
#include "QsoTestSupport.h"

#include "qso/AdifSentMarking.h"
#include "qso/AdxReader.h"
#include "support/LimitedChild.h"
#include "support/RecordingMessageSink.h"
#include "support/TestPaths.h"
#include "utils/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {

// Builds one ADX record with a fixed date of 20111109 and time of 1015, with extra placed just
// before </RECORD>. The trailing newline gives each record its own line, which the line numbers in
// the failure messages depend on.
QByteArray adxQso(const QByteArray& call, const QByteArray& extra = {})
{
    return "<RECORD><CALL>" + call + "</CALL><QSO_DATE>20111109</QSO_DATE><TIME_ON>1015</TIME_ON>" +
           extra + "</RECORD>\n";
}

QByteArray adxLog(const QByteArray& records, const QByteArray& header = {})
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ADX>\n<HEADER>" + header +
           "</HEADER>\n<RECORDS>\n" + records + "</RECORDS>\n</ADX>\n";
}

// The header and records as the reader hands them on.
struct ReadFields
{
    AdifFields header;
    QList<AdifFields> records;
    // Holds what AdxReader::read returned; the handlers fill the other two fields.
    bool complete = false;
};

ReadFields readFields(const QByteArray& xml)
{
    ReadFields read;
    AdxHandlers handlers;
    handlers.header = [&](const AdifFields& fields) { read.header = fields; };
    // The qint64 argument is ignored, and every record gets the same empty QString back.
    handlers.record = [&](const AdifFields& fields, qint64) {
        read.records << fields;
        return QString();
    };
    read.complete = AdxReader(xml).read(handlers);
    return read;
}

// Hostile logs, each made where it is read (some are large).
enum class Hostile : int {
    // Each enumerator picks one case of hostileLog; the test rows pass it as an int and cast it
    // back.
    Unclosed,
    DeepNesting,
    BillionLaughs,
    ExternalEntity,
    HugeValue,
    InvalidUtf8,
    UndeclaredEntity,
    NotAdx,
};

QByteArray hostileLog(Hostile kind)
{
    const QByteArray good = adxQso("DL1ABC");
    switch (kind) {
    case Hostile::Unclosed:
        // Keeps everything before </RECORDS> and then opens a record and a CALL element, so the
        // document ends with ADX, RECORDS, RECORD and CALL all still open.
        return adxLog(good).first(adxLog(good).indexOf("</RECORDS>")) + "<RECORD><CALL>DL2ABC";
    case Hostile::DeepNesting:
        // A million opening <a> tags, none of them closed, sit inside the CALL of an unfinished
        // record.
        return adxLog(good + "<RECORD><CALL>" + QByteArray("<a>").repeated(1000000) + "</CALL>");
    case Hostile::BillionLaughs: {
        QByteArray dtd = "<!DOCTYPE ADX [\n<!ENTITY l0 \"ha\">\n";
        // Each entity l1..l9 is ten references to the one before it, and l0 is "ha". So l9 would
        // expand to 10^9 copies of "ha", which is 2,000,000,000 bytes.
        for (int i = 1; i < 10; ++i)
            dtd += "<!ENTITY l" + QByteArray::number(i) + " \"" +
                   QByteArray("&l" + QByteArray::number(i - 1) + ";").repeated(10) + "\">\n";
        QByteArray log = adxLog(good + adxQso("DL2ABC", "<NAME>&l9;</NAME>"));
        // The internal DTD goes in just before <ADX>, after the XML declaration line, as a
        // document type declaration must.
        return log.insert(log.indexOf("<ADX>"), dtd + "]>\n");
    }
    case Hostile::ExternalEntity: {
        QByteArray log = adxLog(good + adxQso("DL2ABC", "<NAME>&secret;</NAME>"));
        // The entity is declared with SYSTEM and a file URI, so expanding it would mean reading a
        // local file.
        return log.insert(log.indexOf("<ADX>"),
                          "<!DOCTYPE ADX [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>\n");
    }
    case Hostile::HugeValue:
        // 100 << 20 is 104,857,600 bytes of 'x', a hundred times the 1,048,576 limit the test row
        // expects in its message.
        return adxLog(good + adxQso("DL2ABC", "<NAME>" + QByteArray(100 << 20, 'x') + "</NAME>"));
    case Hostile::InvalidUtf8:
        // The lone byte 0xF6 is Latin-1 for ö, but it is not valid UTF-8, and the declaration says
        // UTF-8.
        return adxLog(good + adxQso("DL2ABC", "<NAME>J\xF6rg</NAME>"));
    case Hostile::UndeclaredEntity:
        // nbsp is not one of XML's predefined entities, and no DTD declares it here.
        return adxLog(good + adxQso("DL2ABC", "<NAME>&nbsp;</NAME>"));
    case Hostile::NotAdx:
        // The XML is well formed, but its root is html, with the good record wrapped in body.
        return "<?xml version=\"1.0\"?><html><body>" + good + "</body></html>";
    }
    // Reached only for an int that names no enumerator.
    return {};
}

} // namespace

class TestAdxReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Cards are stored in windows-1252, where ö is the byte 0xF6; the Unicode rows of cardsOfAdx
    // expect exactly that byte.
    void initTestCase() { QVERIFY(setCodePage(QStringLiteral("windows-1252"))); }

    void formIsChosenByContent_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<bool>("adx");
        QTest::newRow("XML declaration") << QByteArray("<?xml version=\"1.0\"?><ADX>") << true;
        // Leading whitespace and a lower-case root still count as ADX.
        QTest::newRow("ADX element in lower case") << QByteArray("\n  <adx>") << true;
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF<?xml ?>") << true;
        // The length is given explicitly because the constructor from a char pointer would stop at
        // the first NUL byte; these 10 bytes are "<?xml" in UTF-16LE.
        QTest::newRow("UTF-16 without byte-order mark")
            << QByteArray("<\0?\0x\0m\0l\0", 10) << true;
        QTest::newRow("tagged form with a header")
            << QByteArray("Log export\n<ADIF_VER:5>3.1.4<EOH>") << false;
        QTest::newRow("tagged form without a header") << QByteArray("<CALL:6>DL1ABC<EOR>") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void formIsChosenByContent()
    {
        QFETCH(QByteArray, start);
        QFETCH(bool, adx);
        // Only these first bytes decide the form; an empty start is taken as the tagged form.
        QCOMPARE(looksLikeAdx(start), adx);
    }

    // APP and USERDEF elements become the fields the tagged form writes as APP_P_F, USERDEFn
    // (with its enumeration or range) and the user field's own name.
    void fieldsAreNamedAsInTheTaggedForm()
    {
        const ReadFields read = readFields(adxLog(
            adxQso("VK9NS",
                   "<userdef FieldName=\"SHOESIZE\">11</userdef>"
                   "<APP PROGRAMID=\"MONOLOG\" FIELDNAME=\"Compression\" TYPE=\"s\">off</APP>"),
            "<ADIF_VER>3.1.4</ADIF_VER><USERDEF FIELDID=\"1\" TYPE=\"N\">EPC</USERDEF>"
            "<USERDEF FIELDID=\"2\" TYPE=\"E\" ENUM=\"{S,M,L}\">SWEATERSIZE</USERDEF>"
            "<USERDEF FIELDID=\"3\" TYPE=\"N\" RANGE=\"{5:20}\">SHOESIZE</USERDEF>"));
        QVERIFY(read.complete);
        // A header USERDEF becomes USERDEF plus its FIELDID, with TYPE as the type. ENUM or RANGE
        // is appended to the field name after a comma, and ADIF_VER, which has no TYPE, gets an
        // empty type.
        const AdifFields header{{"ADIF_VER", "", "3.1.4"},
                                {"USERDEF1", "N", "EPC"},
                                {"USERDEF2", "E", "SWEATERSIZE,{S,M,L}"},
                                {"USERDEF3", "N", "SHOESIZE,{5:20}"}};
        QCOMPARE(read.header, header);
        QCOMPARE(read.records.size(), 1);
        // Fields keep their document order. The lower-case userdef element is found by its
        // FieldName, and the APP name keeps the FIELDNAME's own letter case.
        const AdifFields record{{"CALL", "", "VK9NS"},
                                {"QSO_DATE", "", "20111109"},
                                {"TIME_ON", "", "1015"},
                                {"SHOESIZE", "", "11"},
                                {"APP_MONOLOG_Compression", "s", "off"}};
        QCOMPARE(read.records.first(), record);
    }

    void cardsOfAdx_data()
    {
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("names in any letter case")
            << QByteArray("<adx><records><Record><call>dl1abc</call><qso_date>20111109</qso_date>"
                          "<Time_On>1015</Time_On><name>Hans</name></Record></records></adx>")
            << QByteArray("NAME") << QByteArray("Hans");
        QTest::newRow("blanks and line breaks kept")
            << adxLog(adxQso("DL1ABC", "<NAME>  Hans\n Peter </NAME>")) << QByteArray("NAME")
            << QByteArray("  Hans\n Peter ");
        // UTF-8 ö (C3 B6) becomes 0xF6 in the code page. The check mark (E2 9C 85) has no
        // windows-1252 byte and turns into '?'.
        QTest::newRow("Unicode stored in the code page")
            << adxLog(adxQso("DL1ABC", "<NAME>J\xC3\xB6rg \xE2\x9C\x85</NAME>"))
            << QByteArray("NAME") << QByteArray("J\xF6rg ?");
        // &amp; and &lt; are predefined entities, and &#x4A; is the character reference for 'J'.
        QTest::newRow("entities and character references")
            << adxLog(adxQso("DL1ABC", "<QTH>A&amp;B &#x4A;&lt;</QTH>")) << QByteArray("QTH")
            << QByteArray("A&B J<");
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + adxLog(adxQso("DL1ABC"))
                                         << QByteArray("CALL") << QByteArray("DL1ABC");
        // QTH and qth name the same field regardless of case, and only the first value is kept.
        QTest::newRow("first field of a name wins")
            << adxLog(adxQso("DL1ABC", "<QTH>Berlin</QTH><qth>Bonn</qth>")) << QByteArray("QTH")
            << QByteArray("Berlin");
        // A record's USERDEF whose FIELDNAME matches a table field, in any case, fills that field.
        QTest::newRow("user field of a table field's name")
            << adxLog(adxQso("DL1ABC", "<USERDEF FIELDNAME=\"qth\">Bonn</USERDEF>"))
            << QByteArray("QTH") << QByteArray("Bonn");
        // A QTH in the header never reaches the card, so the card's value is empty.
        QTest::newRow("header fields are no QSO's")
            << adxLog(adxQso("DL1ABC"), "<QTH>Header</QTH>") << QByteArray("QTH") << QByteArray();
        const QString utf16 = QString::fromUtf8(
            adxLog(adxQso("DL1ABC", "<NAME>J\xC3\xB6rg</NAME>")).replace("UTF-8", "UTF-16"));
        QTest::newRow("UTF-16") << QByteArray(QStringEncoder(QStringEncoder::Utf16LE)(utf16))
                                << QByteArray("NAME") << QByteArray("J\xF6rg");
    }
    void cardsOfAdx()
    {
        QFETCH(QByteArray, log);
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, value);
        RecordingMessageSink sink;
        Conversion c;
        // Every row holds a single QSO, so exactly one card is expected.
        const QList<Card> cards = c.run(log);
        // Any message at all, even a warning, fails the row.
        QCOMPARE(sink.texts(), QStringList());
        QVERIFY(c.result.completed);
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards[0].value(QString::fromLatin1(field)), value);
    }

    // One log in both forms gives the same cards and program values.
    void sameCardsAsTheTaggedForm()
    {
        // The tagged log has free text before its header. Its second QSO writes the call in lower
        // case and gives a six-digit time, and the ADX log mirrors both.
        const QByteArray tagged =
            "Export\n" + adifTag("PROGRAMID", "Logger") + adifTag("PROGRAMVERSION", "2.0") +
            "<EOH>\n" + adifQso("DL1ABC", "20111109", "1015", adifTag("MODE", "USB")) +
            adifQso("dl1abc", "20111110", "101530", adifTag("FREQ", "14.02")) +
            adifQso("9A2XY", "20111109", "1015", adifTag("QSL_VIA", "qsl via DL3ABC"));
        const QByteArray adx =
            adxLog(adxQso("DL1ABC", "<MODE>USB</MODE>") +
                       "<RECORD><CALL>dl1abc</CALL><QSO_DATE>20111110</QSO_DATE>"
                       "<TIME_ON>101530</TIME_ON><FREQ>14.02</FREQ></RECORD>" +
                       adxQso("9A2XY", "<QSL_VIA>qsl via DL3ABC</QSL_VIA>"),
                   "<PROGRAMID>Logger</PROGRAMID><PROGRAMVERSION>2.0</PROGRAMVERSION>");
        Conversion fromTagged;
        Conversion fromAdx;
        fromTagged.settings.qsoCountOnQsl = 2;
        fromAdx.settings.qsoCountOnQsl = 2;
        const QList<Card> expected = fromTagged.run(tagged);
        // Three QSOs at two per card make two cards: DL1ABC and dl1abc share one card, and 9A2XY
        // gets the other. So the call's letter case does not split cards.
        QCOMPARE(expected.size(), 2);
        QCOMPARE(fromAdx.run(adx), expected);
        QCOMPARE(fromAdx.result.programId, QByteArray("Logger"));
        QCOMPARE(fromAdx.result.programVersion, QByteArray("2.0"));
        // qsoCount counts QSOs, not cards.
        QCOMPARE(fromAdx.result.qsoCount, 3);
    }

    // Counting a selection reads the ADX form as such; marking sent, which rewrites records of
    // the tagged form byte for byte, refuses it with the reason.
    void selectionCountsAndSentMarking()
    {
        Conversion c;
        const QByteArray adx = adxLog(adxQso("DL1ABC") + adxQso("DL2ABC") + adxQso("DL1ABC"));
        const QByteArray tagged = adifQso("DL1ABC", "20111109", "1015") +
                                  adifQso("DL2ABC", "20111109", "1015") +
                                  adifQso("DL1ABC", "20111109", "1015");
        c.settings.qsoCountOnQsl = 2;
        // Both forms are counted with the same resolver and settings, so any difference can come
        // only from reading the form.
        const SelectionCounts fromAdx = countSelection(adx, c.resolver, c.settings);
        const SelectionCounts fromTagged = countSelection(tagged, c.resolver, c.settings);
        QCOMPARE(fromAdx.total, 3);
        QCOMPARE(fromAdx.total, fromTagged.total);
        QCOMPARE(fromAdx.selected, fromTagged.selected);
        QCOMPARE(fromAdx.cards, fromTagged.cards);
        QString reason;
        // An empty second argument and a default SentMark are enough, because the ADX form is
        // refused before anything else matters.
        QVERIFY(!markSentRecords(adx, {}, SentMark{}, &reason));
        QVERIFY2(reason.contains("tagged form"), qPrintable(reason));
    }

    // Failures as in the tagged form: the message names the line and the reason, and the cards
    // of the records before stay.
    void failuresNameLineAndReason_data()
    {
        QTest::addColumn<QByteArray>("bad");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date that cannot be encoded")
            << QByteArray("<RECORD><CALL>DL2ABC</CALL><QSO_DATE>20111131</QSO_DATE>"
                          "<TIME_ON>1015</TIME_ON></RECORD>\n")
            << QStringLiteral("6: the QSO date or time cannot be read");
        QTest::newRow("frequency that is no number")
            << adxQso("DL2ABC", "<FREQ>abc</FREQ>")
            << QStringLiteral("6: 'abc' is not a valid floating point value");
        QTest::newRow("mismatched end tag")
            << QByteArray("<RECORD>\n<CALL>DL2ABC</NAME>")
            << QStringLiteral("7: Opening and ending tag mismatch.");
        QTest::newRow("element inside a field")
            << QByteArray("<RECORD>\n\n<NAME><b>Hans</b></NAME>")
            << QStringLiteral("8: <b> nested deeper than a field");
        QTest::newRow("APP without its program")
            << QByteArray("<RECORD><APP FIELDNAME=\"X\">1</APP>")
            << QStringLiteral("6: an APP element lacks PROGRAMID or FIELDNAME");
    }
    void failuresNameLineAndReason()
    {
        QFETCH(QByteArray, bad);
        QFETCH(QString, shown);
        RecordingMessageSink sink;
        Conversion c;
        // The bad record sits between two good ones. The card of DL3ABC, which comes after the
        // failure, must not appear.
        const QList<Card> cards = c.run(adxLog(adxQso("DL1ABC") + bad + adxQso("DL3ABC")));
        // The whole message must match exactly, including the \r\n breaks and the line prefix in
        // shown.
        const QString message = "Can not convert ADIF file!\r\nError in line: \r\n" + shown;
        QCOMPARE(sink.texts(), QStringList(message));
        QCOMPARE(sink.messages.first().caption, QStringLiteral("Error!"));
        QCOMPARE(c.result.errorString, message);
        QVERIFY(!c.result.completed);
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards[0].value("CALL"), QByteArray("DL1ABC"));
    }

    // Each is refused quickly and within a small memory budget, with a message, keeping the QSO
    // read before it; none reads a file or expands an entity.
    void hostileXmlIsRefused_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unclosed elements")
            << int(Hostile::Unclosed) << QStringLiteral("Premature end of document.");
        QTest::newRow("a million nested elements")
            << int(Hostile::DeepNesting) << QStringLiteral("nested deeper than a field");
        QTest::newRow("billion laughs")
            << int(Hostile::BillionLaughs)
            << QStringLiteral("a document type declaration is not read");
        QTest::newRow("DTD naming a file")
            << int(Hostile::ExternalEntity)
            << QStringLiteral("a document type declaration is not read");
        QTest::newRow("100 MB value")
            << int(Hostile::HugeValue) << QStringLiteral("a value is longer than 1048576");
        QTest::newRow("invalid UTF-8")
            << int(Hostile::InvalidUtf8) << QStringLiteral("incorrectly encoded");
        QTest::newRow("undeclared entity")
            << int(Hostile::UndeclaredEntity) << QStringLiteral("nbsp");
        QTest::newRow("other XML") << int(Hostile::NotAdx) << QStringLiteral("not <ADX>");
    }
    void hostileXmlIsRefused()
    {
        QFETCH(int, kind);
        QFETCH(QString, reason);
        // With other XML the root is refused first. A DTD comes before any record, so none of
        // these three cases produces a card.
        const bool keepsFirst = Hostile(kind) != Hostile::NotAdx &&
                                Hostile(kind) != Hostile::BillionLaughs &&
                                Hostile(kind) != Hostile::ExternalEntity;
        // The checks come back as one bool rather than through QVERIFY, because QVERIFY returns
        // from a void function and cannot be used in this bool lambda. The braces hold the limits
        // runLimited applies.
        const bool passed = runLimited(
            [&] {
                RecordingMessageSink sink;
                Conversion c;
                const QList<Card> cards = c.run(hostileLog(Hostile(kind)));
                // A DTD comes before any record.
                const bool readBefore =
                    keepsFirst ? cards.size() == 1 && cards[0].value("CALL") == "DL1ABC"
                               : cards.isEmpty();
                // There must be exactly one message, it must start like every conversion failure,
                // and it must name the row's reason.
                const bool told = sink.texts().size() == 1 &&
                                  sink.texts().first().startsWith("Can not convert ADIF file!") &&
                                  sink.texts().first().contains(reason);
                if (!told)
                    qWarning() << sink.texts();
                // A refused log must also leave the result marked as not completed.
                return readBefore && told && !c.result.completed;
            },
            {10, 30, rlim_t(1) << 30});
        QVERIFY(passed);
    }

    // A file of the corpus; its name may be a pattern standing for the one file it matches.
    static QString corpusFile(const QString& relative)
    {
        const QFileInfo pattern(sharedPath("data/adif/" + relative));
        // The file name may hold wildcards; only regular files in the pattern's folder are listed.
        const QStringList matches = pattern.dir().entryList({pattern.fileName()}, QDir::Files);
        // The single match is used. With no match or several matches the pattern path comes back
        // unchanged, so the conversion of that row fails.
        return matches.size() == 1 ? pattern.dir().filePath(matches.first()) : pattern.filePath();
    }

    // Every good export of the corpus that has a tagged sibling gives as many QSOs as the sibling.
    void realExportsMatchTheirTaggedSiblings_data()
    {
        QTest::addColumn<QString>("adx");
        QTest::addColumn<QString>("tagged");
        const QString results = QStringLiteral("tcort__adif-notes/results/");
        QTest::newRow("HRD") << results + "hrd-20250920-ki2d/hrd.adx"
                             << results + "hrd-20250920-ki2d/hrd.adi";
        QTest::newRow("MacLoggerDX") << results + "macloggerdx-20250926-ki2d/macloggerdx.adx"
                                     << results + "macloggerdx-20250926-ki2d/macloggerdx.adi";
        // The sibling's name and extension differ here, so each row names both paths in full.
        QTest::newRow("RUMlogNG") << results + "rumlogng-20250919-ki2d/rumlog.adx"
                                  << results + "rumlogng-20250919-ki2d/rumlogng.adif";
        QTest::newRow("ADIF sample") << "k0swe__adif-parser-ts/test/data/*-sample.adx"
                                     << "k0swe__adif-parser-ts/test/data/*-sample.adi";
    }
    void realExportsMatchTheirTaggedSiblings()
    {
        QFETCH(QString, adx);
        QFETCH(QString, tagged);
        if (!QFile::exists(sharedPath("data/adif")))
            QSKIP("no ADIF corpus");
        RecordingMessageSink sink;
        Conversion fromAdx;
        Conversion fromTagged;
        // ConvertAdifFile is called directly with the Conversion's own table, resolver and
        // settings, and its result is kept for the checks.
        fromAdx.result =
            ConvertAdifFile(corpusFile(adx), fromAdx.table, fromAdx.resolver, fromAdx.settings);
        fromTagged.result = ConvertAdifFile(corpusFile(tagged), fromTagged.table,
                                            fromTagged.resolver, fromTagged.settings);
        QVERIFY(fromAdx.result.completed);
        // A count above zero keeps two failed reads, both at zero, from passing as equal.
        QVERIFY(fromAdx.result.qsoCount > 0);
        QCOMPARE(fromAdx.result.qsoCount, fromTagged.result.qsoCount);
        // One sink watches both conversions, so neither form may report anything.
        QCOMPARE(sink.texts(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestAdxReader)
#include "tst_adxreader.moc"
