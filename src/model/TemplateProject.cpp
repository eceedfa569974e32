// Opening a template file into the project and saving the project safely over a file.
#include "model/TemplateProject.h"

#include "utils/Messages.h"

#include <QFile>
#include <QSaveFile>

namespace vq {
namespace {

void reportFileError(const QString& action, const QString& fileName, const QString& reason)
{
    MSG(QStringLiteral("Cannot %1 file \"%2\". %3").arg(action, fileName, reason), kCaptionError,
        kMbOk | kMbIconError);
}

} // namespace

bool OpenProject(TemplateProject& project, const QString& fileName, int screenDpi,
                 const PageDefaults& defaults, TemplateReadInfo* info)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        reportFileError(QStringLiteral("open"), fileName, file.errorString());
        return false;
    }
    TemplateReadInfo ownInfo;
    TemplateReadInfo& result = info ? *info : ownInfo;
    const bool loaded = LoadFromStream(file, project.page, screenDpi, defaults, &result);
    if (result.format != 0) {
        project.ProjectChanged = false;
        project.selectedIndex = result.selectedIndex;
    }
    if (loaded)
        project.ProjectName = fileName;
    return loaded;
}

bool SaveProject(TemplateProject& project, const QString& fileName, int screenDpi)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        reportFileError(QStringLiteral("create"), fileName, file.errorString());
        return false;
    }
    // Flush before committing: a write error found only while committing (a full disk, a file
    // size limit) does not stop QSaveFile from renaming the truncated file over the old one.
    if (!SaveToStream(file, project.page, screenDpi) || !file.flush()) {
        reportFileError(QStringLiteral("write"), fileName, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        reportFileError(QStringLiteral("write"), fileName, file.errorString());
        return false;
    }
    project.ProjectChanged = false;
    project.ProjectName = fileName;
    return true;
}

} // namespace vq
