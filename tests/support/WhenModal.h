// Acting on a modal window of a test as soon as it shows, with a deadline.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace vq::test {

// Closes every modal window open now (dialogs are rejected), so the loops that show them return.
inline void closeModalWindows()
{
    for (int i = 0; i < 16; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        QCoreApplication::processEvents();
    }
}

// Runs `action` once on the first modal window of type T, as soon as it shows; the modal loop
// that shows it goes on running meanwhile. When no such window shows within `deadline`, the
// running test fails and every modal window open then is closed, so the test ends instead of
// waiting for ever on a window nobody answers.
template<typename T>
void whenModal(QObject* context, std::function<void(T&)> action,
               std::chrono::milliseconds deadline = std::chrono::seconds(30))
{
    auto* timer = new QTimer(context);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(timer, &QTimer::timeout, context, [timer, action, started, deadline] {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(*window);
            return;
        }
        if (started->elapsed() < deadline.count())
            return;
        timer->stop();
        timer->deleteLater();
        const QByteArray message =
            QByteArray("no ") + T::staticMetaObject.className() + " showed in time";
        QTest::qFail(message.constData(), __FILE__, __LINE__);
        closeModalWindows();
    });
    timer->start(10);
}

} // namespace vq::test
