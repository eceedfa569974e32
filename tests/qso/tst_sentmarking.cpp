// Marking printed QSOs as sent in a new copy of the log: the bytes written, what the reader
// reads back, and which cards printed pages hold.
#include "QsoTestSupport.h"

#include "print/PrintedCards.h"
#include "qso/AdifSentMarking.h"
#include "qso/CardQsos.h"
#include "support/RecordingMessageSink.h"
#include "support/TestPaths.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {

// Date carried by every SentMark below; the expected texts show it written as the QSLSDATE value
// in YYYYMMDD form.
const QDate kToday(2026, 12, 13);

// One card per QSO in file order, with the spans of their records.
ConvertedLog convertInFileOrder(QByteArrayView log)
{
    // With no sorting, card index n is the n-th QSO record of the file, so the tests can pick
    // records by position.
    AdifConversionSettings settings;
    settings.sortOption = kSortNone;
    // Without this, result.cardQsos would hold no record spans for spansOf to read.
    settings.keepCardQsos = true;
    return convertWithSmallCountries(log, settings);
}

QByteArray readFile(const QString& name)
{
    QFile file(name);
    // A file that cannot be opened reads as an empty array, so a comparison with the expected
    // bytes fails instead of the test stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Collects the byte spans of the chosen cards in the order they are listed. Each card is asked for
// as a one-card range, so {3, 0, 1} gives card 3's spans first.
std::vector<LogSpan> spansOf(const CardQsos& cards, const QList<int>& chosen)
{
    std::vector<LogSpan> spans;
    for (int card : chosen)
        for (const LogSpan& span : cards.spansOfCards(card, card))
            spans.push_back(span);
    return spans;
}

// A log as a logger writes it, with QSL fields present or not, in any letter case.
QByteArray generatedLog(int qsos)
{
    // A fixed seed makes the same log on every run, so a failing row can be reproduced.
    QRandomGenerator random(21);
    // An empty entry leaves the field out; the rest mix the usual values with a lowercase one and
    // uncommon ones.
    const QByteArrayList sent = {"", "Y", "N", "R", "Q", "r", "I"};
    // The blank " " is a via that the read-back test counts as empty, because it trims before
    // checking.
    const QByteArrayList via = {"", "B", "D", "E", " "};
    QByteArray log = "Generated log\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:4>test <EOH>\r\n";
    for (int i = 0; i < qsos; ++i) {
        QByteArray extra = adifTag("BAND", "20m");
        const QByteArray s = sent[random.bounded(sent.size())];
        if (!s.isEmpty())
            extra += random.bounded(2) ? adifTag("QSL_SENT", s) : adifTag("qsl_sent", s);
        if (random.bounded(2))
            extra += adifTag("QSL_SENT_VIA", via[random.bounded(via.size())]);
        if (random.bounded(3) == 0)
            extra += "<QSLSDATE:8:D>20200101";
        // The comment's value holds text that looks like a QSL_SENT tag; marking must leave it as
        // it is and not take it for a field.
        extra += adifTag("COMMENT", "<QSL_SENT:1>N " + QByteArray::number(i));
        // Calls repeat every 9 QSOs and times every 50, so many records share values.
        log += adifQso("DL" + QByteArray::number(i % 9) + "ABC", "20240101",
                       QByteArray::number(1000 + i % 50), extra);
        // Puts a carriage return before the final byte of the log so far, which ends the record
        // just added.
        log.insert(log.size() - 1, '\r');
    }
    return log;
}

// Each slot is a separate QTest case; the _data slots feed rows to the slot of the same name.
class TestSentMarking : public QObject
{
    Q_OBJECT

private slots:
    void writesOnlyTheThreeFields();
    void readsBackWithOnlyTheMarkedFieldsChanged_data();
    void readsBackWithOnlyTheMarkedFieldsChanged();
    void cardsOfPrintedPages_data();
    void cardsOfPrintedPages();
    void refusesWhatItMustNotWrite();
    void suggestsTheLogsNameWithSent();
};

// Expected result: an existing QSL_SENT value is replaced by Y, keeping the tag's own case and
// type. An empty via gets B, while a set via such as D is kept. An existing QSLSDATE takes the new
// date in place and keeps its :D. Missing fields are added before the end-of-record tag, each
// followed by a space. The header's QSL_SENT and the unchosen record are left unchanged.
void TestSentMarking::writesOnlyTheThreeFields()
{
    // A value holding a tag, placed in the last record just before its end, so the added fields
    // must follow it without reading into it.
    const QByteArray comment = adifTag("COMMENT", "<QSL_SENT:1>N");
    const QByteArray log =
        "Header <QSL_SENT:1>N\r\n<EOH>\r\n"
        "<call:6>DL1ABC<qsl_sent:1:S>r<QSO_DATE:8>20240101<TIME_ON:4>1000<qsl_sent_via:0> <eor>\r\n"
        "<CALL:5>9A2XY<QSLSDATE:8:D>20200101<QSO_DATE:8>20240102<TIME_ON:4>1000"
        "<QSL_SENT_VIA:1>D<EOR>\r\n"
        "<CALL:5>K1ABC<QSO_DATE:8>20240103<TIME_ON:4>1000<QSL_SENT:1>R<EOR>\n"
        "<CALL:5>K2ABC<QSO_DATE:8>20240104<TIME_ON:4>1000" +
        comment + "<EOR>\n";
    const ConvertedLog converted = convertInFileOrder(log);
    // Only the four QSO records count; the header is not a card.
    QCOMPARE(converted.cards.size(), 4);
    QString reason;
    // Cards are given out of order and card 2 (K1ABC) is left out; its R must survive.
    const std::optional<QByteArray> marked = markSentRecords(
        log, spansOf(*converted.result.cardQsos, {3, 0, 1}), SentMark{kToday, "B"}, &reason);
    QVERIFY2(marked, qPrintable(reason));
    QCOMPARE(*marked,
             "Header <QSL_SENT:1>N\r\n<EOH>\r\n"
             "<call:6>DL1ABC<qsl_sent:1:S>Y<QSO_DATE:8>20240101<TIME_ON:4>1000<qsl_sent_via:1>B "
             "<QSLSDATE:8>20261213 <eor>\r\n"
             "<CALL:5>9A2XY<QSLSDATE:8:D>20261213<QSO_DATE:8>20240102<TIME_ON:4>1000"
             "<QSL_SENT_VIA:1>D<QSL_SENT:1>Y <EOR>\r\n"
             "<CALL:5>K1ABC<QSO_DATE:8>20240103<TIME_ON:4>1000<QSL_SENT:1>R<EOR>\n"
             "<CALL:5>K2ABC<QSO_DATE:8>20240104<TIME_ON:4>1000" +
                 comment + "<QSL_SENT:1>Y <QSLSDATE:8>20261213 <QSL_SENT_VIA:1>B <EOR>\n");
}

// Rows are the generated log plus every .adi or .adif file under the shared data folder that names
// QSL_SENT in upper or lower case. Files without those fields are not added.
void TestSentMarking::readsBackWithOnlyTheMarkedFieldsChanged_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::newRow("generated log") << generatedLog(500);
    const QString folder = sharedPath("data/adif");
    QDirIterator it(folder, {"*.adi", "*.adif"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next();
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray log = file.readAll();
        if (log.contains("QSL_SENT") || log.contains("qsl_sent"))
            QTest::addRow("%s", qPrintable(QDir(folder).relativeFilePath(name))) << log;
    }
}

// Every third QSO is marked. The reader finds the same QSOs with QSL_SENT Y, QSLSDATE today and
// the via filled where it was empty, and every byte outside the marked records is the same.
void TestSentMarking::readsBackWithOnlyTheMarkedFieldsChanged()
{
    QFETCH(QByteArray, log);
    RecordingMessageSink messages;
    const ConvertedLog before = convertInFileOrder(log);
    // Without a whole conversion the cards and spans would not line up with the file, so such logs
    // are skipped rather than failed.
    if (!before.result.completed || before.cards.isEmpty())
        QSKIP("the log does not convert whole");
    QList<int> chosen;
    // Marks cards 0, 3, 6 and so on; the list stays ascending, which the gap walk below depends
    // on.
    for (int card = 0; card < before.cards.size(); card += 3)
        chosen << card;
    QString reason;
    const std::optional<QByteArray> marked = markSentRecords(
        log, spansOf(*before.result.cardQsos, chosen), SentMark{kToday, "B"}, &reason);
    QVERIFY2(marked, qPrintable(reason));

    const ConvertedLog after = convertInFileOrder(*marked);
    QCOMPARE(after.cards.size(), before.cards.size());
    for (int card = 0; card < before.cards.size(); ++card) {
        // The expected card is the old one with only the three fields set. The via becomes B only
        // if it was empty after trimming, so an existing via such as D is kept.
        Card expected = before.cards[card];
        if (chosen.contains(card)) {
            expected["QSL_SENT"] = "Y";
            expected["QSLSDATE"] = "20261213";
            if (expected.value("QSL_SENT_VIA").trimmed().isEmpty())
                expected["QSL_SENT_VIA"] = "B";
        }
        // Whole cards are compared, so a change to any other field, or a shift of one record's
        // data into another, fails here.
        QCOMPARE(after.cards[card], expected);
    }
    // Byte by byte between the marked records.
    const std::vector<LogSpan> old = spansOf(*before.result.cardQsos, chosen);
    const std::vector<LogSpan> now = spansOf(*after.result.cardQsos, chosen);
    qint64 oldAt = 0;
    qint64 newAt = 0;
    // Gap i runs from the end of marked record i-1 (or byte 0) to the start of record i; the last
    // pass, i == old.size(), runs to the end of the file. For example, if old[0] spans bytes 100
    // to 180, bytes 0 to 99 of the log must equal the bytes of the new log before now[0].start.
    for (std::size_t i = 0; i <= old.size(); ++i) {
        const qint64 oldEnd = i < old.size() ? old[i].start : log.size();
        const qint64 newEnd = i < now.size() ? now[i].start : marked->size();
        QCOMPARE(marked->mid(newAt, newEnd - newAt), log.mid(oldAt, oldEnd - oldAt));
        if (i < old.size()) {
            oldAt = old[i].end;
            newAt = now[i].end;
        }
    }
}

// Each row gives a page type, the first label used and an inclusive page range, with the inclusive
// card range those pages hold.
void TestSentMarking::cardsOfPrintedPages_data()
{
    QTest::addColumn<int>("pageType");
    QTest::addColumn<int>("startLabel");
    QTest::addColumn<int>("firstPage");
    QTest::addColumn<int>("lastPage");
    QTest::addColumn<int>("firstCard");
    QTest::addColumn<int>("lastCard");
    const int card = int(PageType::QslCard);
    const int labels = int(PageType::Labels);
    const int log = int(PageType::Log);
    // 50 cards; label sheets of 3 x 8, log pages of 30 rows.
    QTest::newRow("cards 2-3") << card << 0 << 1 << 2 << 1 << 2;
    QTest::newRow("last card") << card << 0 << 49 << 49 << 49 << 49;
    QTest::newRow("first sheet") << labels << 0 << 0 << 0 << 0 << 23;
    // A sheet has 3 x 8 = 24 labels. Starting at label index 4 leaves 20 on the first sheet, so it
    // holds cards 0 to 19.
    QTest::newRow("first sheet from label 5") << labels << 4 << 0 << 0 << 0 << 19;
    // Later sheets use all 24 labels: cards 20 to 43.
    QTest::newRow("second sheet from label 5") << labels << 4 << 1 << 1 << 20 << 43;
    // The third sheet starts at card 44 and stops at the last card, 49, because only 50 exist.
    QTest::newRow("last sheet, partly filled") << labels << 4 << 2 << 2 << 44 << 49;
    QTest::newRow("whole log") << log << 0 << 0 << 1 << 0 << 49;
    // Thirty rows per page put cards 30 to 59 on page 1, cut to 49 by the record count.
    QTest::newRow("second log page") << log << 0 << 1 << 1 << 30 << 49;
}

void TestSentMarking::cardsOfPrintedPages()
{
    QFETCH(int, pageType);
    QFETCH(int, startLabel);
    QFETCH(int, firstPage);
    QFETCH(int, lastPage);
    QFETCH(int, firstCard);
    QFETCH(int, lastCard);
    PrintDocument document;
    document.page.pageType = PageType(pageType);
    document.page.LabelColumns = 3;
    document.page.LabelRows = 8;
    document.page.QSOCountOnPaper = 30;
    document.StartLabel = startLabel;
    document.RecordCount = 50;
    // The page range is inclusive at both ends, as the single-page rows show.
    const CardRange cards = CardsOnPages(document, {firstPage, lastPage});
    QCOMPARE(cards.first, firstCard);
    QCOMPARE(cards.last, lastCard);
}

// writeSentLog takes the output path, the path the log was read from, the log's bytes, the spans
// to mark and the mark. It returns false with a reason when it refuses.
void TestSentMarking::refusesWhatItMustNotWrite()
{
    QTemporaryDir dir;
    const QByteArray log = "<EOH>" + adifQso("DL1ABC", "20240101", "1000");
    const QString input = dir.filePath("log.adi");
    const QString output = dir.filePath("log-sent.adi");
    QFile in(input);
    QVERIFY(in.open(QIODevice::WriteOnly) && in.write(log) == log.size());
    in.close();
    // A link to the log gives an output path whose name differs from the input but which leads to
    // the same file.
    QVERIFY(QFile::link(input, dir.filePath("link.adi")));
    const ConvertedLog converted = convertInFileOrder(log);
    // Spans of card 0 only, the single QSO.
    const std::vector<LogSpan> all = converted.result.cardQsos->spansOfCards(0, 0);
    QString reason;
    // The log itself, by another name.
    QVERIFY(!writeSentLog(dir.filePath("link.adi"), input, log, all, {kToday, "B"}, &reason));
    QVERIFY2(reason.contains("is the log itself"), qPrintable(reason));
    // After the refusal the log on disk still has its original bytes.
    QCOMPARE(readFile(input), log);
    // A log other than the one read: nothing replaces the existing output.
    QFile out(output);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write("old") == 3);
    out.close();
    // These bytes differ from the file at input (DL1AB instead of DL1ABC), so the log passed in is
    // not the one on disk and the write must be refused.
    const QByteArray changed = "<EOH>" + adifQso("DL1AB", "20240101", "1000");
    QVERIFY(!writeSentLog(output, input, changed, all, {kToday, "B"}, &reason));
    // The existing output keeps its old content when the write is refused.
    QCOMPARE(readFile(output), QByteArray("old"));
    QVERIFY(writeSentLog(output, input, log, all, {kToday, "B"}, &reason));
    QVERIFY(readFile(output).contains("<QSL_SENT:1>Y"));
    // The folder holds exactly the log, the link and the written output.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3); // no temporary file is left
}

void TestSentMarking::suggestsTheLogsNameWithSent()
{
    // Only the last extension is split off, so "-sent" goes before ".adi" and after "my.log".
    QCOMPARE(sentLogName("/logs/my.log.adi"), QString("/logs/my.log-sent.adi"));
    // A name without an extension gets "-sent" at its end.
    QCOMPARE(sentLogName("/logs/mylog"), QString("/logs/mylog-sent"));
}

} // namespace

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestSentMarking)
#include "tst_sentmarking.moc"
