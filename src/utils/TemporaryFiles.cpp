#include "TemporaryFiles.h"

#include <QFile>
#include <QFileDevice>

#include <map>
#include <mutex>

#include <unistd.h>

namespace vq {
namespace {

std::mutex& listLock()
{
    static std::mutex lock;
    return lock;
}

// Encoded names by guard; guarded by listLock().
std::map<quint64, QByteArray>& listed()
{
    static std::map<quint64, QByteArray> names;
    return names;
}

quint64 gNextId = 1;

} // namespace

TemporaryFileGuard::TemporaryFileGuard(const QString& fileName)
{
    reset(fileName);
}

TemporaryFileGuard::~TemporaryFileGuard()
{
    reset();
}

void TemporaryFileGuard::reset(const QString& fileName)
{
    const std::lock_guard<std::mutex> hold(listLock());
    if (mId != 0)
        listed().erase(mId);
    mId = 0;
    if (!fileName.isEmpty()) {
        mId = gNextId++;
        listed().emplace(mId, QFile::encodeName(fileName));
    }
}

QString reachableFileName(const QFileDevice& file)
{
    if (file.handle() < 0)
        return {};
    const QString link = QStringLiteral("/proc/self/fd/%1").arg(file.handle());
    const QString target = QFile::symLinkTarget(link);
    // The kernel names an unlinked or unnamed file "/folder/#inode (deleted)".
    if (target.isEmpty() || target.endsWith(QLatin1String(" (deleted)")))
        return {};
    return target;
}

void removeTemporaryFilesForExit()
{
    // Held until the process ends: a file listed after this would be left behind.
    listLock().lock();
    for (const auto& [id, name] : listed())
        ::unlink(name.constData());
}

} // namespace vq
