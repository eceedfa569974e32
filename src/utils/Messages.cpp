/*
 * Routes MSG to the installed MessageSink, or to a standard-error sink when none is installed. The
 * sink pointer is shared through an atomic with release and acquire ordering. A call from another
 * thread is posted to the application object, so the sink always runs on the main thread.
 */
#include "Messages.h"

#include "StderrMessageSink.h"

#include <QAtomicPointer>
#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace vq {
namespace {

StderrMessageSink gStderrSink;
QAtomicPointer<MessageSink> gSink;

MessageSink* currentSink()
{
    MessageSink* sink = gSink.loadAcquire();
    return sink ? sink : &gStderrSink;
}

bool onMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // With no application object every thread counts as the main one, so the sink is called
    // directly.
    return !app || QThread::currentThread() == app->thread();
}

} // namespace

void setMessageSink(MessageSink* sink)
{
    gSink.storeRelease(sink);
}

QString messageBoxText(const QString& message)
{
    const QString path =
        QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    return path + QStringLiteral(":\n\n") + message;
}

int MSG(const QString& message, const QString& caption, int flags, bool synchronize)
{
    const QString text = messageBoxText(message);
    if (onMainThread())
        return currentSink()->show(text, caption, flags);

    QCoreApplication* app = QCoreApplication::instance();
    if (!synchronize) {
        // The lambda holds its own copies of text, caption and flags, and looks up the sink only
        // when it runs, so a sink installed in between is the one used.
        QMetaObject::invokeMethod(
            app, [text, caption, flags] { currentSink()->show(text, caption, flags); },
            Qt::QueuedConnection);
        return 0;
    }
    int result = 0;
    // `app` is non-null here, since without one every thread counts as main. The blocking
    // connection waits until the main thread has run the lambda, which keeps the reference to
    // `result` valid.
    QMetaObject::invokeMethod(
        app,
        [&result, text, caption, flags] { result = currentSink()->show(text, caption, flags); },
        Qt::BlockingQueuedConnection);
    return result;
}

} // namespace vq
