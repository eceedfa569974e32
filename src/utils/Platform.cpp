/*
 * Fixed and POSIX answers: a constant version code, effective user 0 as administrator, and the
 * writable generic data location as folder 28.
 */
#include "Platform.h"

#include <QStandardPaths>

#include <unistd.h>

namespace vq {

int GetWindowsVersionCode()
{
    return kModernSystemVersionCode;
}

bool IsUserAdmin()
{
    return geteuid() == 0;
}

QString withTrailingSeparator(const QString& path)
{
    return path.isEmpty() || path.endsWith(u'/') ? path : path + u'/';
}

QString GetSpecialFolder(int folderId)
{
    // With the constant code 15 the version test never fails, so only the folder number decides
    // whether a path comes back.
    if (folderId != kLocalAppDataFolderId || GetWindowsVersionCode() <= 5)
        return {};
    return withTrailingSeparator(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString GetLocalAppDataFolder()
{
    return GetSpecialFolder(kLocalAppDataFolderId);
}

} // namespace vq
