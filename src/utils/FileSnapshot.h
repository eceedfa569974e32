// A file read whole into memory for a reader that needs all of it at once, and told apart from
// a file that changed while it was read.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vq {

// Why FileSnapshot::read failed when the file's size or time of change moved while it was read.
inline const QString kFileChangedWhileRead = QStringLiteral("the file changed while it was read");

// The bytes of a regular file as they were at one moment. They are read into memory, never
// mapped: a mapped file that a writer cuts short kills the process that reads it.
class FileSnapshot
{
public:
    // Reads the whole file; false with `reason` (when given) when it cannot be opened or read
    // (openInputFile gives the reasons for names that are no regular file), or when it changed
    // while it was read: kFileChangedWhileRead. Shows no message.
    bool read(const QString& fileName, QString* reason = nullptr);

    // The bytes read; the caller may clear them to give the memory back.
    QByteArray& bytes() { return mBytes; }

    // Up to `count` bytes from `offset`, read again from the file as the snapshot had them; empty
    // when the file has changed since it was read (or cannot be read any more).
    QByteArray readAgain(qint64 offset, qsizetype count) const;

private:
    struct Version
    {
        qint64 size = -1;
        qint64 seconds = 0;
        qint64 nanoseconds = 0;
        bool operator==(const Version&) const = default;
    };
    static Version versionOf(int fd);

    QFile mFile;
    Version mVersion;
    QByteArray mBytes;
};

} // namespace vq
