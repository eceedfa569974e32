// Streaming JSON output.
#include "JsonWriter.h"

#include "utils/CodePage.h"

#include <QByteArray>

#include <array>
#include <charconv>

namespace vq::cli {
namespace {

// How each byte of a code-page text is written: as it is, escaped, or as its UTF-8 form.
struct ByteForms
{
    std::array<std::string, 256> forms;
    std::array<bool, 256> plain{};

    ByteForms()
    {
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            plain[std::size_t(b)] = b >= 0x20 && b < 0x80 && c != '"' && c != '\\';
            std::string& form = forms[std::size_t(b)];
            switch (c) {
            case '"':
                form = "\\\"";
                break;
            case '\\':
                form = "\\\\";
                break;
            case '\n':
                form = "\\n";
                break;
            case '\r':
                form = "\\r";
                break;
            case '\t':
                form = "\\t";
                break;
            default:
                if (b < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", b);
                    form = escaped;
                } else if (b >= 0x80) {
                    // Every byte of a code page stands for one character of its own.
                    form = fromCodePage(QByteArrayView(&c, 1)).toUtf8().toStdString();
                } else {
                    form.assign(1, c);
                }
            }
        }
    }
};

bool isLineFeeds(QByteArrayView text)
{
    for (char c : text)
        if (c != '\n')
            return false;
    return true;
}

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
    mBuffer.reserve(2 * kBlockBytes);
}

void JsonWriter::integer(long long value)
{
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    mBuffer.append(digits, std::size_t(end - digits));
}

void JsonWriter::codePageString(QByteArrayView text)
{
    // A card's field that none of its QSOs has holds line feeds only, one per further QSO.
    static constexpr std::string_view kLineFeeds =
        "\"\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n\\n";
    if (text.size() <= 16 && isLineFeeds(text)) {
        mBuffer.append(kLineFeeds.substr(0, std::size_t(1 + 2 * text.size())));
        mBuffer.push_back('"');
        return;
    }
    const ByteForms& forms = byteForms();
    const char* p = text.data();
    const char* const end = p + text.size();
    mBuffer.push_back('"');
    while (p != end) {
        const char* run = p;
        while (p != end && forms.plain[static_cast<unsigned char>(*p)])
            ++p;
        mBuffer.append(run, std::size_t(p - run));
        if (p != end)
            mBuffer.append(forms.forms[static_cast<unsigned char>(*p++)]);
    }
    mBuffer.push_back('"');
}

void JsonWriter::flush()
{
    if (!mOut)
        return;
    std::fwrite(mBuffer.data(), 1, mBuffer.size(), mOut);
    std::fflush(mOut);
    mBuffer.clear();
}

} // namespace vq::cli
