// Reading little-endian values from a device without ever reading past its end.
#pragma once

#include <QByteArray>
#include <QIODevice>

#include <stdexcept>

namespace vq {

// Little-endian values at a byte offset; 0 when they do not lie wholly within `data`.
quint16 readLe16(const QByteArray& data, qsizetype at);
quint32 readLe32(const QByteArray& data, qsizetype at);

// Thrown when the bytes end early or a length does not fit in what remains.
class TruncatedData : public std::runtime_error
{
public:
    TruncatedData()
        : std::runtime_error("data ends early")
    {}
};

// Reads from `device` (a file or a buffer, which must outlive the cursor) at its position. Every
// read checks the bytes that remain before allocating anything and throws TruncatedData when they
// do not suffice, so no length taken from the data can cause a large allocation.
class ByteCursor
{
public:
    explicit ByteCursor(QIODevice& device)
        : mDevice(device)
    {}

    qint64 remaining() const { return mDevice.bytesAvailable(); }

    quint8 u8();
    qint32 i32();
    quint32 u32() { return static_cast<quint32>(i32()); }
    qint64 i64();
    double f64();
    bool flag() { return u8() != 0; }
    // The next `count` bytes; throws when `count` is negative or exceeds what remains.
    QByteArray bytes(qint64 count);
    void skip(qint64 count);

private:
    void readExact(char* out, qint64 count);

    QIODevice& mDevice;
};

} // namespace vq
