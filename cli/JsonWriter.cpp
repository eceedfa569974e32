// Streaming JSON output.
#include "JsonWriter.h"

#include "utils/CodePage.h"

namespace vq::cli {

void JsonWriter::string(const QString& text)
{
    appendEscaped(text.toUtf8());
}

void JsonWriter::codePageString(QByteArrayView text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            string(fromCodePage(text));
            return;
        }
    }
    appendEscaped(text);
}

void JsonWriter::appendEscaped(QByteArrayView utf8)
{
    mBuffer.append('"');
    for (const char c : utf8) {
        switch (c) {
        case '"': mBuffer.append("\\\""); break;
        case '\\': mBuffer.append("\\\\"); break;
        case '\n': mBuffer.append("\\n"); break;
        case '\r': mBuffer.append("\\r"); break;
        case '\t': mBuffer.append("\\t"); break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                mBuffer.append(escaped);
            } else {
                mBuffer.append(c);
            }
        }
    }
    mBuffer.append('"');
}

void JsonWriter::key(const char* name, bool first)
{
    if (!first)
        mBuffer.append(',');
    mBuffer.append('"').append(name).append("\":");
}

void JsonWriter::flush()
{
    std::fwrite(mBuffer.constData(), 1, std::size_t(mBuffer.size()), mOut);
    std::fflush(mOut);
    mBuffer.resize(0);
}

} // namespace vq::cli
