// Reading little-endian values from a byte array without ever passing its end.
#pragma once

#include <QByteArray>

#include <stdexcept>

namespace vq {

// Little-endian values at a byte offset; 0 when they do not lie wholly within `data`.
quint16 readLe16(const QByteArray& data, qsizetype at);
quint32 readLe32(const QByteArray& data, qsizetype at);

// Thrown when the bytes end early or a length does not fit in what remains.
class TruncatedData : public std::runtime_error
{
public:
    TruncatedData() : std::runtime_error("data ends early") {}
};

// Walks over `data`, which must outlive the cursor. Every read checks the bytes that remain
// before touching (or allocating for) anything and throws TruncatedData when they do not suffice.
class ByteCursor
{
public:
    explicit ByteCursor(const QByteArray& data) : mData(data) {}

    qsizetype remaining() const { return mData.size() - mPosition; }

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
    const char* take(qint64 count);

    const QByteArray& mData;
    qsizetype mPosition = 0;
};

} // namespace vq
