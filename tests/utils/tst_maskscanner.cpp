// The pattern language: matching, flags, captures, invalid masks and compiled masks.
#include "utils/MaskScanner.h"

#include "support/RecordingMessageSink.h"

#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

using namespace vq;

namespace {

// Typed variables for the captures of one match, described by letters: c QChar, d qint32,
// l qint64, f double, s QString. Values read back as text so that one table column holds them.
class Slots
{
public:
    // Every vector is sized to the whole type string before any pointer is taken, and none of them
    // grows afterwards. This keeps the pointers in mValues valid and makes index k usable in every
    // vector.
    explicit Slots(const QString& types)
        : mTypes(types)
        , mChars(types.size())
        , mInts(types.size())
        , mLongs(types.size())
        , mDoubles(types.size())
        , mTexts(types.size())
    {
        for (qsizetype k = 0; k < types.size(); ++k)
            mValues.push_back(slot(k));
    }

    // The capture slots, in the order of the type letters. The scanner fills them one by one.
    std::span<const ScanValue> values() const { return mValues; }

    // Reads each slot back by its letter. An unwritten 'c' slot holds a null QChar and gives "",
    // and an unwritten number gives "0" because the vectors start zeroed.
    QStringList texts() const
    {
        QStringList result;
        for (qsizetype k = 0; k < mTypes.size(); ++k) {
            switch (mTypes[k].unicode()) {
            case u'c':
                result << (mChars[k].isNull() ? QString() : QString(mChars[k]));
                break;
            case u'd':
                result << QString::number(mInts[k]);
                break;
            case u'l':
                result << QString::number(mLongs[k]);
                break;
            case u'f':
                result << QString::number(mDoubles[k]);
                break;
            // Any letter other than c, d, l or f means a QString slot, the same as in slot().
            default:
                result << mTexts[k];
            }
        }
        return result;
    }

private:
    // Builds the ScanValue for slot k from a pointer to the vector element of its letter's type.
    ScanValue slot(qsizetype k)
    {
        switch (mTypes[k].unicode()) {
        case u'c':
            return &mChars[k];
        case u'd':
            return &mInts[k];
        case u'l':
            return &mLongs[k];
        case u'f':
            return &mDoubles[k];
        default:
            return &mTexts[k];
        }
    }

    QString mTypes;
    // One element per type letter in each vector, but only the vector matching the letter is used
    // at a given index.
    std::vector<QChar> mChars;
    std::vector<qint32> mInts;
    std::vector<qint64> mLongs;
    std::vector<double> mDoubles;
    std::vector<QString> mTexts;
    std::vector<ScanValue> mValues;
};

} // namespace

// Each _data method fills a table, and the test of the same name runs once per row.
class TestMaskScanner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void match_data();
    void match();
    void captures_data();
    void captures();
    void invalidMasks_data();
    void invalidMasks();
    void badNumbers_data();
    void badNumbers();
    void compiledMaskIsReusedAcrossTextsAndThreads();
};

// clang-format off
void TestMaskScanner::match_data()
{
    // The result is the number of text characters matched, or 0 when there is no match.
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("result");

    // Plain characters and the prefix / partial flags.
    QTest::newRow("literal whole text") << "UA9" << "UA9" << 0 << 3;
    QTest::newRow("literal is case-sensitive") << "UA9" << "ua9" << 0 << 0;
    QTest::newRow("text left over fails") << "UA$" << "UA9ABC" << 0 << 0;
    // Without kScanPrefix the whole text must be used. With it, the three matched characters count
    // and "ABC" is left over.
    QTest::newRow("text left over in prefix mode") << "UA$" << "UA9ABC" << kScanPrefix << 3;
    QTest::newRow("text shorter than mask fails") << "UA9A" << "UA9" << 0 << 0;
    // With kScanPartial, text ending before the mask does is a match of what was read.
    QTest::newRow("text shorter than mask, partial") << "UA9A" << "UA9" << kScanPartial << 3;
    QTest::newRow("empty text never matches") << "*" << "" << kScanPrefix << 0;
    QTest::newRow("@ takes upper-case letters") << "@@$*" << "UA9ABC" << 0 << 6;
    QTest::newRow("@ refuses lower case") << "@@$*" << "ua9abc" << 0 << 0;
    QTest::newRow("$ refuses a letter") << "$" << "O" << 0 << 0;
    QTest::newRow("? takes anything") << "??" << "/%" << 0 << 2;

    // Stars: shortest first, backtracking to the last star only.
    QTest::newRow("trailing star takes the rest") << "UA*" << "UA9ABC" << kScanPrefix << 6;
    QTest::newRow("trailing star on nothing") << "UA*" << "UA" << 0 << 2;
    // The star first takes nothing and then grows. Without flags the match must reach the end, so
    // it ends at the last A and gives 4. In prefix mode the first A already ends the match, giving
    // 2.
    QTest::newRow("star backtracks to a later literal") << "*A" << "BABA" << 0 << 4;
    QTest::newRow("star in prefix mode stops early") << "*A" << "BABA" << kScanPrefix << 2;
    QTest::newRow("two stars") << "A*B*C" << "AxxByyC" << 0 << 7;
    QTest::newRow("consecutive stars act as one") << "A**C" << "AxC" << 0 << 3;
    QTest::newRow("star absorbs all, partial") << "*X" << "abc" << kScanPartial << 3;
    QTest::newRow("star absorbs all, no flags") << "*X" << "abc" << 0 << 0;
    QTest::newRow("fixed-length star pattern") << "KG4**" << "KG4AB" << kScanPrefix << 5;
    // The star first takes nothing, and %C stops after the first X, leaving "bX". The star then
    // grows until %C lands on the last X, so the result is 4.
    QTest::newRow("star retries a skip that left text over") << "*%C.X" << "aXbX" << 0 << 4;
    QTest::newRow("star before a missing target") << "*%C.Z" << "aXbX" << 0 << 0;
    QTest::newRow("star before a missing target, partial")
        << "*%C.Z" << "aXbX" << kScanPartial << 4;
    // Ten stars and no b in the text. The row finishes quickly only because retries go back to the
    // last star alone.
    QTest::newRow("many stars on a long text")
        << "*a*a*a*a*a*a*a*a*a*b" << QString(3000, u'a') << 0 << 0;

    // Classes.
    QTest::newRow("excluded element rejects it") << "[^Q]" << "Q" << 0 << 0;
    QTest::newRow("excluded element accepts others") << "[^Q]" << "R" << 0 << 1;
    QTest::newRow("listed element accepted") << "[A,C]" << "C" << 0 << 1;
    QTest::newRow("unlisted element rejected") << "[A,C]" << "B" << 0 << 0;
    QTest::newRow("range accepts inside") << "[0-4]" << "3" << 0 << 1;
    QTest::newRow("range rejects outside") << "[0-4]" << "5" << 0 << 0;
    QTest::newRow("range minus an exclusion") << "[A-Z,^Q]" << "Q" << 0 << 0;
    QTest::newRow("range with an exclusion keeps the rest") << "[A-Z,^Q]" << "R" << 0 << 1;
    QTest::newRow("range with an exclusion rejects outside") << "[A-Z,^Q]" << "1" << 0 << 0;
    QTest::newRow("brace group rejects a listed one") << "{QX}" << "X" << 0 << 0;
    QTest::newRow("brace group accepts others") << "{QX}" << "A" << 0 << 1;
    QTest::newRow("brace group in a prefix") << "R{0,1}9" << "R29" << 0 << 3;
    QTest::newRow("brace group in a prefix, listed") << "R{0,1}9" << "R19" << 0 << 0;

    // Escapes and "%" forms that are plain characters.
    QTest::newRow("escaped percent") << "\\%d" << "%d" << 0 << 2;
    QTest::newRow("escaped bracket") << "\\[A]" << "[A]" << 0 << 3;
    QTest::newRow("escaped question mark still any") << "\\?" << "x" << 0 << 1;
    QTest::newRow("escaped star still a star") << "A\\*" << "AXYZ" << 0 << 4;
    QTest::newRow("backslash at the end") << "A\\" << "A\\" << 0 << 2;
    QTest::newRow("unknown letter is plain") << "%5x" << "x" << 0 << 1;
    QTest::newRow("double percent is plain") << "%%" << "%" << 0 << 1;
    QTest::newRow("trailing percent dropped") << "A%12" << "A" << 0 << 1;
    QTest::newRow("%S alone is plain") << "%S" << "S" << 0 << 1;

    // Scan items.
    QTest::newRow("alternatives, second") << "%(UA|UB|UC)9" << "UB9" << 0 << 3;
    QTest::newRow("alternatives, none") << "%(UA|UB|UC)9" << "UD9" << 0 << 0;
    QTest::newRow("alternatives, first written wins") << "%(U|UA)A" << "UA" << 0 << 2;
    QTest::newRow("alternatives do not backtrack") << "%(UA|U)A" << "UA" << 0 << 0;
    QTest::newRow("empty alternative matches") << "%(A|)B" << "B" << 0 << 1;
    QTest::newRow("empty alternative list") << "%()X" << "X" << 0 << 1;
    QTest::newRow("text ends inside every alternative") << "%(ABC|ABD)" << "AB" << 0 << 0;
    // %S[text] skips to just after the first place the text occurs. In "aaabx" the try at position
    // 0 fails, "aab" is found at 1, and x then matches at 4, giving 5.
    QTest::newRow("%S[] skips past its text") << "%S[/P]" << "OH2ABC/P" << 0 << 8;
    QTest::newRow("%S after a false start") << "%S[aab]x" << "aaabx" << 0 << 5;
    QTest::newRow("%S first of overlapping") << "%S[abab]" << "abababab" << kScanPrefix << 4;
    // 0x0141 has low byte 0x41, the code of 'A', so %S[A] matches this one character.
    QTest::newRow("%S compares low 8 bits") << "%S[A]" << QString(QChar(0x0141)) << 0 << 1;
    QTest::newRow("%S behind a star on a long text")
        << "*%S[" + QString(200, u'a') + "b]" << QString(4000, u'a') << 0 << 0;
    // %nS uses the next n mask characters as its search text: here "/P". The next row shows that a
    // count larger than the rest of the mask simply takes what is there.
    QTest::newRow("%nS skips past its text") << "%2S/P" << "OH2ABC/P" << 0 << 8;
    QTest::newRow("%nS longer than the mask") << "%9S/P" << "X/P" << 0 << 3;
    QTest::newRow("%S text missing") << "%S[/M]" << "OH2ABC/P" << 0 << 0;
    QTest::newRow("%S then more mask") << "%S[/]P" << "OH2ABC/P" << 0 << 8;
    QTest::newRow("%C skips past its target") << "%C.X" << "abcX" << 0 << 4;
    QTest::newRow("%C target missing") << "%C.X" << "abc" << 0 << 0;
    // %p takes zero or more blanks. %nz skips exactly n characters and fails if fewer remain. A
    // count too large to hold gives no match.
    QTest::newRow("%p takes blanks") << "A%pB" << "A   B" << 0 << 5;
    QTest::newRow("%p takes none") << "A%pB" << "AB" << 0 << 2;
    QTest::newRow("%z skips n") << "%2zC" << "abC" << 0 << 3;
    QTest::newRow("%z past the end") << "%4zC" << "abC" << 0 << 0;
    QTest::newRow("huge count never matches") << "%99999999999999z" << "abc" << kScanPrefix << 0;
    // %y[set] takes a run, possibly empty, of characters from the set, and %ny stops the run after
    // n. Without brackets the run is empty.
    QTest::newRow("%y run") << "%y[0-9]X" << "123X" << 0 << 4;
    QTest::newRow("%y empty run") << "%y[0-9]X" << "X" << 0 << 1;
    QTest::newRow("%y with n") << "%2y[A-C]" << "ABC" << kScanPrefix << 2;
    QTest::newRow("%y without brackets is empty") << "%yX" << "X" << 0 << 1;
    // %w stops at a blank unless it is the last item, when it takes the rest. %s reads up to the
    // mask character that follows it and, without kScanPartial, fails if that never comes.
    QTest::newRow("%w stops at a blank") << "%w %d" << "HELLO 12" << 0 << 8;
    QTest::newRow("%w at the end takes blanks too") << "%w" << "A B" << 0 << 3;
    QTest::newRow("%s reads to its terminator") << "%s:" << "ABC:" << 0 << 4;
    QTest::newRow("%s without terminator fails") << "%s:" << "ABC" << 0 << 0;
    QTest::newRow("%s without terminator, partial") << "%s:" << "ABC" << kScanPartial << 3;
    // With a count, a ':' inside the first three characters makes %s fail instead of stopping
    // early.
    QTest::newRow("%ns refuses its terminator") << "%3s:" << "A:C:" << 0 << 0;

    // Numbers.
    QTest::newRow("%nD takes exactly n") << "%3D" << "1234" << kScanPrefix << 3;
    QTest::newRow("%nD last item with text left") << "%3D" << "1234" << 0 << 0;
    QTest::newRow("%nD refuses a letter") << "%3D" << "12A" << kScanPrefix << 0;
    QTest::newRow("%D refuses a sign") << "%D" << "-5" << 0 << 0;
    QTest::newRow("%d takes a sign") << "%d" << "-5" << 0 << 2;
    QTest::newRow("lone sign matches without a slot") << "%d" << "-" << 0 << 1;
    QTest::newRow("%f stops at a second separator") << "%f" << "1.2.3" << kScanPrefix << 3;
    // The 5 is the sign plus the four characters "1.25", which include the separator.
    QTest::newRow("%nf counts the separator") << "%4f" << "-1.25" << kScanPrefix << 5;
}
// clang-format on

// Every row runs once through the one-shot entry point and once through a compiled mask.
void TestMaskScanner::match()
{
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QFETCH(int, flags);
    QFETCH(int, result);

    // The fourth argument, '.', is the decimal separator the %f rows use. Both calls run without
    // slots and must agree on every row.
    QCOMPARE(ScanStringZk(text, mask, {}, u'.', flags), result);
    const CompiledMask compiled(mask);
    QVERIFY(compiled.isValid());
    QCOMPARE(compiled.match(text, {}, flags), result);
}

// clang-format off
void TestMaskScanner::captures_data()
{
    // The types column gives one slot letter per capture. The values column is each slot read back
    // through Slots::texts() after the call.
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("types");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("values");

    // With kScanPartial the text ends after "345", so the result is 6 and the %s slot stays empty.
    QTest::newRow("add-on value")
        << "%d:%d:%s" << "12:345:ABC" << kScanPartial << "dds" << 10
        << QStringList{"12", "345", "ABC"};
    QTest::newRow("add-on value ending early")
        << "%d:%d:%s" << "12:345" << kScanPartial << "dds" << 6 << QStringList{"12", "345", ""};
    // The match fails at "x", but the 12 already stored stays. The second slot keeps its starting
    // 0.
    QTest::newRow("fields read before a failure stay")
        << "%d:%d:%s" << "12:x" << 0 << "dds" << 0 << QStringList{"12", "0", ""};
    // The %p items eat the padding. The %f values read back through QString::number, so "-7.40"
    // shows as "-7.4" and "-1.0" as "-1".
    QTest::newRow("country line")
        << "%s:%p%d:%p%d:%p%s:%p%f:%p%f:%p%f:%p%s"
        << "Monaco:   14:  27:  EU:   43.73:    -7.40:    -1.0:  3A" << 0 << "sddsfffs" << 55
        << QStringList{"Monaco", "14",   "27", "EU", "43.73",  "-7.4", "-1", "3A"};
    // kScanStarCaptures gives each star a slot. The first try, star "a" then %d on "b", fails. The
    // star grows and its slot is rewritten, ending as "a:b".
    QTest::newRow("backtracking star rewinds the slots")
        << "*:%d" << "a:b:7" << kScanStarCaptures << "sd" << 5 << QStringList{"a:b", "7"};
    QTest::newRow("star skips ahead to its literal")
        << "*b%d" << "aab7" << kScanStarCaptures << "sd" << 4 << QStringList{"aa", "7"};
    QTest::newRow("star gives up on a missing search text, partial")
        << "A*%S[/]" << "Axy" << (kScanStarCaptures | kScanPartial) << "s" << 3
        << QStringList{"xy"};
    QTest::newRow("each star its own slot")
        << "*-*" << "ab-cd" << kScanStarCaptures << "ss" << 5 << QStringList{"ab", "cd"};
    // Without the flag the star takes no slot. %s therefore fills the first slot and the second
    // stays empty.
    QTest::newRow("stars capture only with the flag")
        << "*-%s" << "ab-cd" << 0 << "ss" << 5 << QStringList{"cd", ""};
    QTest::newRow("64-bit capture")
        << "%l" << "-2147483648" << 0 << "l" << 11 << QStringList{"-2147483648"};
    QTest::newRow("characters") << "%c%c" << "AB" << 0 << "cc" << 2 << QStringList{"A", "B"};
    QTest::newRow("fixed-width digits then text")
        << "%3D%s" << "1234X" << 0 << "ds" << 5 << QStringList{"123", "4X"};
    QTest::newRow("word and set run")
        << "%w %y[A-C]" << "HI ABCD" << kScanPrefix << "ss" << 6 << QStringList{"HI", "ABC"};
    QTest::newRow("captures beyond the slots are dropped")
        << "%d:%d" << "1:2" << 0 << "d" << 3 << QStringList{"1"};
    // %d meets a QString slot and leaves it as it is. The %s capture still goes to the second
    // slot, so slots are used by position.
    QTest::newRow("slot of another type left unchanged")
        << "%d:%s" << "1:X" << 0 << "ss" << 3 << QStringList{"", "X"};
    // %p, %(..) and %S take no slot, so the single d slot receives the 5.
    QTest::newRow("non-capturing items take no slot")
        << "%p%(A|B)%S[:]%d" << " B:5" << 0 << "d" << 4 << QStringList{"5"};
}
// clang-format on

void TestMaskScanner::captures()
{
    // Each run gets fresh Slots, so the compiled run cannot pass by finding the one-shot run's
    // values.
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QFETCH(int, flags);
    QFETCH(QString, types);
    QFETCH(int, result);
    QFETCH(QStringList, values);

    const Slots oneShot(types);
    QCOMPARE(ScanStringZk(text, mask, oneShot.values(), u'.', flags), result);
    QCOMPARE(oneShot.texts(), values);

    const Slots compiled(types);
    QCOMPARE(CompiledMask(mask).match(text, compiled.values(), flags), result);
    QCOMPARE(compiled.texts(), values);
}

// clang-format off
void TestMaskScanner::invalidMasks_data()
{
    // Masks that CompiledMask rejects.
    QTest::addColumn<QString>("mask");

    QTest::newRow("empty") << "";
    QTest::newRow("only a dropped percent") << "%";
    QTest::newRow("unclosed class") << "[A";
    QTest::newRow("class element of two characters") << "[AB]";
    QTest::newRow("class range without end") << "[A-]";
    QTest::newRow("empty class element") << "[A,,B]";
    QTest::newRow("unclosed brace group") << "{AB";
    QTest::newRow("unclosed alternatives") << "%(A|B";
    QTest::newRow("unclosed search text") << "%S[/P";
    QTest::newRow("%C at the end") << "A%C";
    QTest::newRow("%C without target") << "A%C.";
    QTest::newRow("unclosed %y set") << "%y[A-C";
    QTest::newRow("%y exclusion") << "%y[^A]";
    // 128 + 1 + 127 = 256 characters between the parentheses, one more than 255.
    QTest::newRow("alternatives over 255 characters")
        << "%(" + QString(128, u'A') + "|" + QString(127, u'B') + ")";
    QTest::newRow("search text over 256 characters") << "%S[" + QString(257, u'A') + "]";
}
// clang-format on

void TestMaskScanner::invalidMasks()
{
    // An invalid mask gives 0 even with both flags, writes no capture and posts no message.
    // badNumbers, by contrast, expects exactly one message.
    QFETCH(QString, mask);
    test::RecordingMessageSink sink;
    QString capture = QStringLiteral("untouched");
    const ScanValue values[] = {&capture};

    QVERIFY(!CompiledMask(mask).isValid());
    QCOMPARE(ScanStringZk(QStringLiteral("A"), mask, values, u'.', kScanPrefix | kScanPartial), 0);
    QCOMPARE(capture, QStringLiteral("untouched"));
    QVERIFY(sink.messages.isEmpty());
}

// clang-format off
void TestMaskScanner::badNumbers_data()
{
    // Number text that cannot be converted while a slot waits for it. The result is 0 and there is
    // one error message carrying the item's text, the whole scan string and the mask.
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("failure");

    // The same lone sign matched without slots in match_data. Here a d slot is present, so it is
    // an error.
    QTest::newRow("lone sign") << "%d" << "-" << "d" << "'-' is not a valid integer value";
    QTest::newRow("beyond 32 bits")
        << "%d" << "2147483648" << "d" << "'2147483648' is not a valid integer value";
    // %L with a 64-bit slot still rejects values beyond the 32-bit range.
    QTest::newRow("64-bit item keeps the 32-bit range")
        << "%L" << "4294967296" << "l" << "'4294967296' is not a valid integer value";
    QTest::newRow("lone separator")
        << "%f" << "." << "f" << "'.' is not a valid floating point value";
    // The message quotes only the item's text, "-.", not "A-.".
    QTest::newRow("sign and separator")
        << "A%f" << "A-." << "f" << "'-.' is not a valid floating point value";
}
// clang-format on

void TestMaskScanner::badNumbers()
{
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QFETCH(QString, types);
    QFETCH(QString, failure);
    test::RecordingMessageSink sink;
    const Slots values(types);

    QCOMPARE(ScanStringZk(text, mask, values.values()), 0);
    QCOMPARE(sink.messages.size(), 1);
    QCOMPARE(sink.messages[0].message, failure + "\r\nScanString = " + text + "\r\nMask = " + mask);
    QCOMPARE(sink.messages[0].caption, QStringLiteral("ScanStringZk error!"));
    QCOMPARE(sink.messages[0].flags, int(kMbIconError));
}

// One compiled mask serves many texts, also from several threads at once, with its own captures
// per call.
void TestMaskScanner::compiledMaskIsReusedAcrossTextsAndThreads()
{
    // The expected results come from the one-shot entry point on the same mask text. Every thread
    // then calls match on the one const mask, with its own captures.
    const CompiledMask mask(QStringLiteral("%s:%p%d"));
    const QStringList texts{"UA:1", "DL: 22", "VK:  333", "no colon", "JA:x"};
    std::vector<int> expected;
    for (const QString& text : texts)
        expected.push_back(ScanStringZk(text, mask.mask(), {}, u'.', 0));

    // Each thread counts failures in its own element, so the threads never write to the same
    // counter.
    std::vector<int> failures(4, 0);
    std::vector<std::unique_ptr<QThread>> threads;
    for (size_t t = 0; t < failures.size(); ++t) {
        threads.emplace_back(QThread::create([&, t] {
            for (int round = 0; round < 2000; ++round) {
                // The offset t puts threads on different texts in the same round. For example, t =
                // 2 and round = 4 give 6 % 5 = 1, which is "DL: 22".
                const qsizetype k = (round + qsizetype(t)) % texts.size();
                QString prefix;
                qint32 number = -1;
                const ScanValue values[] = {&prefix, &number};
                const int result = mask.match(texts[k], values);
                // On a match, the %s capture must equal the text before the first colon, for
                // example "VK" for "VK:  333".
                if (result != expected[size_t(k)] ||
                    (result > 0 && prefix != texts[k].section(u':', 0, 0)))
                    ++failures[t];
            }
        }));
        threads.back()->start();
    }
    // The 60-second wait turns a hang into a failure. The counters are read only after every
    // thread has finished.
    for (auto& thread : threads)
        QVERIFY(thread->wait(60000));
    QCOMPARE(failures, std::vector<int>(4, 0));
}

QTEST_GUILESS_MAIN(TestMaskScanner)
#include "tst_maskscanner.moc"
