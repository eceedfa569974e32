/*
 * Works out the program folder from where the executable sits, then the data folder from the
 * inputs. A data folder created on first use gets its Labels folder filled with the shipped
 * templates. systemFolderInputs gathers the live values. The constructor must set mProgramFolder
 * before mDataFolder, because the data choice can fall back to it; the declaration order of the
 * members keeps that order.
 */
#include "ProgramFolders.h"

#include "FolderHelpers.h"
#include "Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vq {
namespace {

const QString kSharedDataFolderName = QStringLiteral("Brindle/");

QString chooseDataFolder(const FolderInputs& inputs, const QString& programFolder)
{
    if (!inputs.dataFolderOverride.isEmpty())
        return withTrailingSeparator(QDir(inputs.dataFolderOverride).absolutePath());
    // A version code of 5 or less, or an administrator, keeps the settings in the program folder.
    if (inputs.versionCode < 6 || inputs.userIsAdmin)
        return programFolder;
    // Without a per-user folder, "Brindle/" alone would be relative to whatever folder the
    // program was started from; the program folder is the place that is always known.
    if (inputs.localAppDataFolder.isEmpty())
        return programFolder;
    return withTrailingSeparator(inputs.localAppDataFolder) + kSharedDataFolderName;
}

} // namespace

FolderInputs systemFolderInputs()
{
    FolderInputs inputs;
    inputs.executableFolder = QCoreApplication::applicationDirPath();
    inputs.versionCode = GetWindowsVersionCode();
    inputs.userIsAdmin = IsUserAdmin();
    inputs.localAppDataFolder = GetLocalAppDataFolder();
    inputs.dataFolderOverride = qEnvironmentVariable("VELLOQUART_DATA_DIR");
    return inputs;
}

QString programFolderFor(const QString& executableFolder)
{
    const QDir executableDir(executableFolder);
    if (executableDir.exists(QStringLiteral("CountryData")))
        return withTrailingSeparator(executableDir.absolutePath());
    return withTrailingSeparator(
        QDir::cleanPath(executableDir.absoluteFilePath(QStringLiteral("../share/velloquart"))));
}

ProgramFolders::ProgramFolders(const FolderInputs& inputs)
    : mProgramFolder(programFolderFor(inputs.executableFolder))
    , mDataFolder(chooseDataFolder(inputs, mProgramFolder))
{
    // When the data folder is the program folder, nothing is created in or copied into the shipped
    // data.
    if (mDataFolder == mProgramFolder)
        return;
    // Only a folder this call created gets Labels filled; the returned path is not needed here.
    if (CheckCreateDir(mDataFolder) == kDirCreated)
        templateFolder();
}

QString ProgramFolders::templateFolder() const
{
    const QString folder = mDataFolder + QStringLiteral("Labels");
    // Templates are copied only when Labels was just made, so templates the user deleted or
    // changed are not brought back.
    if (CheckCreateDir(folder) == kDirCreated)
        CopyFilesShell(mProgramFolder + QStringLiteral("Labels/*.vqt"), folder);
    return folder + QLatin1Char('/');
}

} // namespace vq
