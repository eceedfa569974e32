// A label that acts as a link: blue and underlined, red while the mouse is over it.
#pragma once

#include <QLabel>

#include <functional>

namespace vq {

class LinkLabel : public QLabel
{
public:
    // `activate` is called with the label's text on a left click.
    LinkLabel(const QString& text, std::function<void(const QString&)> activate,
              QWidget* parent = nullptr);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void(const QString&)> mActivate;

    void setColor(Qt::GlobalColor color);
};

} // namespace vq
