// The designer's main window: a thin shell over the designer document.
#pragma once

#include "config/ZkIniFile.h"
#include "config/ui/ControlRegistry.h"
#include "designer/DesignerDocument.h"
#include "designer/DesignerPageImage.h"
#include "designer/ui/DesignerActions.h"
#include "designer/ui/DesignerHooks.h"
#include "qso/CountryResolver.h"
#include "render/Macros.h"
#include "utils/ProgramFolders.h"

#include <QMainWindow>

#include <memory>

class QLabel;

namespace vq {

class DesignerInput;
class FileCommands;
class PageView;
class PrintCommands;
struct Settings;

// Start the window in three steps: construct it (widgets and commands only), let the other
// windows connect to actions() and hooks(), then FormCreate (folders, settings, translation,
// window place, country data); show() then opens the page (the command line's template, or the
// DefaultPrintForm setting) and, with an ADIF file given too, prints it and closes.
class TQSLDesignerForm : public QMainWindow
{
    Q_OBJECT

public:
    // `arguments`: the command line's arguments after the program name (TEMPLATE [ADIF]).
    explicit TQSLDesignerForm(const FolderInputs& folders, QStringList arguments = {},
                              QWidget* parent = nullptr);
    ~TQSLDesignerForm() override;

    DesignerActions& actions() { return mActions; }
    DesignerHooks& hooks() { return mHooks; }
    DesignerDocument& document() { return mDocument; }
    // Only after FormCreate.
    TZkIniFile& settings() { return *mSettings; }
    const CountryResolver& countryData() const { return mCountryData; }
    const ProgramFolders& folders() const { return mFolders; }
    PageView& pageView() { return *mView; }
    FileCommands& fileCommands() { return *mFileCommands; }
    // The program-wide printer chosen in "Print setup" and "Print template".
    PrintCommands& printCommands() { return *mPrintCommands; }

    // Creation: the steps before the window is shown. False when the country data could not be
    // loaded ("Error not load country data file!" was shown): the program must end.
    bool FormCreate();
    // Status panel 0, free for the other windows' news ("N QSOs convert").
    void showStatusText(const QString& text);
    // The page as the designer shows it.
    bool pageShown() const;
    void ShowDrawPanels();
    void HideDrawPanels();
    // RedrawPage: layout, scroll positions back to 0, redraw. UpdatePage keeps the scroll.
    void RedrawPage();
    void UpdatePage();
    // DrawPage on screen: only while the page is shown.
    void DrawPage();
    // SetDefaultValue: the reset of a New command (the page type of the checked radio item).
    void SetDefaultValue();

    // The program's exit status once the window is closed: 1 when the start with a template
    // and an ADIF file had nothing to print, else 0.
    int exitCode() const { return mExitCode; }

signals:
    // At the end, before the settings store is released: the other windows save their state.
    void savingState(vq::TZkIniFile& store);
    // Setup, "Object Inspector (F11)" toggled, and at the first show: show or hide the inspector.
    void objectInspectorWanted(bool visible);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void connectDocument();
    // The value bar goes to a second row exactly when both bars do not fit in one.
    void fitToolBars();
    void registerControls();
    void FormShow();
    void FormDestroy();
    PageDefaults pageDefaults() const;

    ProgramFolders mFolders;
    QStringList mArguments;
    int mExitCode = 0;
    std::unique_ptr<TZkIniFile> mSettings;
    CountryResolver mCountryData;
    DesignerDocument mDocument;
    DesignerPageImage mPageImage;
    DesignerActions mActions;
    DesignerHooks mHooks;
    ControlRegistry mControls;
    PageView* mView = nullptr;
    QLabel* mStatusPanels[3] = {};
    FileCommands* mFileCommands = nullptr;
    PrintCommands* mPrintCommands = nullptr;
    DesignerInput* mInput = nullptr;
    bool mCreated = false;
    bool mShownOnce = false;
};

} // namespace vq
