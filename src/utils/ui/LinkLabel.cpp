/*
 * Makes a label act as a link: underlined, a hand cursor, blue turning red while hovered, and a
 * left click passes the label's text to the callback given at construction.
 */
#include "LinkLabel.h"

#include <QMouseEvent>

namespace vq {

LinkLabel::LinkLabel(const QString& text, std::function<void(const QString&)> activate,
                     QWidget* parent)
    : QLabel(text, parent)
    , mActivate(std::move(activate))
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::PointingHandCursor);
    setColor(Qt::blue);
}

void LinkLabel::enterEvent(QEnterEvent* event)
{
    setColor(Qt::red);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event)
{
    setColor(Qt::blue);
    QLabel::leaveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Activates only when the button is released inside the label, so dragging off cancels the
    // click; an empty callback does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        mActivate)
        mActivate(text());
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::setColor(Qt::GlobalColor color)
{
    QPalette colored = palette();
    // QLabel draws plain text in the palette's WindowText colour.
    colored.setColor(QPalette::WindowText, color);
    setPalette(colored);
}

} // namespace vq
