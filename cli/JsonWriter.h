// A small streaming JSON writer for the command-line tool's output (no document kept in memory).
#pragma once

#include <QByteArrayView>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace vq::cli {

// Collects UTF-8 JSON and writes it to a stdio stream on flush() (and when destroyed): a writer
// per thread formats a block of the output, written in order by flushing the writers in turn.
class JsonWriter
{
public:
    explicit JsonWriter(std::FILE* out);
    ~JsonWriter() { flush(); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void raw(std::string_view text)
    {
        std::memcpy(room(text.size()), text.data(), text.size());
        mSize += text.size();
    }
    void integer(long long value);
    // A text in the 8-bit code page, as a JSON string in UTF-8.
    void codePageString(QByteArrayView text);
    void flush();

private:
    static constexpr std::size_t kInitialBytes = std::size_t(4) << 20;

    // Where `bytes` more bytes can be written (the buffer grows when needed).
    char* room(std::size_t bytes)
    {
        if (mCapacity - mSize < bytes)
            grow(bytes);
        return mData.get() + mSize;
    }
    void grow(std::size_t bytes);

    std::FILE* mOut;
    std::unique_ptr<char[]> mData;
    std::size_t mSize = 0;
    std::size_t mCapacity = 0;
};

} // namespace vq::cli
