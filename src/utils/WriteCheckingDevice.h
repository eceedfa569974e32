// A device that passes writes on to another and remembers the first that did not go through.
#pragma once

#include <QIODevice>

namespace vq {

// Write-only, sequential; opened by the constructor. Every write is passed on whole to
// `target` (writeFully): a write cut short there (a full disk, a file size limit) fails here
// and every later one too, and `failed` and errorString (the system's reason) say so, even
// when whoever writes here ignores the results (as QPdfWriter does). `target` must stay open
// while this device is used.
class WriteCheckingDevice : public QIODevice
{
public:
    explicit WriteCheckingDevice(QIODevice& target);

    bool isSequential() const override { return true; }
    bool failed() const { return mFailed; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QIODevice& mTarget;
    bool mFailed = false;
};

} // namespace vq
