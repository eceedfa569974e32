// A small streaming JSON writer for the command-line tool's output (no document kept in memory).
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace vq::cli {

// Writes UTF-8 JSON to a stdio stream through a buffer.
class JsonWriter
{
public:
    explicit JsonWriter(std::FILE* out)
        : mOut(out)
    {
    }
    ~JsonWriter() { flush(); }

    void raw(const char* text) { mBuffer.append(text); }
    void string(const QString& text);
    // A text in the 8-bit code page (converted to UTF-8 unless it is plain ASCII).
    void codePageString(QByteArrayView text);
    // A key and the separator before it ("," unless it is the object's first).
    void key(const char* name, bool first);
    void flush();
    // Flushes when the buffer has grown large.
    void maybeFlush()
    {
        if (mBuffer.size() > (1 << 20))
            flush();
    }

private:
    void appendEscaped(QByteArrayView utf8);

    std::FILE* mOut;
    QByteArray mBuffer;
};

} // namespace vq::cli
