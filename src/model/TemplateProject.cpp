// Opening a template file into the project and saving the project safely over a file.
#include "model/TemplateProject.h"

#include "utils/InputFile.h"
#include "utils/Messages.h"
#include "utils/SaveFileCommit.h"
#include "utils/TemporaryFiles.h"

#include <QFile>
#include <QSaveFile>

namespace vq {
namespace {

// Shows the failure and returns its text.
QString reportFileError(const QString& action, const QString& fileName, const QString& reason)
{
    const QString message =
        QStringLiteral("Cannot %1 file \"%2\". %3").arg(action, fileName, reason);
    MSG(message, kCaptionError, kMbOk | kMbIconError);
    return message;
}

} // namespace

bool OpenProject(TemplateProject& project, const QString& fileName, int screenDpi,
                 const PageDefaults& defaults, TemplateReadInfo* info)
{
    TemplateReadInfo ownInfo;
    // When the caller passes no info, a local one collects the result, so the code below never
    // checks for null.
    TemplateReadInfo& result = info ? *info : ownInfo;
    QFile file(fileName);
    QString reason;
    if (!openInputFile(file, &reason)) {
        // The info is reset so that nothing from an earlier read sits beside the open error.
        result = TemplateReadInfo();
        result.errorString = reportFileError(QStringLiteral("open"), fileName, reason);
        return false;
    }
    const bool loaded = LoadFromStream(file, project.page, screenDpi, defaults, &result);
    // A nonzero format marks a read that got past the signature, even when loading then failed.
    // Such a read clears the unsaved mark and takes its selection.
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
    TemporaryFileGuard temporary;
    QString reason;
    if (!openSaveFile(file, temporary, &reason)) {
        reportFileError(QStringLiteral("create"), fileName, reason);
        return false;
    }
    const bool streamed = SaveToStream(file, project.page, screenDpi);
    if (!streamed) {
        // The reason is read before cancelWriting, because cancelling replaces the file's error
        // text with its own.
        reason = file.errorString();
        file.cancelWriting();
    }
    // After a streaming failure the commit is skipped and the reason stays the stream's. Otherwise
    // commitSaveFile supplies its own reason.
    if (!streamed || !commitSaveFile(file, &reason)) {
        reportFileError(QStringLiteral("write"), fileName, reason);
        return false;
    }
    project.ProjectChanged = false;
    project.ProjectName = fileName;
    return true;
}

} // namespace vq
