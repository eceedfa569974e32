// Answers about the system the program runs on: version code, administrator, per-user folders.
#pragma once

#include <QString>

namespace vq {

// Version code of the system; any code above 5 stands for a current system. This platform
// always answers 15, the code of the newest system line the codes know by name.
inline constexpr int kModernSystemVersionCode = 15;
int GetWindowsVersionCode();

// True when the program runs with the rights of the system's administrator (effective user 0).
bool IsUserAdmin();

// Number of the per-user local application-data folder, the only special folder asked for.
inline constexpr int kLocalAppDataFolderId = 28;

// The path of a per-user special folder with a trailing "/", empty for unknown folder numbers or
// when the folder cannot be found. The local application-data folder is the XDG data home.
QString GetSpecialFolder(int folderId);
QString GetLocalAppDataFolder();

// `path` with a trailing "/" (an empty path stays empty).
QString withTrailingSeparator(const QString& path);

} // namespace vq
