// The file side of opening and saving a template: the file name and its unsaved-changes mark.
#pragma once

#include "model/TemplateFile.h"

namespace vq {

// The page being edited together with its file name and unsaved-changes mark.
struct TemplateProject
{
    PageDocument page;
    QString ProjectName;         // file of the page; empty for a new page
    bool ProjectChanged = false; // the page has changes not yet saved
    int selectedIndex = -1;      // the designer's selected figure after a load
};

// Opens `fileName` for reading (others may read it too) and loads it into the project. On
// success ProjectName becomes the file name. After any load that got past the signature
// ProjectChanged is cleared and the selection is the last selected figure read. A file that
// cannot be opened is reported through MSG and changes nothing. Returns whether the page was
// loaded; a failure's message is also in the info's errorString.
bool OpenProject(TemplateProject& project, const QString& fileName, int screenDpi,
                 const PageDefaults& defaults, TemplateReadInfo* info = nullptr);

// Writes the page to `fileName` through a temporary file renamed over it at the end, so a
// failure leaves an existing file as it was. On success ProjectChanged is cleared and
// ProjectName becomes the file name; on failure (reported through MSG) both stay.
bool SaveProject(TemplateProject& project, const QString& fileName, int screenDpi);

} // namespace vq
