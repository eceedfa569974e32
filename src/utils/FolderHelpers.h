// Creating folders and copying files into them.
#pragma once

#include <QString>

namespace vq {

enum CheckCreateDirResult : int {
    kDirExists = 0,  // the folder was there already, or the name is empty
    kDirCreated = 1, // it was created together with any missing parent folders
    kDirFailed = 2,  // it could not be created
};

int CheckCreateDir(const QString& folder);

// Copies the files matching the wildcard `source` (a folder and a pattern such as
// "/usr/share/velloquart/Labels/*.vqt"; the pattern ignores letter case) into the folder `target`,
// created when missing. Files only, no sub-folders; files already there are replaced without
// asking. Returns true when the folder exists and every matching file was copied.
bool CopyFilesShell(const QString& source, const QString& target);

} // namespace vq
