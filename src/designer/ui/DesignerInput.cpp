/*
 * Routes the designer window's mouse, key and wheel input to its DesignerDocument through one
 * event filter, installed both on the paint box and on the application. Mouse events on the paint
 * box are mapped to page pixels, handed to the document and consumed. Key presses and wheel turns
 * on any widget of the window are seen before that widget gets them. F11 toggles the object
 * inspector, a few editing keys go to the document, and wheel turns become scale or scroll steps
 * through wheelOutcome.
 */
#include "DesignerInput.h"

#include "designer/DesignerDocument.h"
#include "designer/WheelRules.h"
#include "designer/ui/MainWindow.h"
#include "designer/ui/PageView.h"
#include "utils/ui/ScrollBoxZk.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QWheelEvent>

namespace vq {
namespace {

// One wheel notch in angleDelta units, which are eighths of a degree; most mice turn 15 degrees
// per notch.
constexpr int kNotch = 120;

bool isArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

} // namespace

DesignerInput::DesignerInput(TQSLDesignerForm& form)
    : QObject(&form)
    , mForm(form)
{
    form.pageView().paintBox()->installEventFilter(this);
    // An application filter sees every object's events before the object does, which is how keys
    // reach the page ahead of the focused control.
    qApp->installEventFilter(this);
}

// False for non-widgets and for widgets of other top-level windows such as dialogs, so their keys
// and wheel are left alone.
bool DesignerInput::belongsToForm(QObject* watched) const
{
    const QWidget* widget = qobject_cast<QWidget*>(watched);
    return widget && widget->window() == &mForm;
}

bool DesignerInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mForm.pageView().paintBox() && paintBoxMouse(event))
        return true;
    if (event->type() == QEvent::KeyPress && belongsToForm(watched))
        return keyPress(static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::Wheel && belongsToForm(watched))
        return wheel(static_cast<QWheelEvent*>(event));
    return false;
}

bool DesignerInput::paintBoxMouse(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    DesignerDocument& document = mForm.document();
    const QPoint boxPoint = mouse->position().toPoint();
    // The paint-box point feeds the status text, while the document's press, move and release
    // handlers get the page-pixel point.
    const QPoint point = document.geometry().MouseToPagePixels(boxPoint);
    switch (type) {
    case QEvent::MouseButtonPress:
        // Focus moves to the scroll box and away from any text field, so the page's keys apply
        // after a click on the page.
        mForm.pageView().scrollBox()->setFocus(Qt::MouseFocusReason);
        document.mousePress(mouse->button(), mouse->modifiers(), point);
        break;
    case QEvent::MouseMove:
        mForm.pageView().repaintRulers();
        document.showMousePosition(boxPoint);
        document.mouseMove(mouse->buttons(), point);
        break;
    case QEvent::MouseButtonRelease:
        document.mouseRelease(mouse->button(), point);
        break;
    default:
        document.doubleClick();
        break;
    }
    // Every mouse event of the paint box stops here, so the paint box itself never sees one.
    return true;
}

bool DesignerInput::focusEditsText(const QWidget* focus)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(focus))
        return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(focus))
        return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(focus))
        return !plain->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(focus))
        return combo->isEditable();
    // A spin box is judged by its inner line edit, so the toolbar's read-only boxes don't keep the
    // page's keys.
    if (qobject_cast<const QAbstractSpinBox*>(focus)) {
        const auto* field = focus->findChild<const QLineEdit*>();
        return field && !field->isReadOnly();
    }
    return false;
}

bool DesignerInput::keyPress(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F11 && event->modifiers() == Qt::NoModifier) {
        mForm.actions().ShowObjectInspectorMenu->toggle();
        return true;
    }
    if (!mForm.pageShown() || focusEditsText(QApplication::focusWidget()))
        return false;
    const int key = event->key();
    // Keypad arrows and Delete count as the plain keys. Ctrl+Z and Ctrl+Y need Ctrl alone, so
    // Ctrl+Shift+Z is not a command.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool command =
        key == Qt::Key_Escape || key == Qt::Key_Delete || isArrow(key) ||
        ((key == Qt::Key_Z || key == Qt::Key_Y) && modifiers == Qt::ControlModifier);
    return command && mForm.document().keyPress(key, modifiers);
}

bool DesignerInput::wheel(QWheelEvent* event)
{
    DesignerDocument& document = mForm.document();
    const bool withCtrl = event->modifiers() & Qt::ControlModifier;
    TScrollBoxZk* box = mForm.pageView().scrollBox();
    // The widget under the cursor decides, not the watched object. Without Ctrl only a turn over
    // the scroll box counts, while with Ctrl any widget of the window does.
    const QWidget* under = QApplication::widgetAt(event->globalPosition().toPoint());
    const bool overPage = under && (under == box || box->isAncestorOf(under));
    if (!withCtrl && !overPage)
        return false;
    // Deltas add up: three touchpad events of 40 make one notch, one event of 240 makes two, and a
    // rest of -50 waits for more.
    mWheelRest += event->angleDelta().y();
    QScrollBar* bar = box->verticalScrollBar();
    while (std::abs(mWheelRest) >= kNotch) {
        const int delta = mWheelRest > 0 ? kNotch : -kNotch;
        mWheelRest -= delta;
        const WheelOutcome outcome =
            wheelOutcome(delta, event->modifiers(), document.PageScale(), bar->value(),
                         bar->maximum() + bar->pageStep(), bar->pageStep());
        if (outcome.scaleChanged)
            mForm.actions().ScaleEdit->setValue(outcome.scale);
        if (outcome.scrolled) {
            bar->setValue(outcome.scrollPosition);
            mForm.pageView().repaintRulers();
        }
    }
    // The event is consumed even when no whole notch has been reached, so the scroll area never
    // scrolls by itself.
    event->accept();
    return true;
}

} // namespace vq
