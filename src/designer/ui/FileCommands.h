// The designer's file commands: New, Open, Save, the converter, and asking to save changes.
#pragma once

#include "model/PageDocument.h"

#include <QObject>

namespace vq {

class TQSLDesignerForm;

class FileCommands : public QObject
{
public:
    explicit FileCommands(TQSLDesignerForm& form);

    // A New command: asks to save changes, checks the page type's radio item, resets the page
    // and lays it out, and enables the type's commands. `byUser` hides the page meanwhile and
    // shows it afterwards. False when the user's save failed (nothing was done).
    bool NewPage(PageType type, bool byUser);
    // Asks to save changes, then loads the template; the page shows when it loaded and stays
    // hidden otherwise. Returns whether it loaded.
    bool OpenProject(const QString& fileName);
    // The Save command: only while the page is shown; asks for the name every time. Returns
    // whether the file was written.
    bool Save();
    // "Project was changed! Save?" when there are unsaved changes. Yes saves; when that save
    // does not happen (cancelled, failed, no page) the changes stay marked and the answer is
    // false, so the caller stops. No drops the mark. True when the caller may go on.
    bool AskSaveChanges();

private:
    void openCommand();
    void convertCommand();
    void enableForPageType(PageType type);

    TQSLDesignerForm& mForm;
};

} // namespace vq
