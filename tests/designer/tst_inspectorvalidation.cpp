// Validation of values edited in the object inspector: integers and their message, the line
// width limits, pick-list indexes (also under a language file) and the Label's measured box.
#include "config/TranslateText.h"
#include "designer/InspectorValidation.h"
#include "designer/LabelSize.h"
#include "support/FigureBuilder.h"
#include "support/RecordingMessageSink.h"

#include <QTest>

using namespace vq;

namespace {

constexpr int kDpi = 96;

// LineWidth 2, FillTransparent -1 and LeftLine true are chosen so that a clamp to 1 or 9, a change
// to 255, or a pick of False each differ from the baseline.
TFigureObj square()
{
    TFigureObj figure = test::figureAt(TFigureType::ftSquare, 10, 20, 110, 70);
    figure.LineWidth = 2;
    figure.FillTransparent = -1;
    figure.LeftLine = true;
    return figure;
}

// Every integer field as "key=value" texts, so a table row can name the one it expects changed.
QStringList integerFields(const TFigureObj& f)
{
    // The prefixes are inspector key names ("Transparent" for FillTransparent), so typedIntegers
    // can find a row's entry by its key text.
    return {QStringLiteral("XBegin=%1").arg(f.XBegin),
            QStringLiteral("YBegin=%1").arg(f.YBegin),
            QStringLiteral("XEnd=%1").arg(f.XEnd),
            QStringLiteral("YEnd=%1").arg(f.YEnd),
            QStringLiteral("XCurve=%1").arg(f.XCurve),
            QStringLiteral("YCurve=%1").arg(f.YCurve),
            QStringLiteral("LineWidth=%1").arg(f.LineWidth),
            QStringLiteral("Transparent=%1").arg(f.FillTransparent)};
}

} // namespace

class TestInspectorValidation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test function, so the translator installed by pickLists cannot leak into
    // later tests.
    void cleanup() { setTextTranslator({}); }

    void typedIntegers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field"); // "Key=value" afterwards
        QTest::addColumn<QString>("message");
        QTest::newRow("coordinate") << "XBegin"
                                    << "12"
                                    << "XBegin=12"
                                    << "";
        QTest::newRow("negative coordinate") << "YEnd"
                                             << "-3"
                                             << "YEnd=-3"
                                             << "";
        QTest::newRow("letters after digits") << "XBegin"
                                              << "12a"
                                              << "XBegin=10"
                                              << "12a is not valid integer value!";
        // The message starts with the rejected text, so an empty text leaves it beginning with a
        // space.
        QTest::newRow("blank is no integer") << "YBegin"
                                             << ""
                                             << "YBegin=20"
                                             << " is not valid integer value!";
        QTest::newRow("decimal point is no integer") << "XEnd"
                                                     << "1.5"
                                                     << "XEnd=110"
                                                     << "1.5 is not valid integer value!";
        // This text does not fit 32 bits and is rejected with a message. The next row fits 32 bits
        // but lies beyond the allowed range, so it is clamped and accepted without a message.
        QTest::newRow("beyond 32 bits") << "XEnd"
                                        << "99999999999"
                                        << "XEnd=110"
                                        << "99999999999 is not valid integer value!";
        QTest::newRow("coordinate held within the drawable range") << "XEnd"
                                                                   << "2000000000"
                                                                   << "XEnd=67108864"
                                                                   << "";
        QTest::newRow("curve") << "YCurve"
                               << "40"
                               << "YCurve=40"
                               << "";
        QTest::newRow("transparent any integer") << "Transparent"
                                                 << "255"
                                                 << "Transparent=255"
                                                 << "";
        // Line widths are clamped into 1..9 with no message: 0 and -5 give 1, 9 stays, 10 gives 9.
        QTest::newRow("line width 0 becomes 1") << "LineWidth"
                                                << "0"
                                                << "LineWidth=1"
                                                << "";
        QTest::newRow("line width below 0 becomes 1") << "LineWidth"
                                                      << "-5"
                                                      << "LineWidth=1"
                                                      << "";
        QTest::newRow("line width 9 stays") << "LineWidth"
                                            << "9"
                                            << "LineWidth=9"
                                            << "";
        QTest::newRow("line width above 9 becomes 9") << "LineWidth"
                                                      << "10"
                                                      << "LineWidth=9"
                                                      << "";
        QTest::newRow("line width not a number") << "LineWidth"
                                                 << "x"
                                                 << "LineWidth=2"
                                                 << "x is not valid integer value!";
    }
    // Accepted exactly when no message is expected, and then the sink must have recorded nothing.
    void typedIntegers()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(QString, message);
        test::RecordingMessageSink messages;
        TFigureObj figure = square();
        const bool accepted =
            ApplyInspectorValue(figure, *InspectorKeyFromText(key), text, -1, kDpi);
        QCOMPARE(accepted, message.isEmpty());
        QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(messages.messages.first().caption, "Error!");
        // Only the row's own field changed.
        QStringList expected = integerFields(square());
        // Matching on key plus '=' keeps a key from matching another key that merely starts with
        // the same letters.
        for (QString& entry : expected) {
            if (entry.startsWith(key + u'='))
                entry = field;
        }
        QCOMPARE(integerFields(figure), expected);
    }

    void pickLists_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("pick");
        QTest::addColumn<int>("field");
        // For the four side keys, index 0 is True and index 1 is False: picking 1 stores 0 and
        // picking 0 stores 1.
        QTest::newRow("side False") << "LeftLine" << 1 << 0;
        QTest::newRow("side True") << "BottomLine" << 0 << 1;
        QTest::newRow("line style Dot") << "LineStyle" << 2 << 2;
        QTest::newRow("line style Dash Dot Dot") << "LineStyle" << 4 << 4;
        QTest::newRow("vertical Bottom") << "VAlign" << 2 << 2;
        QTest::newRow("horizontal Right") << "HAlign" << 2 << 2;
        QTest::newRow("no entry chosen keeps the side") << "LeftLine" << -1 << 1;
        // QList::value(5) returns an empty string for an index past the end. The call is still
        // accepted, but LineStyle keeps its 0.
        QTest::newRow("an index beyond the list keeps the style") << "LineStyle" << 5 << 0;
    }
    void pickLists()
    {
        QFETCH(QString, key);
        QFETCH(int, pick);
        QFETCH(int, field);
        // A language file translates the entries; the place in the list decides.
        setTextTranslator([](const QString& text) {
            return text == "True" ? QString("Wahr") : text == "False" ? QString("Falsch") : text;
        });
        TFigureObj figure = square();
        const InspectorKey k = *InspectorKeyFromText(key);
        // The text comes from the translated list, so under this translator the side entries may
        // arrive as "Wahr" or "Falsch" rather than the English words.
        const QString text = InspectorPickList(k).value(pick);
        QVERIFY(ApplyInspectorValue(figure, k, text, pick, kDpi));
        const int values[] = {figure.LeftLine,   figure.RightLine,      figure.TopLine,
                              figure.BottomLine, int(figure.LineStyle), int(figure.VAlign),
                              int(figure.HAlign)};
        // The side keys map by their offset from LeftLine, which assumes LeftLine, RightLine,
        // TopLine and BottomLine are consecutive in that order. For example, BottomLine gives 3,
        // which is values[3].
        const int index = k == InspectorKey::LineStyle ? 4
                          : k == InspectorKey::VAlign  ? 5
                          : k == InspectorKey::HAlign  ? 6
                                                       : int(k) - int(InspectorKey::LeftLine);
        QCOMPARE(values[index], field);
    }

    // The expected box is measured only after YBegin becomes 50. Equality with `label` shows that
    // ApplyInspectorValue also sets the origin first and measures afterwards.
    void labelIsMeasuredAfterItsOrigin()
    {
        TFigureObj label = test::figureAt(TFigureType::ftLabel, 30, 30, 35, 35);
        label.FontName = "DejaVu Sans";
        label.FontSize = 12;
        label.Text = "abc\r\nde";
        TFigureObj expected = label;
        expected.YBegin = 50;
        SetXEndYEndForLabel(expected, kDpi);
        QVERIFY(ApplyInspectorValue(label, InspectorKey::YBegin, "50", -1, kDpi));
        QCOMPARE(label, expected);

        // A rejected text still measures the box; other rows do not.
        label.XEnd = label.XBegin;
        TFigureObj unmeasured = label;
        test::RecordingMessageSink messages;
        QVERIFY(ApplyInspectorValue(label, InspectorKey::Transparent, "0", -1, kDpi));
        QCOMPARE(label.XEnd, unmeasured.XEnd);
        // The rejected "?" leaves XBegin 30 and YBegin 50 as they were in `expected`, so the
        // re-measure lands on expected.XEnd.
        QVERIFY(!ApplyInspectorValue(label, InspectorKey::XBegin, "?", -1, kDpi));
        QCOMPARE(label.XEnd, expected.XEnd);
    }

    void otherRowsChangeNothing()
    {
        TFigureObj figure = square();
        // Each of these keys accepts any text and returns true, yet the figure still equals the
        // baseline.
        for (InspectorKey key : {InspectorKey::Type, InspectorKey::Text, InspectorKey::Font,
                                 InspectorKey::PenColor, InspectorKey::Picture})
            QVERIFY(ApplyInspectorValue(figure, key, "123", 0, kDpi));
        QCOMPARE(figure, square());
    }
};

QTEST_MAIN(TestInspectorValidation)
#include "tst_inspectorvalidation.moc"
