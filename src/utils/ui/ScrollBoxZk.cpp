#include "ScrollBoxZk.h"

#include <QScrollBar>

namespace vq {

TScrollBoxZk::TScrollBoxZk(QWidget* parent)
    : QScrollArea(parent)
{
    // A scroll bar reports a user's action before it takes over the new position: the queued
    // call runs once the area has scrolled.
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { emit OnScrollHorz(this); }, Qt::QueuedConnection);
    });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { emit OnScrollVert(this); }, Qt::QueuedConnection);
    });
}

} // namespace vq
