// Streaming JSON output.
#include "JsonWriter.h"

#include "utils/CodePage.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>

namespace vq::cli {
namespace {

// How each byte of a code-page text is written: as it is, escaped, or as its UTF-8 form (at
// most six bytes each).
struct ByteForms
{
    // One stored form: up to seven bytes, with the number that are actually output.
    struct Form
    {
        char bytes[7];
        std::uint8_t length;
    };
    std::array<Form, 256> forms{};
    std::array<bool, 256> plain{};

    ByteForms()
    {
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            // Plain bytes are printable ASCII other than the quote and the backslash;
            // codePageString copies these unchanged without looking up a form.
            plain[std::size_t(b)] = b >= 0x20 && b < 0x80 && c != '"' && c != '\\';
            const std::string form = formOf(c);
            Form& stored = forms[std::size_t(b)];
            std::memcpy(stored.bytes, form.data(), form.size());
            stored.length = std::uint8_t(form.size());
        }
    }

    static std::string formOf(char c)
    {
        switch (c) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        default:
            break;
        }
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", b);
            return escaped;
        }
        // Every byte of a code page stands for one character of its own.
        if (b >= 0x80)
            return fromCodePage(QByteArrayView(&c, 1)).toUtf8().toStdString();
        return std::string(1, c);
    }
};

const ByteForms& byteForms()
{
    // Built on first use, after the code page has been chosen.
    static const ByteForms forms;
    return forms;
}

} // namespace

JsonWriter::JsonWriter(std::FILE* out)
    : mOut(out)
{
    // Four MiB (4 << 20 bytes) are reserved up front, so most blocks never need to grow the
    // buffer.
    grow(kInitialBytes);
}

void JsonWriter::integer(long long value)
{
    char digits[24];
    // Twenty-four characters hold any long long, since the longest is twenty including the sign,
    // so the conversion cannot run out of room.
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    raw(std::string_view(digits, std::size_t(end - digits)));
}

void JsonWriter::codePageString(QByteArrayView text)
{
    const ByteForms& forms = byteForms();
    // This reserves six bytes per input byte plus two for the quotes. Each non-plain byte copies
    // all seven stored bytes and then advances only by its length, and the next write covers the
    // extra bytes. That fits: for one byte, the opening quote plus seven bytes is eight, exactly 6
    // × 1 + 2.
    char* out = room(std::size_t(text.size()) * 6 + 2);
    *out++ = '"';
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (forms.plain[b]) {
            *out++ = c;
        } else {
            const ByteForms::Form& form = forms.forms[b];
            std::memcpy(out, form.bytes, sizeof form.bytes);
            out += form.length;
        }
    }
    *out++ = '"';
    // mSize is set from the pointer because the written length is known only after the loop.
    mSize = std::size_t(out - mData.get());
}

void JsonWriter::grow(std::size_t bytes)
{
    // The buffer at least doubles: with 4 MiB full and ten more bytes asked for, it becomes 8 MiB;
    // a request beyond double gets exactly mSize + bytes.
    const std::size_t capacity = std::max(2 * mCapacity, mSize + bytes);
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
    if (mSize)
        std::memcpy(data.get(), mData.get(), mSize);
    mData = std::move(data);
    mCapacity = capacity;
}

void JsonWriter::flush()
{
    std::fwrite(mData.get(), 1, mSize, mOut);
    std::fflush(mOut);
    // The buffer is emptied but keeps its capacity, so the next block reuses it.
    mSize = 0;
}

} // namespace vq::cli
