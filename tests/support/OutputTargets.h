// What can stand at the name of an output before it is written, for the tables of tests that
// check every output path keeps it: a file of an earlier run, a read-only folder, a device, a
// FIFO, a link to one of them.
#pragma once

#include <QFile>
#include <QList>
#include <QString>

#include <csignal>
#include <utility>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace vq::test {

enum class Target { OldFileUnderSizeLimit, ReadOnlyFolder, Device, Fifo, LinkToDevice, LinkToFifo };

// Every target with the words a row name uses for it.
inline const QList<std::pair<const char*, Target>> kTargets{
    {"an old file under a file size limit", Target::OldFileUnderSizeLimit},
    {"a read-only folder", Target::ReadOnlyFolder},
    {"a device", Target::Device},
    {"a FIFO", Target::Fifo},
    {"a link to a device", Target::LinkToDevice},
    {"a link to a FIFO", Target::LinkToFifo}};

// A folder no one can make files in, root included.
inline const QString kReadOnlyFolder = QStringLiteral("/proc/velloquart-test");

// The file type bits of `name` itself (a link is a link); 0 when there is nothing.
inline mode_t fileType(const QString& name)
{
    struct stat info;
    return ::lstat(QFile::encodeName(name).constData(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// Makes `target` at `file` ("earlier run" for an old file; nothing for the read-only folder);
// a link to a FIFO points to a FIFO made at `elsewhere`. False when it cannot be made here (a
// device needs root).
inline bool makeTarget(Target target, const QString& file, const QString& elsewhere)
{
    const QByteArray name = QFile::encodeName(file);
    switch (target) {
    case Target::OldFileUnderSizeLimit: {
        QFile old(file);
        return old.open(QIODevice::WriteOnly) && old.write("earlier run") == 11;
    }
    case Target::ReadOnlyFolder:
        return true;
    case Target::Device: // the null device
        return ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    case Target::Fifo:
        return ::mkfifo(name.constData(), 0666) == 0;
    case Target::LinkToDevice:
        return QFile::link(QStringLiteral("/dev/null"), file);
    case Target::LinkToFifo:
        return ::mkfifo(QFile::encodeName(elsewhere).constData(), 0666) == 0 &&
               QFile::link(elsewhere, file);
    }
    return false;
}

// While it lives, files cannot grow beyond `bytes`: a write past it fails as on a full disk
// (with EFBIG, as SIGXFSZ is ignored meanwhile).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &mSaved);
        mOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = mSaved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &mSaved);
        std::signal(SIGXFSZ, mOldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit mSaved{};
    void (*mOldHandler)(int) = nullptr;
};

} // namespace vq::test

Q_DECLARE_METATYPE(vq::test::Target)
