// Builds small EMF and WMF metafiles and RLE-compressed BMP file images record by record, for
// the picture tests.
#pragma once

#include <QByteArray>
#include <QtEndian>

#include <initializer_list>

namespace vq::test {

inline void appendLe(QByteArray& bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

// One EMF record of `type` with the given 32-bit words after its type and size.
inline QByteArray emfRecord(quint32 type, std::initializer_list<quint32> words)
{
    QByteArray record;
    appendLe(record, type, 4);
    appendLe(record, 8 + 4 * quint32(words.size()), 4);
    for (quint32 word : words)
        appendLe(record, word, 4);
    return record;
}

// An enhanced metafile of 100 by 50 pixels at 96 dpi holding `body` and an end record.
inline QByteArray emfFile(const QByteArray& body)
{
    const QByteArray end = emfRecord(14, {0, 16, 20});
    QByteArray emf;
    appendLe(emf, 1, 4); // HEADER
    appendLe(emf, 88, 4);
    for (quint32 v : {0u, 0u, 99u, 49u, 0u, 0u, 2646u, 1323u})
        appendLe(emf, v, 4);
    emf.append(" EMF");
    appendLe(emf, 0x10000, 4);
    appendLe(emf, 88 + quint32(body.size() + end.size()), 4);
    appendLe(emf, 5, 4); // records
    appendLe(emf, 2, 2); // handles
    appendLe(emf, 0, 2);
    for (quint32 v : {0u, 0u, 0u, 1024u, 768u, 320u, 240u})
        appendLe(emf, v, 4);
    return emf + body + end;
}

// One red filled rectangle over the whole EMF.
inline QByteArray redRectangleEmf()
{
    return emfFile(emfRecord(39, {1, 0, 0x000000FF, 0}) // CREATEBRUSHINDIRECT: solid red
                   + emfRecord(37, {1})                 // SELECTOBJECT
                   + emfRecord(43, {0, 0, 99, 49}));    // RECTANGLE
}

// One WMF record of `function` with `payload` after its size and function.
inline QByteArray wmfRecord(quint16 function, const QByteArray& payload)
{
    QByteArray record;
    appendLe(record, 3 + quint32(payload.size() + 1) / 2, 4);
    appendLe(record, function, 2);
    record.append(payload);
    if (payload.size() % 2 != 0)
        record.append('\0');
    return record;
}

// One WMF record of `function` with the given 16-bit words after its size and function.
inline QByteArray wmfRecord(quint16 function, std::initializer_list<quint16> words)
{
    QByteArray payload;
    for (quint16 word : words)
        appendLe(payload, word, 2);
    return wmfRecord(function, payload);
}

// A TEXTOUT of `length` letters at (4, 40).
inline QByteArray wmfTextRecord(int length)
{
    QByteArray payload;
    appendLe(payload, quint32(length), 2);
    payload.append(QByteArray(length + length % 2, 'W'));
    appendLe(payload, 40, 2);
    appendLe(payload, 4, 2);
    return wmfRecord(0x0521, payload);
}

// A placeable Windows metafile of `width` by `height` units at 96 units per inch holding
// `records` and an end record.
inline QByteArray wmfFile(const QByteArray& records, quint16 width = 100, quint16 height = 50)
{
    QByteArray placeable;
    appendLe(placeable, 0x9AC6CDD7, 4);
    for (quint32 v : {0u, 0u, 0u, quint32(width), quint32(height), 96u})
        appendLe(placeable, v, 2);
    appendLe(placeable, 0, 4);
    quint16 checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= qFromLittleEndian<quint16>(placeable.constData() + i);
    appendLe(placeable, checksum, 2);
    const QByteArray body = records + wmfRecord(0x0000, {});
    quint32 largest = 3;
    for (qsizetype at = 0; at < body.size();) {
        const quint32 words = qFromLittleEndian<quint32>(body.constData() + at);
        largest = qMax(largest, words);
        at += qsizetype(words) * 2;
    }
    QByteArray header;
    for (quint32 v : {1u, 9u, 0x300u})
        appendLe(header, v, 2);
    appendLe(header, 9 + quint32(body.size() / 2), 4); // size in words
    appendLe(header, 1, 2);                            // objects
    appendLe(header, largest, 4);
    appendLe(header, 0, 2);
    return placeable + header + body;
}

// The records of one red rectangle over a 100 by 50 WMF, and a short text near its bottom left.
inline QByteArray redRectangleWmfRecords()
{
    return wmfRecord(0x02FC, {0, 0x00FF, 0x0000, 0})        // CREATEBRUSHINDIRECT: solid red
           + wmfRecord(0x012D, {0})                         // SELECTOBJECT
           + wmfRecord(0x041B, {50, 100, 0, 0})             // RECTANGLE bottom, right, top, left
           + wmfRecord(0x0521, {4, 0x4241, 0x4443, 40, 4}); // TEXTOUT "ABCD" at (4, 40)
}

inline QByteArray redRectangleWmf()
{
    return wmfFile(redRectangleWmfRecords());
}

// A BMP file image of `width` x `height` pixels at 8 bits, run-length compressed: every row
// runs of up to 255 pixels of one colour, so the file is small however large its picture.
inline QByteArray rleBmp(quint32 width, quint32 height)
{
    QByteArray rows;
    for (quint32 y = 0; y < height; ++y) {
        for (quint32 left = width; left > 0; left -= qMin(left, 255u)) {
            rows.append(char(qMin(left, 255u)));
            rows.append(char(y % 2));
        }
        rows.append("\0\0", 2); // end of row
    }
    rows.append("\0\1", 2); // end of picture
    QByteArray bmp("BM");
    const quint32 pixelOffset = 14 + 40 + 2 * 4;
    appendLe(bmp, pixelOffset + quint32(rows.size()), 4);
    appendLe(bmp, 0, 4);
    appendLe(bmp, pixelOffset, 4);
    for (quint32 v : {40u, width, height})
        appendLe(bmp, v, 4);
    appendLe(bmp, 1, 2);
    appendLe(bmp, 8, 2);
    for (quint32 v : {1u, quint32(rows.size()), 2835u, 2835u, 2u, 0u}) // RLE8, 2 colours
        appendLe(bmp, v, 4);
    appendLe(bmp, 0x00FFFFFF, 4);
    appendLe(bmp, 0x000000FF, 4);
    return bmp + rows;
}

} // namespace vq::test
