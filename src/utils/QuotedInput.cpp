/*
 * Cuts outside text to kMaxQuotedInput characters for messages, decoding only the bytes that are
 * shown.
 */
#include "QuotedInput.h"

#include "CodePage.h"

namespace vq {

QString quotedInput(QStringView text)
{
    if (text.size() <= kMaxQuotedInput)
        return text.toString();
    // A cut never splits a surrogate pair.
    const qsizetype length =
        text[kMaxQuotedInput - 1].isHighSurrogate() ? kMaxQuotedInput - 1 : kMaxQuotedInput;
    // A text of 400 units gives its first 300 plus the ellipsis U+2026, or 299 when unit 299 is a
    // high surrogate.
    return text.first(length).toString() + QChar(0x2026);
}

QString quotedInput(QByteArrayView text)
{
    return quotedInput(fromCodePage(quotedPart(text)));
}

QByteArrayView quotedPart(QByteArrayView text)
{
    return text.first(qMin(text.size(), kMaxQuotedInput + 1));
}

} // namespace vq
