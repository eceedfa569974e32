// A scrolling area that tells its owner after every scroll made through its scroll bars.
#pragma once

#include <QScrollArea>

namespace vq {

// Scrolls by the user (scroll bar buttons, dragging, paging, the wheel over a bar, keys) are
// announced after the new position is in effect; positions set by code are not announced.
class TScrollBoxZk : public QScrollArea
{
    Q_OBJECT

public:
    explicit TScrollBoxZk(QWidget* parent = nullptr);

signals:
    void OnScrollHorz(TScrollBoxZk* sender);
    void OnScrollVert(TScrollBoxZk* sender);
};

} // namespace vq
