// Message boxes asked for from a worker thread are shown on the main thread.
#include "utils/Messages.h"

#include <QCoreApplication>
#include <QMutex>
#include <QTest>
#include <QThread>

using namespace vq;

namespace {

// Records on which thread each box was shown and answers No to questions.
class ThreadRecordingSink : public MessageSink
{
public:
    int show(const QString& text, const QString& caption, int flags) override
    {
        QMutexLocker lock(&mutex);
        shownOn.append(QThread::currentThread());
        texts.append(text);
        Q_UNUSED(caption);
        return (flags & 0xF) == kMbYesNo ? kIdNo : kIdOk;
    }

    QMutex mutex;
    QList<QThread*> shownOn;
    QStringList texts;

    qsizetype count()
    {
        QMutexLocker lock(&mutex);
        return shownOn.size();
    }
};

} // namespace

class TestMessages : public QObject
{
    Q_OBJECT

    ThreadRecordingSink mSink;

private Q_SLOTS:
    void init()
    {
        setMessageSink(&mSink);
        mSink.shownOn.clear();
        mSink.texts.clear();
    }
    void cleanup() { setMessageSink(nullptr); }

    void textHasProgramPathFirst()
    {
        QCOMPARE(MSG(QStringLiteral("Hello"), kCaptionError, kMbOk), kIdOk);
        QCOMPARE(mSink.texts.first(),
                 QCoreApplication::applicationFilePath() + QStringLiteral(":\n\nHello"));
    }

    void workerWaitsForTheAnswer()
    {
        int result = -1;
        QThread* worker = QThread::create(
            [&result] { result = MSG(QStringLiteral("Save?"), kCaptionWarning, kMbYesNo, true); });
        worker->start();
        // The worker blocks until the main thread's event loop has shown the box.
        QTRY_VERIFY(worker->isFinished());
        worker->wait();
        delete worker;
        QCOMPARE(result, kIdNo);
        QCOMPARE(mSink.shownOn, QList<QThread*>{QThread::currentThread()});
    }

    void workerWithoutWaitingGetsZero()
    {
        int result = -1;
        QThread* worker = QThread::create([&result] {
            result = MSG(QStringLiteral("Later"), kCaptionError, kMbSystemError, false);
        });
        worker->start();
        worker->wait(); // returns without the main thread's help
        delete worker;
        QCOMPARE(result, 0);
        QCOMPARE(mSink.count(), 0); // queued, not yet shown
        QTRY_COMPARE(mSink.count(), 1);
        QCOMPARE(mSink.shownOn.first(), QThread::currentThread());
        QVERIFY(mSink.texts.first().endsWith(QStringLiteral("\n\nLater")));
    }
};

QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
