// Acting on a modal window of the printing windows' tests as soon as it shows.
#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>

namespace vq::test {

// Runs `action` once on the first modal window of type T, as soon as it shows; the modal loop
// that shows it goes on running meanwhile.
template<typename T> void whenModal(QObject* context, std::function<void(T&)> action)
{
    auto* timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, context, [timer, action] {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(*window);
        }
    });
    timer->start(10);
}

} // namespace vq::test
