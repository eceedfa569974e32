// A small streaming JSON writer for the command-line tool's output (no document kept in memory).
#pragma once

#include <QByteArrayView>

#include <cstdio>
#include <string>
#include <string_view>

namespace vq::cli {

// Writes UTF-8 JSON to a stdio stream in blocks of about a megabyte.
class JsonWriter
{
public:
    // Without a stream (nullptr) the text only collects, for text() and clear().
    explicit JsonWriter(std::FILE* out);
    ~JsonWriter() { flush(); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void raw(std::string_view text) { mBuffer.append(text); }
    void integer(long long value);
    // A text in the 8-bit code page, as a JSON string in UTF-8.
    void codePageString(QByteArrayView text);
    void flush();
    std::string_view text() const { return mBuffer; }
    void clear() { mBuffer.clear(); }
    // Flushes when the buffer has grown large.
    void maybeFlush()
    {
        if (mBuffer.size() > kBlockBytes)
            flush();
    }

private:
    static constexpr std::size_t kBlockBytes = std::size_t(1) << 20;

    std::FILE* mOut;
    std::string mBuffer;
};

} // namespace vq::cli
