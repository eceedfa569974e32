// The designer's mouse, keys and wheel: passed from the window's widgets to the document.
#pragma once

#include <QObject>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QWidget;

namespace vq {

class TQSLDesignerForm;

// Watches the paint box for the mouse and the whole application for keys and the wheel, so the
// window sees its keys before its controls (the arrow keys before the scrolling area scrolls).
// Wheel turns are counted in notches of 120 units, so a touchpad's small steps add up.
class DesignerInput : public QObject
{
public:
    explicit DesignerInput(TQSLDesignerForm& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool paintBoxMouse(QEvent* event);
    bool keyPress(QKeyEvent* event);
    bool wheel(QWheelEvent* event);
    bool belongsToForm(QObject* watched) const;
    // Only a field the user types text into keeps the page's keys for itself.
    static bool focusEditsText(const QWidget* focus);

    TQSLDesignerForm& mForm;
    int mWheelRest = 0;
};

} // namespace vq
