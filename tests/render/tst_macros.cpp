// Macro expansion: card fields by row, the QSL word, via prefixes, sample values, page numbers.
#include "render/Macros.h"

#include "FakeCards.h"
#include "support/LimitedChild.h"

#include <QTest>

using namespace vq;
using vq::test::FakeCards;

namespace {

// Card 0: one QSO; card 1: three QSOs of one station.
FakeCards sampleCards()
{
    FakeCards cards;
    // The first card's COMMENT value holds a [NAME] macro, so the row "value brings a later macro"
    // expects "see Hans".
    cards.add(1, {{"CALL", "DL1ABC"},
                  {"QSO_DATE", "09 Nov 2011"},
                  {"TIME_ON", "10:15"},
                  {"NAME", "Hans"},
                  {"QSL_RCVD", "Y"},
                  {"AREA", "1"},
                  {"COUNTRY", "DL"},
                  {"COMMENT", "see [NAME]"}});
    // The second card has three QSOs. Its NAME row 0 is "[COMMENT]", which the earlier-macro row
    // expects to stay as text. QSL_RCVD has only two lines ("Y\nN"), so row 2 has none. AREA and
    // QSL_VIA are single lines that fill only row 0, while CALL and COUNTRY are expected whole on
    // every row.
    cards.add(3, {{"CALL", "9A2XY"},
                  {"QSO_DATE", "09 Nov 2011\n10 Nov 2011\n11 Nov 2011"},
                  {"TIME_ON", "10:15\n11:20\n12:25"},
                  {"NAME", "[COMMENT]\n\n"},
                  {"QSL_RCVD", "Y\nN"},
                  {"AREA", "2"},
                  {"QSL_VIA", "DL5XYZ"},
                  {"COUNTRY", "9A"}});
    return cards;
}

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data fills the rows that its
// namesake reads with QFETCH.
class TestMacros : public QObject
{
    Q_OBJECT

private slots:
    void cardMacros_data();
    void cardMacros();
    void sampleAndProgramMacros_data();
    void sampleAndProgramMacros();
    void pageMacros_data();
    void pageMacros();
    void sampleQsoFormats_data();
    void sampleQsoFormats();
    void chainedValuesStopAtTheLimit();
    void bracketsCostLinearTime_data();
    void bracketsCostLinearTime();
};

void TestMacros::cardMacros_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("one QSO gives the whole field")
        << 0 << 0 << QByteArray("[CALL] [QSO_DATE] [TIME_ON]")
        << QByteArray("DL1ABC 09 Nov 2011 10:15");
    // Only the exact upper-case name is replaced; other spellings stay as text.
    QTest::newRow("macros are case-sensitive")
        << 0 << 0 << QByteArray("[call] [Call] [CALL]") << QByteArray("[call] [Call] DL1ABC");
    // "[QSO_DATE" has no closing bracket, so it is not taken as a macro.
    QTest::newRow("unknown names stay")
        << 0 << 0 << QByteArray("[NOPE] [QSO_DATE") << QByteArray("[NOPE] [QSO_DATE");
    // AREA of card 0 is "1", so two adjacent macros give "11".
    QTest::newRow("every occurrence") << 0 << 0 << QByteArray("[AREA][AREA]") << QByteArray("11");
    QTest::newRow("row 1 of three dates")
        << 1 << 1 << QByteArray("[QSO_DATE] [TIME_ON]") << QByteArray("10 Nov 2011 11:20");
    // Card 1 has three date lines, so row 3 has no line and the macro becomes empty instead of
    // staying.
    QTest::newRow("row past the lines is empty")
        << 1 << 3 << QByteArray("<[QSO_DATE]>") << QByteArray("<>");
    // AREA has a single line, so only row 0 gets it.
    QTest::newRow("card-wide field on a later row is empty")
        << 1 << 1 << QByteArray("<[AREA]>") << QByteArray("<>");
    QTest::newRow("CALL and COUNTRY are whole on every row")
        << 1 << 2 << QByteArray("[CALL] [COUNTRY]") << QByteArray("9A2XY 9A");
    // QSL reads the row's line of QSL_RCVD: "Y" gives TNX, while "N" or a missing line gives PSE.
    QTest::newRow("QSL Y on one QSO") << 0 << 0 << QByteArray("[QSL]") << QByteArray("TNX");
    QTest::newRow("QSL rows Y, N, missing") << 1 << 0 << QByteArray("[QSL]") << QByteArray("TNX");
    QTest::newRow("QSL row N") << 1 << 1 << QByteArray("[QSL]") << QByteArray("PSE");
    QTest::newRow("QSL row without a line") << 1 << 2 << QByteArray("[QSL]") << QByteArray("PSE");
    // "[QSL_VIA:]" turns into "via: " plus the value when QSL_VIA is set; card 0 has none, so the
    // whole macro is removed.
    QTest::newRow("via prefix with a via")
        << 1 << 0 << QByteArray("[QSL_VIA:]") << QByteArray("via: DL5XYZ");
    QTest::newRow("via prefix disappears without one")
        << 0 << 0 << QByteArray("<[QSL_VIA:]>") << QByteArray("<>");
    // Each field works on the text the earlier ones left: a value may bring a later field's
    // macro (COMMENT comes before NAME), but never an earlier one's.
    QTest::newRow("value brings a later macro")
        << 0 << 0 << QByteArray("[COMMENT]") << QByteArray("see Hans");
    // Card 1's NAME row 0 is "[COMMENT]"; COMMENT was already handled before NAME, so the text
    // stays.
    QTest::newRow("value brings an earlier macro")
        << 1 << 0 << QByteArray("[NAME]") << QByteArray("[COMMENT]");
    // cardMacros never sets replacePageMacros, so page macros are left alone.
    QTest::newRow("page macros stay outside the preview")
        << 0 << 0 << QByteArray("[PAGENUM]/[PAGES]") << QByteArray("[PAGENUM]/[PAGES]");
}

void TestMacros::cardMacros()
{
    QFETCH(int, card);
    QFETCH(int, row);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    const FakeCards cards = sampleCards();
    MacroContext context;
    context.cards = &cards;
    context.UseQsoTemplate = true; // sample values never reach a card
    // Filling the sample with default settings makes sure the rows show card values even while a
    // sample exists.
    SetSampleQso(context.sample, {}, 0, 0);
    // The arguments after the text are the row and the card index, then the two page values;
    // pageMacros shows that these print one higher.
    QCOMPARE(ExpandMacros(text, row, card, 0, 0, context), expected);
}

void TestMacros::sampleAndProgramMacros_data()
{
    QTest::addColumn<int>("qsoIndex");
    QTest::addColumn<bool>("useTemplate");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    // Card index -1 means no card, so with UseQsoTemplate set the sample QSO fills the fields,
    // using date and frequency format 0.
    QTest::newRow("sample values")
        << -1 << true << QByteArray("[CALL] [QSO_DATE] [TIME_ON] [BAND] [FREQ] [MODE] [QSL]")
        << QByteArray("Q0ABC 09 Nov 2011 10:15 20M 14.125 CW TNX");
    QTest::newRow("TIME_OFF and RST_SENT repeat their twins")
        << -1 << true << QByteArray("[TIME_OFF] [RST_SENT] [RST_RCVD]")
        << QByteArray("10:15 599 599");
    QTest::newRow("sample via prefix is capitalised")
        << -1 << true << QByteArray("[QSL_VIA:]") << QByteArray("Via: Home call");
    // Without the template setting and without a card, nothing replaces CALL.
    QTest::newRow("no sample without the setting")
        << -1 << false << QByteArray("[CALL]") << QByteArray("[CALL]");
    // With the sample in use, PROGRAMID names the designer instead of the log's AdifProgramId.
    QTest::newRow("program id of the designer")
        << -1 << true << QByteArray("[PROGRAMID]") << QByteArray("Velloquart");
    // With card 0, PROGRAMID and PROGRAMVERSION come from AdifProgramId and AdifProgramVersion.
    QTest::newRow("program id of the log")
        << 0 << true << QByteArray("[PROGRAMID] [PROGRAMVERSION]") << QByteArray("LogPro 3.1");
    QTest::newRow("log's program id without the sample")
        << -1 << false << QByteArray("[PROGRAMID]") << QByteArray("LogPro");
}

void TestMacros::sampleAndProgramMacros()
{
    QFETCH(int, qsoIndex);
    QFETCH(bool, useTemplate);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    const FakeCards cards = sampleCards();
    MacroContext context;
    context.cards = &cards;
    context.UseQsoTemplate = useTemplate;
    context.AdifProgramId = "LogPro";
    context.AdifProgramVersion = "3.1";
    context.programVersionText = "1.0 build 1 (01-Jan-2026)";
    SetSampleQso(context.sample, {}, 0, 0);
    // The row is fixed at 0; only the card index varies.
    QCOMPARE(ExpandMacros(text, 0, qsoIndex, 0, 0, context), expected);
}

void TestMacros::pageMacros_data()
{
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QByteArray>("expected");
    // ExpandMacros gets page 1 of 4 and is expected to print "2 of 5": both values are shown plus
    // one.
    QTest::newRow("printed from a log") << true << QByteArray("2 of 5");
    QTest::newRow("designer and template print") << false << QByteArray("[PAGENUM] of [PAGES]");
}

void TestMacros::pageMacros()
{
    QFETCH(bool, preview);
    QFETCH(QByteArray, expected);
    MacroContext context;
    context.replacePageMacros = preview;
    // No cards are set and the card index is -1, so only the page macros can change.
    QCOMPARE(ExpandMacros("[PAGENUM] of [PAGES]", 0, -1, 1, 4, context), expected);
}

void TestMacros::sampleQsoFormats_data()
{
    QTest::addColumn<int>("dateFormat");
    QTest::addColumn<int>("freqFormat");
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QByteArray>("frequency");
    // Format 0 gives the full date and three decimals; format 1 gives "dd-mm-yyyy" and one
    // decimal; format 2 gives a two-digit year and whole MHz.
    QTest::newRow("formats 0") << 0 << 0 << QByteArray("09 Nov 2011") << QByteArray("14.125");
    QTest::newRow("formats 1") << 1 << 1 << QByteArray("09-11-2011") << QByteArray("14.1");
    QTest::newRow("formats 2") << 2 << 2 << QByteArray("09-11-11") << QByteArray("14");
    // The codes 3 and -1 match no format, so the values set earlier with formats 2 and 2 remain.
    QTest::newRow("unknown formats keep the earlier values")
        << 3 << -1 << QByteArray("09-11-11") << QByteArray("14");
}

void TestMacros::sampleQsoFormats()
{
    QFETCH(int, dateFormat);
    QFETCH(int, freqFormat);
    QFETCH(QByteArray, date);
    QFETCH(QByteArray, frequency);
    SampleQso sample;
    // This first call sets formats 2 and 2, so the unknown-format row can see those values survive
    // the second call.
    SetSampleQso(sample, {}, 2, 2);
    SampleQsoSettings settings;
    // A non-empty Call setting replaces the default sample call (Q0ABC in sampleAndProgramMacros).
    settings.Call = QStringLiteral("R9ABC");
    SetSampleQso(sample, settings, dateFormat, freqFormat);
    QCOMPARE(sample.date, date);
    QCOMPARE(sample.frequency, frequency);
    QCOMPARE(sample.call, QByteArray("R9ABC"));
}

// Each value holds the next field's macro 64 times: fully expanded, the text would be 64 ** 3
// times the last value. It stops at the limit, with the chain's text up to there.
void TestMacros::chainedValuesStopAtTheLimit()
{
    FakeCards cards;
    // Each value names a later field, so the chain TIME_ON, BAND, COMMENT, NAME expands in one
    // pass: 64 × 64 × 64 = 262144 copies of the 11-byte NAME, about 2.9 MB.
    cards.add(1, {{"TIME_ON", QByteArray("[BAND]").repeated(64)},
                  {"BAND", QByteArray("[COMMENT]").repeated(64)},
                  {"COMMENT", QByteArray("[NAME]").repeated(64)},
                  {"NAME", "Hans Meier "}});
    MacroContext context;
    context.cards = &cards;
    const QByteArray expanded = ExpandMacros("QTH: [TIME_ON]", 0, 0, 0, 0, context);
    QCOMPARE(expanded.size(), kMaxExpandedText);
    QCOMPARE(expanded.first(16), QByteArray("QTH: Hans Meier "));
    // "QTH: " takes 5 bytes and each NAME copy takes 11, so only whole copies fit before the
    // limit; a partial copy may fill the tail.
    QCOMPARE(expanded.count("Hans Meier "), (kMaxExpandedText - 5) / 11);
}

// A million brackets in arrangements that made every "[" look up a name as long as the text:
// the scan must stay linear (it took minutes before), and the macro among them still expands.
void TestMacros::bracketsCostLinearTime_data()
{
    // Each row is about one million bytes, well above the expansion limit.
    constexpr qsizetype n = 1'000'000;
    const QByteArray opens(n, '[');
    const QByteArray closes(n, ']');
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expanded");
    // Only the innermost "[NAME]" is a macro; card 0's NAME is "Hans".
    QTest::newRow("all opening, then all closing")
        << opens + "[NAME]" + closes << opens + "Hans" + closes;
    QTest::newRow("pairs nested") << QByteArray("[").repeated(n / 2) + "x[NAME]" +
                                         QByteArray("]").repeated(n / 2)
                                  << QByteArray("[").repeated(n / 2) + "xHans" +
                                         QByteArray("]").repeated(n / 2);
    // "[ab " repeated 250000 times is one million bytes of unclosed openings; the final stray "]"
    // stays as text.
    QTest::newRow("opening between words") << QByteArray("[ab ").repeated(n / 4) + "[NAME]]"
                                           << QByteArray("[ab ").repeated(n / 4) + "Hans]";
}

void TestMacros::bracketsCostLinearTime()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expanded);
    const FakeCards cards = sampleCards();
    MacroContext context;
    context.cards = &cards;
    QVERIFY(vq::test::runLimited([&] {
        // The text is longer than the expansion limit: it keeps its own size.
        return ExpandMacros(text, 0, 0, 0, 0, context) == expanded;
    }));
}

// The test class is declared in this .cpp, so the moc output included below supplies its
// meta-object; QTEST_GUILESS_MAIN runs it under a QCoreApplication.
QTEST_GUILESS_MAIN(TestMacros)
#include "tst_macros.moc"
