// Whole text files: byte-order marks on reading, the chosen encoding on writing.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vq {

enum class TextEncoding : quint8 {
    CodePage, // the system's 8-bit code page (utils/CodePage.h); has no byte-order mark
    Utf8,
    Utf16Le,
    Utf16Be,
};

// Decodes a whole file's bytes. Without `encoding` a leading mark chooses it (EF BB BF UTF-8,
// FF FE UTF-16 LE, FE FF UTF-16 BE) and is skipped; without a mark the code page decodes every
// byte. With `encoding` its mark is skipped when present and it decodes the rest; nothing is
// guessed.
QString decodeText(QByteArrayView bytes, std::optional<TextEncoding> encoding = std::nullopt);

// The file's text as decodeText reads it; a missing or empty file gives an empty text.
QString ReadTextFile(const QString& fileName, std::optional<TextEncoding> encoding = std::nullopt);

// `text` in `encoding` (the code page when not given), without a byte-order mark.
QByteArray encodeText(QStringView text, std::optional<TextEncoding> encoding = std::nullopt);

// Writes the encoded text through WriteBufferToFile, without a line break. A text that encodes to
// no bytes writes nothing, so an existing file stays as it was. Returns false on a failure.
bool WriteTextFile(const QString& fileName, QStringView text,
                   std::optional<TextEncoding> encoding = std::nullopt, bool append = false);

} // namespace vq
