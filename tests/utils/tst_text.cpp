// Numbers read from texts, prefix and point tests, words and pieces of delimited texts, outside
// data quoted in messages.
#include "utils/CodePage.h"
#include "utils/NumberText.h"
#include "utils/QuotedInput.h"
#include "utils/StringHelpers.h"
#include "utils/Words.h"

#include <QLocale>
#include <QTest>

using namespace vq;

// Registering std::optional<bool> lets the yesNoToBool rows hold "no answer" as an empty optional
// inside a data column.
Q_DECLARE_METATYPE(std::optional<bool>)

class TestText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // StrToIntDefault accepts leading blanks, one sign, and either decimal digits or hex digits
    // after $, 0x or 0X. Anything left over, even one trailing blank, gives the default -777. Hex
    // is read as 32 bits, so $FFFFFFFF becomes -1. A ninth hex digit, or a decimal value outside
    // the int range, gives the default instead of wrapping around.
    void strToIntDefault_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        const int d = -777; // the default
        QTest::newRow("decimal") << "1234" << 1234;
        QTest::newRow("plus sign") << "+15" << 15;
        QTest::newRow("minus sign") << "-15" << -15;
        QTest::newRow("leading blanks") << "  42" << 42;
        QTest::newRow("dollar hex") << "$1F" << 31;
        QTest::newRow("0x hex") << "0x1f" << 31;
        QTest::newRow("0X hex") << "0XFF" << 255;
        // The sign comes before the hex prefix: -$10 is read as $10, which is 16, and then negated
        // to -16.
        QTest::newRow("negative hex") << "-$10" << -16;
        QTest::newRow("colour value") << "$00FF0000" << 0x00FF0000;
        QTest::newRow("all 32 bits of hex") << "$FFFFFFFF" << -1;
        QTest::newRow("largest int") << "2147483647" << 2147483647;
        // The value is written as -2147483647 - 1 because the literal 2147483648 does not fit in
        // an int, so writing -2147483648 directly would negate a wider type.
        QTest::newRow("smallest int") << "-2147483648" << int(-2147483647 - 1);
        QTest::newRow("decimal overflow") << "2147483648" << d;
        QTest::newRow("hex over 32 bits") << "$100000000" << d;
        QTest::newRow("many digits do not wrap") << "99999999999999999999999" << d;
        QTest::newRow("empty") << "" << d;
        QTest::newRow("sign alone") << "-" << d;
        QTest::newRow("dollar alone") << "$" << d;
        QTest::newRow("0x alone") << "0x" << d;
        QTest::newRow("trailing blank") << "12 " << d;
        QTest::newRow("trailing letters") << "12px" << d;
        // Without $ or 0x, the letter F makes the text invalid; it is not taken as hex.
        QTest::newRow("hex digits without prefix") << "1F" << d;
        QTest::newRow("decimal point") << "1.5" << d;
        QTest::newRow("two signs") << "--1" << d;
        QTest::newRow("non-ascii digits") << QString::fromUtf8("١٢") << d;
    }
    void strToIntDefault()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(StrToIntDefault(text, -777), value);
    }

    // TextToFloatDefault takes either a point or a comma as the decimal separator and drops any
    // other character that is not a digit or a leading minus. So " 12,5 mm" reads as 12.5. It
    // returns the default -0.25 when no digit remains, when there are two separators, or when a
    // minus is not at the start.
    void textToFloatDefault_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        const double d = -0.25; // the default
        QTest::newRow("point") << "12.5" << 12.5;
        QTest::newRow("comma") << "12,5" << 12.5;
        QTest::newRow("negative") << "-3,75" << -3.75;
        QTest::newRow("unit and blanks dropped") << " 12,5 mm" << 12.5;
        QTest::newRow("integer") << "7" << 7.0;
        QTest::newRow("leading separator") << ",5" << 0.5;
        // The e is dropped like any other letter, so "1e3" keeps the digits 1 and 3 and reads as
        // 13, not 1000.
        QTest::newRow("exponent letter dropped") << "1e3" << 13.0;
        QTest::newRow("empty") << "" << d;
        QTest::newRow("letters only") << "abc" << d;
        // "1.234,5" holds two separators and is rejected, rather than one of them being treated as
        // a thousands separator.
        QTest::newRow("two separators") << "1.234,5" << d;
        QTest::newRow("minus inside") << "5-3" << d;
    }
    void textToFloatDefault()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(TextToFloatDefault(text, -0.25), value);
    }

    // The default locale is process-wide. It is saved first and restored before any QCOMPARE,
    // because a failing compare returns from the test at once and would leave the Arabic or German
    // locale in place for the tests that follow.
    void localeSeparatorCounts()
    {
        const QLocale saved;
        // The separator in this text is accepted only while the default locale uses it. Under
        // Arabic, 2 and 5 join as 2.5 and the point still works. Under German the character is
        // dropped, so the digits join as 25.
        const QString arabicSeparated = QString::fromUtf8("2\u066B5");
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
        const double withArabicLocale = TextToFloatDefault(arabicSeparated, 0);
        const double pointUnderArabic = TextToFloatDefault(u"2.5", 0);
        QLocale::setDefault(QLocale(QLocale::German));
        const double withGermanLocale = TextToFloatDefault(arabicSeparated, 0);
        QLocale::setDefault(saved);
        QCOMPARE(withArabicLocale, 2.5);
        QCOMPARE(pointUnderArabic, 2.5);
        QCOMPARE(withGermanLocale, 25.0); // an unknown separator is dropped like any character
    }

    // ДА and НЕТ are matched in any case, and so are true and false. Numbers count as false only
    // when they are zero, so -1 and 0.5 are true. Any other word, such as yes, gives an empty
    // optional.
    void yesNoToBool_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<bool>>("value");
        const std::optional<bool> none;
        QTest::newRow("ДА") << QString::fromUtf8("ДА") << std::optional(true);
        QTest::newRow("да lower case") << QString::fromUtf8("да") << std::optional(true);
        QTest::newRow("НЕТ") << QString::fromUtf8("Нет") << std::optional(false);
        QTest::newRow("true any case") << "tRuE" << std::optional(true);
        QTest::newRow("false") << "FALSE" << std::optional(false);
        QTest::newRow("zero") << "0" << std::optional(false);
        QTest::newRow("non-zero") << "-1" << std::optional(true);
        QTest::newRow("fraction") << "0.5" << std::optional(true);
        QTest::newRow("yes is no boolean") << "yes" << none;
        QTest::newRow("empty") << "" << none;
    }
    void yesNoToBool()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<bool>, value);
        QCOMPARE(YesNoToBool(text), value);
    }

    // The match is case-sensitive. An empty prefix matches any text, including an empty one, and a
    // prefix longer than the text never matches.
    void startsWithText_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("result");
        QTest::newRow("prefix") << "DL"
                                << "DL1ABC" << true;
        QTest::newRow("whole text") << "DL1ABC"
                                    << "DL1ABC" << true;
        QTest::newRow("empty prefix") << ""
                                      << "DL1ABC" << true;
        QTest::newRow("empty prefix, empty text") << ""
                                                  << "" << true;
        QTest::newRow("case differs") << "dl"
                                      << "DL1ABC" << false;
        QTest::newRow("longer than text") << "DL1ABCD"
                                          << "DL1ABC" << false;
        QTest::newRow("not at start") << "1A"
                                      << "DL1ABC" << false;
        QTest::newRow("non-ascii") << QString::fromUtf8("Р") << QString::fromUtf8("РА3") << true;
    }
    void startsWithText()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, text);
        QFETCH(bool, result);
        // The same row runs again on the UTF-8 bytes, so the byte overload must also treat a
        // multi-byte character as one unit when it appears in both the prefix and the text.
        QCOMPARE(StartsWithText(prefix, text), result);
        QCOMPARE(StartsWithText(QByteArrayView(prefix.toUtf8()), QByteArrayView(text.toUtf8())),
                 result);
    }

    void pointInRect_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("inside");
        // The rectangle from (10, 20) to (30, 40), edges included.
        QTest::newRow("inside") << QPoint(15, 25) << true;
        QTest::newRow("top-left corner") << QPoint(10, 20) << true;
        QTest::newRow("right edge") << QPoint(30, 25) << true;
        QTest::newRow("bottom edge") << QPoint(15, 40) << true;
        QTest::newRow("bottom-right corner") << QPoint(30, 40) << true;
        QTest::newRow("left of it") << QPoint(9, 25) << false;
        QTest::newRow("right of it") << QPoint(31, 25) << false;
        QTest::newRow("above") << QPoint(15, 19) << false;
        QTest::newRow("below") << QPoint(15, 41) << false;
    }
    // QRect(QPoint, QPoint) takes its corners as given. Swapping them gives right < left and
    // bottom < top, which PointInRect accepts for no point at all.
    void pointInRect()
    {
        QFETCH(QPoint, point);
        QFETCH(bool, inside);
        QCOMPARE(PointInRect(point, QRect(QPoint(10, 20), QPoint(30, 40))), inside);
        // The same rectangle with its corners swapped holds no point.
        QVERIFY(!PointInRect(point, QRect(QPoint(30, 40), QPoint(10, 20))));
    }

    // Positions are 1-based indexes of each word's first character. A run of delimiters counts as
    // one break, and delimiters at the start or end add no empty words. In ",, a;;b ,c,," the
    // words a, b and c start at 4, 7 and 10.
    void words_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delims");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QList<qsizetype>>("positions");
        QTest::newRow("blanks") << "UA3 Moscow 16"
                                << " " << QStringList{"UA3", "Moscow", "16"}
                                << QList<qsizetype>{1, 5, 12};
        QTest::newRow("runs of delimiters")
            << ",, a;;b ,c,,"
            << ",; " << QStringList{"a", "b", "c"} << QList<qsizetype>{4, 7, 10};
        QTest::newRow("no delimiter in text")
            << "DL1ABC"
            << "," << QStringList{"DL1ABC"} << QList<qsizetype>{1};
        QTest::newRow("only delimiters") << " ,, "
                                         << ", " << QStringList{} << QList<qsizetype>{};
        QTest::newRow("empty text") << ""
                                    << "," << QStringList{} << QList<qsizetype>{};
        QTest::newRow("no delimiters at all") << "a b"
                                              << "" << QStringList{"a b"} << QList<qsizetype>{1};
        // CharSet covers only characters 0..255, so Ж in the delimiter set is ignored and stays
        // inside the word, while ÿ (255) still splits. The words are "aЖb" at 1 and "c" at 5.
        QTest::newRow("characters above 255 never delimit")
            << QString::fromUtf8("aЖbÿc") << QString::fromUtf8("Жÿ")
            << QStringList{QString::fromUtf8("aЖb"), "c"} << QList<qsizetype>{1, 5};
    }
    void words()
    {
        QFETCH(QString, text);
        QFETCH(QString, delims);
        QFETCH(QStringList, words);
        QFETCH(QList<qsizetype>, positions);
        const CharSet set(delims);
        QCOMPARE(WordCount(text, set), words.size());
        for (qsizetype n = 1; n <= words.size(); ++n) {
            QCOMPARE(ExtractWord(n, text, set), words[n - 1]);
            QCOMPARE(WordPosition(n, text, set), positions[n - 1]);
        }
        // Word number 0 and the number one past the last word both give an empty string and
        // position 0, so callers can test for 0 to see that no such word exists.
        for (qsizetype beyond : {qsizetype(0), words.size() + 1}) {
            QCOMPARE(ExtractWord(beyond, text, set), QString());
            QCOMPARE(WordPosition(beyond, text, set), qsizetype(0));
        }
    }

    // The same CharSet works on 8-bit text, where bytes above 127 are ordinary word characters
    // unless they are listed as delimiters. The bytes sit at positions 1 to 6, so "A" is word 3 at
    // position 6.
    void eightBitWords()
    {
        const QByteArray text("\xC0\xC1 \xC2,A");
        const CharSet set(QByteArrayView(" ,"));
        QCOMPARE(WordCount(text, set), 3);
        QCOMPARE(ExtractWord(2, text, set), QByteArray("\xC2"));
        QCOMPARE(WordPosition(3, text, set), 6);
        QCOMPARE(SplitByChars(text, set), (QList<QByteArray>{"\xC0\xC1", "\xC2", "A"}));
        // A delimiter byte above 127 is one of 0..255 too.
        QCOMPARE(WordCount(text, CharSet(QByteArrayView("\xC1"))), 2);
    }

    // ExtractSubstr returns the text from pos up to the next delimiter and moves pos one past that
    // delimiter. For "a,bc,,d" pos goes 3, 6, 7 and then 8, which is size + 1 and ends the loop.
    // The two adjacent commas give an empty piece.
    void extractSubstr()
    {
        const QString text = QStringLiteral("a,bc,,d");
        const CharSet comma(u",");
        qsizetype pos = 1;
        QStringList pieces;
        QList<qsizetype> positions;
        while (pos <= text.size()) {
            pieces << ExtractSubstr(text, pos, comma);
            positions << pos;
        }
        QCOMPARE(pieces, (QStringList{"a", "bc", "", "d"}));
        QCOMPARE(positions, (QList<qsizetype>{3, 6, 7, 8}));
        // A pos below 1 is read as 1. A pos past the end returns an empty string and resets pos to
        // size + 1, which is 8 here.
        pos = -5; // counts as 1
        QCOMPARE(ExtractSubstr(text, pos, comma), QStringLiteral("a"));
        pos = 100;
        QCOMPARE(ExtractSubstr(text, pos, comma), QString());
        QCOMPARE(pos, 8);
    }

    // Unlike word splitting, every delimiter ends a piece, so two delimiters in a row give an
    // empty piece. One delimiter at the end adds no empty piece, but "a,," still gives "a" and "".
    // Empty text gives no pieces, while a lone delimiter gives one empty piece.
    void splitByChars_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delims");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("two delimiters give an empty piece") << "a,,b"
                                                            << "," << QStringList{"a", "", "b"};
        QTest::newRow("delimiter at the end") << "a,"
                                              << "," << QStringList{"a"};
        QTest::newRow("two at the end") << "a,,"
                                        << "," << QStringList{"a", ""};
        QTest::newRow("delimiter at the start") << ",a"
                                                << "," << QStringList{"", "a"};
        QTest::newRow("delimiter alone") << ","
                                         << "," << QStringList{""};
        QTest::newRow("empty text") << ""
                                    << "," << QStringList{};
        QTest::newRow("several delimiters") << "a;b,c"
                                            << ",;" << QStringList{"a", "b", "c"};
        QTest::newRow("no delimiter") << "abc"
                                      << "," << QStringList{"abc"};
    }
    void splitByChars()
    {
        QFETCH(QString, text);
        QFETCH(QString, delims);
        QFETCH(QStringList, pieces);
        QCOMPARE(SplitByChars(text, CharSet(delims)), pieces);
    }

    // quotedInput keeps a text of up to kMaxQuotedInput characters whole. A longer text is cut to
    // that length and given an ellipsis character, whatever its size. If the cut would fall
    // between the two halves of a surrogate pair, the high half is dropped as well, so one
    // character fewer comes before the ellipsis.
    void quotedInput_data()
    {
        const QString ellipsis(QChar(0x2026));
        const QString longest(kMaxQuotedInput, 'a');
        const QString pair = QString::fromUtf8("\U0001F600");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("short text whole") << "DL1ABC"
                                          << "DL1ABC";
        QTest::newRow("longest text whole") << longest << longest;
        QTest::newRow("one more is cut") << longest + "b" << longest + ellipsis;
        QTest::newRow("ten million characters")
            << QString(10'000'000, 'x') << QString(kMaxQuotedInput, 'x') + ellipsis;
        QTest::newRow("no half of a surrogate pair")
            << longest.chopped(1) + pair << longest.chopped(1) + ellipsis;
    }
    void quotedInput()
    {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        // The name is written as vq::quotedInput because this slot has the same name, and inside
        // the class the member would hide the free function from unqualified lookup.
        QCOMPARE(vq::quotedInput(text), quoted);
        // 8-bit text of the code page, where it holds the characters, quotes alike.
        if (!text.contains(QChar(0x2026)) && !text.contains(QChar::highSurrogate(0x1F600)))
            QCOMPARE(vq::quotedInput(QByteArrayView(toCodePage(text))), quoted);
    }
};

// This builds the test runner without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
