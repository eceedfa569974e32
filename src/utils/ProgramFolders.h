// The program folder (shipped data) and the data folder (settings and the user's templates).
#pragma once

#include <QString>

namespace vq {

// What the choice of the folders depends on; systemFolderInputs() reads it from the running
// program, tests fill it with temporary folders.
struct FolderInputs
{
    QString executableFolder;   // the folder of the running program file
    int versionCode = 0;        // GetWindowsVersionCode()
    bool userIsAdmin = false;   // IsUserAdmin()
    QString localAppDataFolder; // GetLocalAppDataFolder(), with a trailing "/"
    QString dataFolderOverride; // VELLOQUART_DATA_DIR; wins over every other rule when set
};

FolderInputs systemFolderInputs();

// The folder that holds CountryData/, Language/, Labels/ and oblast.dat: the executable's own
// folder when it has CountryData/ beside it (a build tree, an unpacked copy), else the installed
// data in ../share/velloquart/ relative to it. Ends with "/".
QString programFolderFor(const QString& executableFolder);

// Both folders, chosen once when the object is made. Both paths end with "/".
class ProgramFolders
{
public:
    // Chooses the data folder: the override when given; else the program folder for an old or
    // unknown system (version code below 6) or an administrator; else the per-user data folder
    // + "Brindle/" (a folder shared with a sibling program). A data folder that had to be created
    // receives a copy of the program folder's Labels/*.vqt in its Labels/.
    explicit ProgramFolders(const FolderInputs& inputs);

    const QString& programFolder() const { return mProgramFolder; }
    const QString& dataFolder() const { return mDataFolder; }
    // The user's template folder, dataFolder() + "Labels/", where the open and save dialogs
    // start. When it is missing it is created and receives a copy of the shipped templates;
    // an existing folder is left as it is. Ends with "/".
    QString templateFolder() const;

private:
    QString mProgramFolder;
    QString mDataFolder;
};

} // namespace vq
