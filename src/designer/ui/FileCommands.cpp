/*
 * Carries out the designer's file menu: New for each page type, Open, Save and running the
 * converter, all wired to the form's actions in the constructor. Anything that replaces the page
 * first goes through AskSaveChanges, which may call Save. NewPage (only when byUser) and
 * OpenProject hide the draw panels and reset the form. They show the panels again only after the
 * new page is in place. enableForPageType keeps the page-type radio items and the label and
 * background commands matching the page type, after a change and after a refused change.
 */
#include "FileCommands.h"

#include "designer/ui/MainWindow.h"
#include "designer/ui/PageView.h"
#include "utils/Messages.h"
#include "utils/RunFile.h"
#include "utils/ui/BusyCursor.h"
#include "utils/ui/DialogService.h"

namespace vq {
namespace {

const QString kTemplateFilter = QStringLiteral("Velloquart project (*.vqt)");
const QString kTemplateSuffix = QStringLiteral("vqt");

} // namespace

FileCommands::FileCommands(TQSLDesignerForm& form)
    : QObject(&form)
    , mForm(form)
{
    DesignerActions& a = form.actions();
    connect(a.NewQslMenu, &QAction::triggered, this, [this] { NewPage(PageType::QslCard, true); });
    connect(a.NewLabelsMenu, &QAction::triggered, this,
            [this] { NewPage(PageType::Labels, true); });
    connect(a.NewLogMenu, &QAction::triggered, this, [this] { NewPage(PageType::Log, true); });
    connect(a.OpenMenu, &QAction::triggered, this, &FileCommands::openCommand);
    connect(a.SaveMenu, &QAction::triggered, this, &FileCommands::Save);
    connect(a.ConvertMenu, &QAction::triggered, this, &FileCommands::convertCommand);
}

void FileCommands::enableForPageType(PageType type)
{
    DesignerActions& a = mForm.actions();
    const QList<QAction*> items = a.PageTypeGroup->actions();
    // Item int(type) - 1 of the group is checked; an index outside the list falls back to
    // NewQslMenu through QList::value.
    items.value(int(type) - 1, a.NewQslMenu)->setChecked(true);
    const bool labels = type == PageType::Labels;
    // Label setup is enabled only for label pages, the background commands only for the other
    // types.
    a.LabelSetupMenu->setEnabled(labels);
    a.SetBackgroundMenu->setEnabled(!labels);
    a.ClearBackgroundMenu->setEnabled(!labels);
}

bool FileCommands::NewPage(PageType type, bool byUser)
{
    DesignerActions& a = mForm.actions();
    if (!AskSaveChanges()) {
        // The radio item the user clicked goes back to the page still open.
        enableForPageType(mForm.document().page().pageType);
        return false;
    }
    a.PageTypeGroup->actions().value(int(type) - 1, a.NewQslMenu)->setChecked(true);
    if (byUser)
        mForm.HideDrawPanels();
    mForm.SetDefaultValue();
    mForm.RedrawPage();
    // The new page has no project name and is marked changed, so leaving it asks to save.
    mForm.document().setProjectName(QString());
    mForm.document().setProjectChanged(true);
    if (byUser)
        mForm.ShowDrawPanels();
    enableForPageType(type);
    return true;
}

bool FileCommands::OpenProject(const QString& fileName)
{
    if (!AskSaveChanges())
        return false;
    mForm.HideDrawPanels();
    mForm.SetDefaultValue();
    DesignerDocument& document = mForm.document();
    // The form is reset first, then the current page's QSO counts and grid settings are read and
    // passed to openProject as the defaults.
    PageDefaults defaults;
    defaults.QSOCountOnQSL = document.page().QSOCountOnQSL;
    defaults.QSOCountOnPaper = document.page().QSOCountOnPaper;
    defaults.PointsBetweenQSO = document.page().PointsBetweenQSO;
    defaults.GridStep = document.grid().GridStepValue;
    defaults.GridUnit = document.grid().GridUnit;
    if (!BusyCursor::run([&] { return document.openProject(fileName, defaults); })) {
        // Nothing is shown that could be saved.
        document.setProjectChanged(false);
        return false;
    }
    enableForPageType(document.page().pageType);
    mForm.RedrawPage();
    mForm.ShowDrawPanels();
    return true;
}

void FileCommands::openCommand()
{
    const QString fileName = dialogs().openFileName(
        &mForm, QStringLiteral("Open"), mForm.folders().templateFolder(), kTemplateFilter);
    if (!fileName.isEmpty())
        OpenProject(fileName);
}

bool FileCommands::Save()
{
    // Without a shown page nothing is saved; the dialog starts in the template folder for an
    // unnamed project, otherwise at its current file.
    if (!mForm.pageShown())
        return false;
    const QString current = mForm.document().ProjectName();
    const QString fileName =
        dialogs().saveFileName(&mForm, QStringLiteral("Save"),
                               current.isEmpty() ? mForm.folders().templateFolder() : current,
                               kTemplateFilter, kTemplateSuffix);
    if (fileName.isEmpty())
        return false;
    return mForm.document().saveProject(fileName);
}

bool FileCommands::AskSaveChanges()
{
    DesignerDocument& document = mForm.document();
    if (!document.ProjectChanged())
        return true;
    const int answer = MSG(QStringLiteral("Project was changed! Save?"), kCaptionWarning, kMbYesNo);
    // Any answer other than Yes is handled as No.
    if (answer == kIdYes)
        return Save();
    // Clearing the mark means later checks do not ask again for the same changes.
    document.setProjectChanged(false);
    return true;
}

void FileCommands::convertCommand()
{
    // The program name is appended straight to the folder string, so the folder must end with a
    // separator.
    RunFile(mForm.folders().programFolder() + QStringLiteral("Convert"));
}

} // namespace vq
