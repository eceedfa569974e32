/*
 * Runs General setup and About for the main window and connects them to its actions.
 * GeneralSetupMenuClick seeds the setup dialog with copies taken from the page and the settings
 * store. On OK it switches the language file to the one the settings now name, and writes the page
 * fields back through editPage.
 */
#include "designer/ui/SetupCommands.h"

#include "config/LanguageFile.h"
#include "config/SetupSettings.h"
#include "config/ZkIniFile.h"
#include "config/ui/SetupForm.h"
#include "designer/ui/MainWindow.h"
#include "utils/ui/AboutBox.h"

#include <QAction>

namespace vq {
namespace {

// The window's own copies: the counts and spacing live in the open page (a template brings its
// own), the formats in the settings.
MainWindowSettingFields windowFields(TQSLDesignerForm& window)
{
    const PageDocument& page = window.document().page();
    const TZkIniFile& ini = window.settings();
    MainWindowSettingFields fields;
    fields.QSOCountOnQSL = page.QSOCountOnQSL;
    fields.PointsBetweenQSO = page.PointsBetweenQSO;
    fields.QSOCountOnPaper = page.QSOCountOnPaper;
    // Missing keys give the default formats.
    fields.DateFormat = ini.ReadInteger(kSectionFormats, kKeyDateFormat, kDefaultDateFormat);
    fields.FreqFormat = ini.ReadInteger(kSectionFormats, kKeyFreqFormat, kDefaultFreqFormat);
    return fields;
}

} // namespace

void GeneralSetupMenuClick(TQSLDesignerForm& window)
{
    MainWindowSettingFields fields = windowFields(window);
    TSetupForm form(window.settings(), window.folders().programFolder(), fields, &window);
    // The page takes values from `fields` only after OK; after Cancel it is left as it was.
    if (form.exec() == QDialog::Accepted) {
        // Windows made from now on speak the language just chosen.
        setCurrentLanguageFile(
            languageFilePath(window.folders().programFolder(),
                             window.settings().ReadString(kSectionLanguage, kKeyLanguage)));
        window.document().editPage([&fields](PageDocument& page) {
            page.QSOCountOnQSL = fields.QSOCountOnQSL;
            page.PointsBetweenQSO = fields.PointsBetweenQSO;
            page.QSOCountOnPaper = fields.QSOCountOnPaper;
        });
    }
    // The project is marked changed after Cancel as well.
    window.document().setProjectChanged(true);
}

void AboutMenuClick(TQSLDesignerForm& window)
{
    TAboutBox box(&window);
    box.exec();
}

void connectSetupCommands(TQSLDesignerForm& window)
{
    // The window is the context object, so each connection ends with the window.
    QObject::connect(window.actions().GeneralSetupMenu, &QAction::triggered, &window,
                     [&window] { GeneralSetupMenuClick(window); });
    QObject::connect(window.actions().AboutMenu, &QAction::triggered, &window,
                     [&window] { AboutMenuClick(window); });
}

} // namespace vq
