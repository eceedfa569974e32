// Bounds-checked little-endian reads from a device.
#include "model/ByteCursor.h"

#include <QtEndian>

#include <cstring>

namespace vq {

quint16 readLe16(const QByteArray& data, qsizetype at)
{
    // Written as `at > size - 2` rather than `at + 2 > size`, so an offset near the top of the
    // range cannot overflow; an array shorter than 2 bytes makes the bound negative and rejects
    // every offset.
    if (at < 0 || at > data.size() - 2)
        return 0;
    return quint16(quint8(data[at]) | quint8(data[at + 1]) << 8);
}

quint32 readLe32(const QByteArray& data, qsizetype at)
{
    if (at < 0 || at > data.size() - 4)
        return 0;
    quint32 value = 0;
    // Builds the value from the highest byte down, so bytes 01 02 03 04 give 0x04030201.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(data[at + i]);
    return value;
}

void ByteCursor::readExact(char* out, qint64 count)
{
    // The count is checked against what remains before the read, and a short read still throws, so
    // the caller never gets a partly filled buffer.
    if (count < 0 || count > remaining() || mDevice.read(out, count) != count)
        throw TruncatedData();
}

quint8 ByteCursor::u8()
{
    char byte;
    readExact(&byte, 1);
    return static_cast<quint8>(byte);
}

qint32 ByteCursor::i32()
{
    char raw[4];
    readExact(raw, 4);
    return qFromLittleEndian<qint32>(raw);
}

qint64 ByteCursor::i64()
{
    char raw[8];
    readExact(raw, 8);
    return qFromLittleEndian<qint64>(raw);
}

double ByteCursor::f64()
{
    char raw[8];
    readExact(raw, 8);
    const quint64 bits = qFromLittleEndian<quint64>(raw);
    double value;
    // memcpy carries the bits over unchanged into the double.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QByteArray ByteCursor::bytes(qint64 count)
{
    // Checked before the QByteArray is constructed, so a huge count taken from the data throws
    // before anything is allocated.
    if (count < 0 || count > remaining())
        throw TruncatedData();
    QByteArray data(count, Qt::Uninitialized);
    readExact(data.data(), count);
    return data;
}

void ByteCursor::skip(qint64 count)
{
    if (count < 0 || count > remaining() || !mDevice.skip(count))
        throw TruncatedData();
}

} // namespace vq
