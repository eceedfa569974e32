/*
 * Implements a numeric line edit where the double FValue is the real value and the text only
 * displays it, written by showValue and read back by readText when focus leaves. Buttons, arrow
 * keys and readText all go through setValue, which limits the value, redraws it and emits
 * valueChanged only on a real change. keyPressEvent filters typed characters so that only digits,
 * signs, the locale's decimal point and editing keys reach QLineEdit.
 */
#include "FloatSpinEditZk.h"

#include "utils/FloatSpinText.h"
#include "utils/Messages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace vq {
namespace {

// The constructor keeps this width plus 2 pixels free on the right, so text never runs under the
// buttons.
constexpr int kButtonWidth = 15;

QToolButton* makeButton(QWidget* parent, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // NoFocus keeps focus in the edit, so clicking a button does not end editing and trigger
    // readText.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    return button;
}

bool isControlCharacter(const QString& text)
{
    return text.size() == 1 && text.at(0).category() == QChar::Other_Control;
}

} // namespace

TFloatSpinEditZk::TFloatSpinEditZk(QWidget* parent)
    : QLineEdit(parent)
{
    mUpButton = makeButton(this, Qt::UpArrow);
    mDownButton = makeButton(this, Qt::DownArrow);
    connect(mUpButton, &QToolButton::clicked, this, &TFloatSpinEditZk::UpClick);
    connect(mDownButton, &QToolButton::clicked, this, &TFloatSpinEditZk::DownClick);
    setTextMargins(0, 0, kButtonWidth + 2, 0);
    // Shows the starting value 0 at once, so the field is never blank.
    showValue();
}

double TFloatSpinEditZk::limited(double value) const
{
    // Equal limits, both 0 by default, mean no limits; std::clamp would otherwise pin every value
    // to that one number.
    if (FMinValue == FMaxValue)
        return value;
    return std::clamp(value, FMinValue, FMaxValue);
}

void TFloatSpinEditZk::setValue(double value)
{
    const double previous = FValue;
    FValue = limited(value);
    showValue();
    // Setting 5 with limits 0 to 3 stores 3; if 3 was already stored, nothing is emitted, though
    // the text is still redrawn.
    if (FValue != previous)
        emit valueChanged(FValue);
}

void TFloatSpinEditZk::setDecimal(int decimals)
{
    if (decimals == FDecimal)
        return;
    // Counts outside 0 to 15 are clamped; setValue then redraws the text with the new count.
    FDecimal = std::clamp(decimals, 0, 15);
    setValue(FValue);
}

void TFloatSpinEditZk::showValue()
{
    setText(FloatSpinDisplayText(FValue, FDecimal, locale()));
}

void TFloatSpinEditZk::UpClick()
{
    if (isReadOnly()) {
        // A read-only field refuses stepping with a beep instead of ignoring it silently.
        QApplication::beep();
        return;
    }
    setValue(FValue + FIncrement);
}

void TFloatSpinEditZk::DownClick()
{
    if (isReadOnly()) {
        QApplication::beep();
        return;
    }
    setValue(FValue - FIncrement);
}

void TFloatSpinEditZk::readText()
{
    const QString typed = text();
    std::optional<double> parsed = ParseFloatSpinText(typed, FDecimal, locale());
    if (!parsed) {
        MSG(QStringLiteral("Not valid value! Value: ") + typed, kCaptionError, kMbOk);
        // The 0 then passes the limits like any other value, so with limits 1 to 10 it becomes 1.
        parsed = 0.0;
    }
    // Comparing after limiting avoids a needless setValue; showValue still rewrites the text in
    // display form, replacing whatever was typed.
    if (limited(*parsed) != FValue)
        setValue(*parsed);
    else
        showValue();
}

bool TFloatSpinEditZk::acceptsCharacter(const QString& typed) const
{
    if (typed.isEmpty())
        return true; // keys without a character (moves, function keys)
    const bool enter = typed == QLatin1String("\r") || typed == QLatin1String("\n");
    // Enter is refused, Backspace only while editing is enabled, and other control characters
    // pass.
    if (isControlCharacter(typed))
        return !enter && (FEditorEnabled || typed != QLatin1String("\b"));
    if (!FEditorEnabled)
        return false;
    // Compared as a whole string, since the locale gives its separator as text.
    if (typed == locale().decimalPoint())
        return true;
    // isDigit accepts any Unicode decimal digit, not only 0 to 9.
    return typed.size() == 1 &&
           (typed.at(0).isDigit() || typed == QLatin1String("+") || typed == QLatin1String("-"));
}

void TFloatSpinEditZk::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        event->key() == Qt::Key_Up ? UpClick() : DownClick();
        event->accept();
        return;
    }
    const bool editing = event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut);
    // Paste and Cut change the text without a typed character that acceptsCharacter could check,
    // so they are swallowed when editing is off or the field is read-only.
    if (editing && (!FEditorEnabled || isReadOnly())) {
        event->accept();
        return;
    }
    // Ctrl and Alt combinations such as Copy or Select All skip the character check and go
    // straight to QLineEdit.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (!shortcut && !acceptsCharacter(event->text())) {
        QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TFloatSpinEditZk::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Selects all only when focus did not come from a left click, so a click still puts the cursor
    // where it was pressed.
    if (!(QApplication::mouseButtons() & Qt::LeftButton))
        selectAll();
}

void TFloatSpinEditZk::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Leaving the field is the only point where typed text becomes the value.
    readText();
}

void TFloatSpinEditZk::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    placeButtons();
}

void TFloatSpinEditZk::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // The decimal separator may have changed: show the value again once the change is through.
    if (event->type() == QEvent::LocaleChange)
        QMetaObject::invokeMethod(this, &TFloatSpinEditZk::showValue, Qt::QueuedConnection);
}

void TFloatSpinEditZk::placeButtons()
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int x = width() - frame - kButtonWidth;
    // Splits the inner height between the buttons, and the lower one gets any odd pixel: height 25
    // with frame 2 gives 10 and 11.
    const int half = (height() - 2 * frame) / 2;
    mUpButton->setGeometry(x, frame, kButtonWidth, half);
    mDownButton->setGeometry(x, frame + half, kButtonWidth, height() - 2 * frame - half);
}

} // namespace vq
