// Builds template files byte by byte in the older formats, for tests and fuzz seeds.
#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstring>

namespace vq::test {

class TemplateBytes
{
public:
    explicit TemplateBytes(int format)
        : mFormat(format)
    {
        mBytes = "VELLOQUART    " + QByteArray::number(format);
    }

    const QByteArray& bytes() const { return mBytes; }

    TemplateBytes& u8(int value)
    {
        mBytes.append(char(value));
        return *this;
    }
    TemplateBytes& i32(qint32 value)
    {
        char raw[4];
        qToLittleEndian(value, raw);
        mBytes.append(raw, 4);
        return *this;
    }
    TemplateBytes& f64(double value)
    {
        quint64 bits;
        std::memcpy(&bits, &value, 8);
        char raw[8];
        qToLittleEndian(bits, raw);
        mBytes.append(raw, 8);
        return *this;
    }
    // A figure text: length-prefixed, or in format 4 a length byte and `capacity` bytes.
    TemplateBytes& text(const QByteArray& value, int capacity)
    {
        if (mFormat == 4) {
            u8(int(value.size()));
            mBytes.append(value);
            mBytes.append(capacity - value.size(), 'x'); // not significant
            return *this;
        }
        i32(qint32(value.size()));
        mBytes.append(value);
        return *this;
    }

    // The page header up to and including the background flag (no picture).
    TemplateBytes& header(qint32 pageType, qint32 storedDpi, qint32 qsoCount)
    {
        i32(pageType);
        u8(6);
        mBytes.append("Letter");
        mBytes.append(44, '#'); // not significant
        u8(1);
        for (double mm : {215.9, 279.4, 5.0, 6.0, 7.0, 8.0})
            f64(mm);
        return i32(storedDpi).i32(qsoCount).i32(2).i32(5).i32(1).u8(0);
    }
    TemplateBytes& labelBlock()
    {
        for (double mm : {11.0, 12.0, 70.0, 37.0, 66.0, 35.0})
            f64(mm);
        return i32(3).i32(8);
    }
    // One figure record of the builder's format with the given kind and box.
    TemplateBytes& figure(int type, qint32 x1, qint32 y1, qint32 x2, qint32 y2,
                          const QByteArray& textValue = "CALL", bool selected = false)
    {
        u8(type);
        text(textValue, 80).text("Arial", 100);
        i32(10).i32(1).i32(0x0000FF).u8(1).u8(2);
        i32(0x112233).i32(0xFFFFFF).i32(2).u8(3);
        u8(1).u8(0).u8(1).u8(0);
        i32(x1).i32(y1).i32(x2).i32(y2);
        if (mFormat >= 7)
            i32(40).i32(20);
        return i32(-1).u8(selected ? 1 : 0).u8(0);
    }

    // Sets the picture flag just written by header() or figure() and appends the picture block.
    TemplateBytes& picture(const QByteArray& bmp)
    {
        mBytes.back() = 1;
        char size[8];
        qToLittleEndian(qint64(bmp.size()), size);
        mBytes.append(size, 8);
        mBytes.append(bmp);
        return *this;
    }

private:
    int mFormat;
    QByteArray mBytes;
};

} // namespace vq::test
