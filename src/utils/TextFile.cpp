/*
 * Converts whole files between bytes and text, taking the encoding from the caller or a byte-order
 * mark and falling back to the system code page. decodeText strips a mark and hands the rest to
 * decodeWith. encodeText and WriteTextFile never write a mark, so UTF-16 written here and read
 * back without an encoding goes through the code page.
 */
#include "TextFile.h"

#include "CodePage.h"
#include "FileIo.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace vq {
namespace {

struct ByteOrderMark
{
    TextEncoding encoding;
    QByteArrayView bytes;
};

// These are tried in this order when no encoding is given; no mark is a prefix of another, so the
// order never changes the choice.
const ByteOrderMark kMarks[] = {
    {TextEncoding::Utf8, QByteArrayView("\xEF\xBB\xBF")},
    {TextEncoding::Utf16Le, QByteArrayView("\xFF\xFE")},
    {TextEncoding::Utf16Be, QByteArrayView("\xFE\xFF")},
};

QStringConverter::Encoding converterEncoding(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf16Le:
        return QStringConverter::Utf16LE;
    case TextEncoding::Utf16Be:
        return QStringConverter::Utf16BE;
    default:
        // Both callers handle CodePage before calling this, so only Utf8 reaches the default.
        return QStringConverter::Utf8;
    }
}

QByteArrayView markOf(TextEncoding encoding)
{
    for (const ByteOrderMark& mark : kMarks) {
        if (mark.encoding == encoding)
            return mark.bytes;
    }
    return {};
}

QString decodeWith(TextEncoding encoding, QByteArrayView bytes)
{
    if (encoding == TextEncoding::CodePage)
        return fromCodePage(bytes);
    // The mark has been taken off already: a second one belongs to the text. The bytes are the
    // whole file, so a sequence cut off at its end becomes a replacement character.
    QStringDecoder decoder(converterEncoding(encoding), QStringDecoder::Flag::ConvertInitialBom |
                                                            QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

} // namespace

QString decodeText(QByteArrayView bytes, std::optional<TextEncoding> encoding)
{
    if (encoding) {
        const QByteArrayView mark = markOf(*encoding);
        // The code page has no mark, so its empty mark skips the strip.
        if (!mark.isEmpty() && bytes.startsWith(mark))
            bytes = bytes.sliced(mark.size());
        return decodeWith(*encoding, bytes);
    }
    for (const ByteOrderMark& mark : kMarks) {
        if (bytes.startsWith(mark.bytes))
            return decodeWith(mark.encoding, bytes.sliced(mark.bytes.size()));
    }
    return fromCodePage(bytes);
}

QString ReadTextFile(const QString& fileName, std::optional<TextEncoding> encoding)
{
    return decodeText(ReadFileToBytes(fileName), encoding);
}

QByteArray encodeText(QStringView text, std::optional<TextEncoding> encoding)
{
    const TextEncoding chosen = encoding.value_or(TextEncoding::CodePage);
    if (chosen == TextEncoding::CodePage)
        return toCodePage(text);
    QStringEncoder encoder(converterEncoding(chosen), QStringEncoder::Flag::Default);
    return encoder.encode(text);
}

bool WriteTextFile(const QString& fileName, QStringView text, std::optional<TextEncoding> encoding,
                   bool append)
{
    const QByteArray bytes = encodeText(text, encoding);
    // An empty text gives no bytes, so this returns true without writing, and append mode does not
    // create an empty file either.
    if (bytes.isEmpty())
        return true;
    return WriteBufferToFile(fileName, bytes, false, append);
}

} // namespace vq
