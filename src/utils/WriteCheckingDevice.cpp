/*
 * Wraps a target device so that every write is forwarded whole, and the first failure sticks and
 * turns each later write into an error too.
 */
#include "WriteCheckingDevice.h"

#include "FileIo.h"

namespace vq {

WriteCheckingDevice::WriteCheckingDevice(QIODevice& target)
    : mTarget(target)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 WriteCheckingDevice::readData(char*, qint64)
{
    return -1;
}

qint64 WriteCheckingDevice::writeData(const char* data, qint64 size)
{
    if (mFailed)
        return -1;
    if (writeFully(mTarget, QByteArrayView(data, size)))
        return size;
    mFailed = true;
    setErrorString(mTarget.errorString());
    return -1;
}

} // namespace vq
