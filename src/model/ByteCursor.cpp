// Bounds-checked little-endian reads over a byte array.
#include "model/ByteCursor.h"

#include <QtEndian>

#include <cstring>

namespace vq {

quint16 readLe16(const QByteArray& data, qsizetype at)
{
    if (at < 0 || at > data.size() - 2)
        return 0;
    return quint16(quint8(data[at]) | quint8(data[at + 1]) << 8);
}

quint32 readLe32(const QByteArray& data, qsizetype at)
{
    if (at < 0 || at > data.size() - 4)
        return 0;
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(data[at + i]);
    return value;
}

const char* ByteCursor::take(qint64 count)
{
    if (count < 0 || count > remaining())
        throw TruncatedData();
    const char* at = mData.constData() + mPosition;
    mPosition += count;
    return at;
}

quint8 ByteCursor::u8()
{
    return static_cast<quint8>(*take(1));
}

qint32 ByteCursor::i32()
{
    return qFromLittleEndian<qint32>(take(4));
}

qint64 ByteCursor::i64()
{
    return qFromLittleEndian<qint64>(take(8));
}

double ByteCursor::f64()
{
    const quint64 bits = qFromLittleEndian<quint64>(take(8));
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QByteArray ByteCursor::bytes(qint64 count)
{
    const char* at = take(count);
    return QByteArray(at, count);
}

void ByteCursor::skip(qint64 count)
{
    take(count);
}

} // namespace vq
