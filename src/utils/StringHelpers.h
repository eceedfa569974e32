// Prefix tests and point-in-rectangle tests.
#pragma once

#include <QByteArrayView>
#include <QPoint>
#include <QRect>
#include <QStringView>

namespace vq {

// True when `text` begins with `prefix`, comparing code units exactly; an empty prefix is a
// prefix of every text.
inline bool StartsWithText(QStringView prefix, QStringView text)
{
    return text.startsWith(prefix, Qt::CaseSensitive);
}

// The same for 8-bit texts, byte by byte.
inline bool StartsWithText(QByteArrayView prefix, QByteArrayView text)
{
    return text.startsWith(prefix);
}

// True when left <= x <= right and top <= y <= bottom, with `rect` given by its corners
// (QRect(QPoint(left, top), QPoint(right, bottom))): the edges belong to the rectangle. A
// rectangle whose right lies left of its left (or bottom above its top) holds no point.
inline bool PointInRect(QPoint point, const QRect& rect)
{
    return rect.left() <= point.x() && point.x() <= rect.right() && rect.top() <= point.y() &&
           point.y() <= rect.bottom();
}

} // namespace vq
