// The fractional spin field: display and parse rules in two locales, limits, keys and buttons.
#include "support/RecordingMessageSink.h"
#include "utils/FloatSpinText.h"
#include "utils/ui/FloatSpinEditZk.h"

#include <QtTest>

using namespace vq;

class TstFloatSpinEdit : public QObject
{
    Q_OBJECT

private slots:
    void displayText_data();
    void displayText();
    void parseText_data();
    void parseText();
    void leavingTheFieldLimitsTheValue();
    void invalidTextGivesZeroWithMessage();
    void noLimitsAcceptAnyValue();
    void arrowKeysStepWithoutReachingTheField();
    void readOnlyFieldDoesNotStep();
    void typedCharactersAreFiltered();
};

void TstFloatSpinEdit::displayText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole number drops the separator") << "C" << 10.0 << 1 << "10";
    QTest::newRow("one decimal kept") << "C" << 12.5 << 1 << "12.5";
    // 12.25 and 12.75 are exact in binary, so these are true ties. They go to the even digit: 12.2
    // and 12.8.
    QTest::newRow("tie goes to the even digit") << "C" << 12.25 << 1 << "12.2";
    QTest::newRow("tie up to the even digit") << "C" << 12.75 << 1 << "12.8";
    QTest::newRow("two decimals") << "C" << 0.05 << 2 << "0.05";
    QTest::newRow("trailing zero dropped") << "C" << 1.50 << 2 << "1.5";
    QTest::newRow("zero decimals rounds to even") << "C" << 2.5 << 0 << "2";
    QTest::newRow("negative") << "C" << -0.5 << 1 << "-0.5";
    // Neither locale adds group separators, so 12345.5 and 1234 show without them.
    QTest::newRow("no group separator") << "C" << 12345.5 << 1 << "12345.5";
    QTest::newRow("comma locale") << "de_DE" << 12.5 << 1 << "12,5";
    QTest::newRow("comma locale, no thousands dot") << "de_DE" << 1234.0 << 1 << "1234";
}

void TstFloatSpinEdit::displayText()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    // The locale is passed in, so the rows do not depend on the system locale.
    QCOMPARE(FloatSpinDisplayText(value, decimals, QLocale(locale)), text);
}

void TstFloatSpinEdit::parseText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("empty is zero") << "C"
                                   << "" << 1 << true << 0.0;
    // The fraction is cut to the given decimals: "3.19" with 1 decimal gives 3.1, not 3.2.
    QTest::newRow("decimals are cut, not rounded") << "C"
                                                   << "3.14" << 1 << true << 3.1;
    QTest::newRow("cut at nine") << "C"
                                 << "3.19" << 1 << true << 3.1;
    // The sign is kept even though the whole part is zero, so "-0.5" and "-.5" both give -0.5.
    QTest::newRow("minus zero whole part keeps the sign") << "C"
                                                          << "-0.5" << 1 << true << -0.5;
    QTest::newRow("lone minus before the separator") << "C"
                                                     << "-.5" << 1 << true << -0.5;
    QTest::newRow("zero decimals ignore the fraction") << "C"
                                                       << "7.9" << 0 << true << 7.0;
    QTest::newRow("exponent without separator") << "C"
                                                << "1e3" << 1 << true << 1000.0;
    QTest::newRow("letters") << "C"
                             << "abc" << 1 << false << 0.0;
    QTest::newRow("letters after the separator") << "C"
                                                 << "1.x" << 1 << false << 0.0;
    QTest::newRow("comma locale cuts") << "de_DE"
                                       << "3,14" << 1 << true << 3.1;
    QTest::newRow("comma locale rejects a point fraction") << "de_DE"
                                                           << "3.14" << 1 << false << 0.0;
}

void TstFloatSpinEdit::parseText()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(bool, valid);
    QFETCH(double, value);
    // An empty optional means the text is not valid. The value is compared only for valid rows,
    // and QCOMPARE compares doubles with a fuzzy test.
    const std::optional<double> parsed = ParseFloatSpinText(text, decimals, QLocale(locale));
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, value);
}

namespace {

struct Field
{
    // Every test starts from C locale, one decimal, limits 10 to 1000 and value 95, then changes
    // only what it checks.
    Field()
    {
        edit.setLocale(QLocale::c());
        edit.setDecimal(1);
        edit.setMinValue(10);
        edit.setMaxValue(1000);
        edit.setValue(95);
    }
    void type(const QString& text)
    {
        edit.setFocus();
        edit.setText(text);
        other.setFocus(); // leaving the field reads the text
    }
    QWidget window;
    // edit and other are declared after window, so they are built after their parent and destroyed
    // before it.
    TFloatSpinEditZk edit{&window};
    QLineEdit other{&window};
};

} // namespace

void TstFloatSpinEdit::leavingTheFieldLimitsTheValue()
{
    Field field;
    field.window.show();
    // Focus moves, and so reading on leave, need an active window; tests that type wait for it.
    QVERIFY(QTest::qWaitForWindowActive(&field.window));
    field.type(QStringLiteral("5"));
    // "5" is below the minimum 10, so leaving the field raises it to 10 and rewrites the text.
    QCOMPARE(field.edit.Value(), 10.0);
    QCOMPARE(field.edit.text(), QStringLiteral("10"));
    field.edit.setValue(1000);
    // At the maximum a step up leaves the value at 1000.
    field.edit.UpClick();
    QCOMPARE(field.edit.Value(), 1000.0);
}

void TstFloatSpinEdit::invalidTextGivesZeroWithMessage()
{
    test::RecordingMessageSink messages;
    Field field;
    // The minimum is lowered to 0 so the zero given for invalid text is not then raised to 10.
    field.edit.setMinValue(0);
    field.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&field.window));
    field.type(QStringLiteral("12x"));
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Not valid value! Value: 12x")});
    QCOMPARE(messages.messages.first().caption, QStringLiteral("Error!"));
    QCOMPARE(field.edit.Value(), 0.0);
}

void TstFloatSpinEdit::noLimitsAcceptAnyValue()
{
    TFloatSpinEditZk edit;
    edit.setValue(-123.4);
    QCOMPARE(edit.Value(), -123.4);
    edit.setValue(1e7);
    QCOMPARE(edit.Value(), 1e7);
}

void TstFloatSpinEdit::arrowKeysStepWithoutReachingTheField()
{
    Field field;
    field.edit.setIncrement(1);
    // Steps change the text from code, not as a user edit, so textEdited must never fire.
    QSignalSpy edits(&field.edit, &QLineEdit::textEdited);
    QTest::keyClick(&field.edit, Qt::Key_Up);
    // 95 plus the increment 1 gives 96. Two steps down give 94, shown as "94" with no separator.
    QCOMPARE(field.edit.Value(), 96.0);
    QTest::keyClick(&field.edit, Qt::Key_Down);
    QTest::keyClick(&field.edit, Qt::Key_Down);
    QCOMPARE(field.edit.Value(), 94.0);
    QCOMPARE(field.edit.text(), QStringLiteral("94"));
    QCOMPARE(edits.count(), 0);
}

void TstFloatSpinEdit::readOnlyFieldDoesNotStep()
{
    Field field;
    field.edit.setReadOnly(true);
    field.edit.UpClick();
    field.edit.DownClick();
    // A read-only field ignores both buttons, so the value stays 95.
    QCOMPARE(field.edit.Value(), 95.0);
}

void TstFloatSpinEdit::typedCharactersAreFiltered()
{
    Field field;
    field.edit.clear();
    QTest::keyClicks(&field.edit, QStringLiteral("1a2.5b-"));
    // Letters are dropped as they are typed. Digits, the point and the minus pass, even a minus at
    // the end, since each key is judged alone.
    QCOMPARE(field.edit.text(), QStringLiteral("12.5-"));
    field.edit.clear();
    // With the editor disabled no typed key reaches the text.
    field.edit.setEditorEnabled(false);
    QTest::keyClicks(&field.edit, QStringLiteral("12"));
    QCOMPARE(field.edit.text(), QString());
}

QTEST_MAIN(TstFloatSpinEdit)
#include "tst_floatspinedit.moc"
