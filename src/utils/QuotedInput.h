// Quoting outside data in messages: a message shows the start of a value, never all of it.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace vq {

// The most characters of outside data a message quotes.
inline constexpr qsizetype kMaxQuotedInput = 300;

// `text` as a message quotes it: whole when it has at most kMaxQuotedInput characters, else its
// first kMaxQuotedInput characters followed by "…".
QString quotedInput(QStringView text);

// The same for 8-bit text in the code page; only the quoted part is decoded.
QString quotedInput(QByteArrayView text);

// The start of `text` that quotedInput(QByteArrayView) shows (one byte more when it is cut), for
// callers that change the text (upper-case it) before quoting: only that part is changed.
QByteArrayView quotedPart(QByteArrayView text);

} // namespace vq
