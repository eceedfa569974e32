/*
 * Builds the designer's main window and runs its lifetime. The constructor makes the actions, the
 * page view, the status panels and the command objects, and wires the document's signals to
 * redraws, status texts and the caption. FormCreate reads the settings, the language and the saved
 * control states, then loads the country data. The first show after FormCreate queues FormShow,
 * which resets the page, opens a template and may print and close. Closing asks whether to save,
 * and the destructor's FormDestroy saves control states and lets other windows save theirs before
 * the settings store is released.
 */
#include "MainWindow.h"

#include "config/LanguageFile.h"
#include "config/Settings.h"
#include "config/ZkIniFile.h"
#include "config/ui/SaveRestoreForm.h"
#include "config/ui/TranslateForm.h"
#include "designer/ui/DesignerInput.h"
#include "designer/ui/EditCommands.h"
#include "designer/ui/FileCommands.h"
#include "designer/ui/PageView.h"
#include "designer/ui/PrintCommands.h"
#include "qso/CountryDataFiles.h"
#include "render/Macros.h"
#include "utils/Messages.h"
#include "utils/ui/ScreenInfo.h"

#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>

namespace vq {
namespace {

// Caption prefix: projectNameChanged appends the project name, and the bare prefix is the title
// until a project is named.
const QString kCaption = QStringLiteral("QSL designer - ");
// Minimum widths of status panels 0 to 2; panel 2 also gets stretch 1, so it takes any width left
// over.
constexpr int kStatusWidths[3] = {150, 100, 50};
constexpr QSize kDesignSize(1120, 760);

// The same entry names are used for Restore in FormCreate and for Save in FormDestroy, so both
// touch the same set of controls.
QStringList controlEntries()
{
    QStringList entries;
    for (const SavedControlEntry& entry : kMainWindowControlEntries)
        entries << entry.entry;
    return entries;
}

} // namespace

TQSLDesignerForm::TQSLDesignerForm(const FolderInputs& folders, QStringList arguments,
                                   QWidget* parent)
    : QMainWindow(parent)
    , mFolders(folders)
    , mArguments(std::move(arguments))
{
    setObjectName(kSectionMainWindow);
    setWindowTitle(kCaption);
    resize(kDesignSize);
    mActions = createDesignerActions(*this);
    // The view shows the image that mPageImage draws into; DrawPage renders the document there and
    // then calls showBitmap.
    mView = new PageView(mPageImage.image(), this);
    setCentralWidget(mView);
    for (int i = 0; i < 3; ++i) {
        mStatusPanels[i] = new QLabel(this);
        mStatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        mStatusPanels[i]->setMinimumWidth(kStatusWidths[i]);
        // An empty label asks for no height: the bar keeps a line's height for its texts.
        mStatusPanels[i]->setMinimumHeight(mStatusPanels[i]->fontMetrics().height());
        // Panel 0 holds showStatusText's text, panel 1 the selection text and panel 2 the position
        // text.
        statusBar()->addWidget(mStatusPanels[i], i == 2 ? 1 : 0);
    }
    mFileCommands = new FileCommands(*this);
    mPrintCommands = new PrintCommands(*this);
    new EditCommands(*this); // owned by the window
    // Kept as a pointer so the destructor can delete it before the rest of the window.
    mInput = new DesignerInput(*this);
    // The hook is reachable through hooks(), so other windows can replace it before FormCreate
    // calls it.
    mHooks.TranslateForm = [](QWidget& form, const QString& file) { TranslateForm(&form, file); };
    // Must follow the panel loop: the selection and position signals are connected straight to
    // mStatusPanels[1] and [2].
    connectDocument();
    // Must run before FormCreate, whose Restore sets the states of the controls registered here.
    registerControls();
    connect(mActions.ExitMenu, &QAction::triggered, this, &QWidget::close);
    connect(mActions.ShowObjectInspectorMenu, &QAction::toggled, this,
            &TQSLDesignerForm::objectInspectorWanted);
}

TQSLDesignerForm::~TQSLDesignerForm()
{
    FormDestroy();
    // The application-wide input filter goes first: the document and the view it reaches are
    // gone before the window's children are deleted.
    delete mInput;
}

void TQSLDesignerForm::connectDocument()
{
    // A plain redraw repaints the current layout; a layout change goes through UpdatePage, which
    // also sizes the view.
    connect(&mDocument, &DesignerDocument::redrawWanted, this, &TQSLDesignerForm::DrawPage);
    connect(&mDocument, &DesignerDocument::layoutChanged, this, &TQSLDesignerForm::UpdatePage);
    connect(&mDocument, &DesignerDocument::selectionTextChanged, mStatusPanels[1],
            &QLabel::setText);
    connect(&mDocument, &DesignerDocument::positionTextChanged, mStatusPanels[2], &QLabel::setText);
    connect(&mDocument, &DesignerDocument::projectNameChanged, this,
            [this](const QString& name) { setWindowTitle(kCaption + name); });
}

void TQSLDesignerForm::registerControls()
{
    // Each control is saved under the given name as its checked state, its value, its item index
    // or its text.
    mControls.addChecked(QStringLiteral("ShowGridMenu"), mActions.ShowGridMenu);
    mControls.addChecked(QStringLiteral("UseGridMenu"), mActions.UseGridMenu);
    mControls.addValue(QStringLiteral("LineWidthEdit"), mActions.LineWidthEdit);
    mControls.addItemIndex(QStringLiteral("LineStyleComboBox"), mActions.LineStyleComboBox);
    mControls.addValue(QStringLiteral("GridStepEdit"), mActions.GridStepEdit);
    mControls.addText(QStringLiteral("GridStepFormatComboBox"), mActions.GridStepFormatComboBox);
    mControls.addChecked(QStringLiteral("ShowObjectInspectorMenu"),
                         mActions.ShowObjectInspectorMenu);
}

bool TQSLDesignerForm::FormCreate()
{
    // Everything after this reads from mSettings, so the store is opened first.
    mSettings = std::make_unique<TZkIniFile>(mFolders.dataFolder() + kSettingsFileName);
    const QString language = mSettings->ReadString(kSectionLanguage, kKeyLanguage);
    const QString languageFile = languageFilePath(mFolders.programFolder(), language);
    // Run-time texts and the windows made later translate from the same file.
    setCurrentLanguageFile(languageFile);
    // The language file is set even for an empty language, but the form is translated only when a
    // language is named and the hook is set.
    if (!language.isEmpty() && mHooks.TranslateForm)
        mHooks.TranslateForm(*this, languageFile);
    SaveRestoreForm(*this, *mSettings, SaveRestoreMode::Restore, &mControls, controlEntries());
    // The restored state can change the window width, so the bars are fitted again here.
    fitToolBars();
    // Set before the country data loads, so even after a load failure FormDestroy still saves the
    // state.
    mCreated = true;
    if (!LoadCountryDataFiles(mCountryData,
                              mFolders.programFolder() + QStringLiteral("CountryData"))) {
        MSG(QStringLiteral("Error not load country data file!"), QString(), kMbOk);
        return false;
    }
    return true;
}

void TQSLDesignerForm::FormDestroy()
{
    // Does nothing when FormCreate never ran, since mSettings would still be null.
    if (!mCreated)
        return;
    mCreated = false;
    mCountryData.ClearCountryData();
    SaveRestoreForm(*this, *mSettings, SaveRestoreMode::Save, &mControls, controlEntries());
    // Other windows write into the same store here, after the main window's own controls and
    // before reset releases it.
    emit savingState(*mSettings);
    mSettings.reset();
}

void TQSLDesignerForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A show before FormCreate returns without setting mShownOnce, so the first show after
    // FormCreate still runs FormShow.
    if (mShownOnce || !mCreated)
        return;
    mShownOnce = true;
    // Opening and printing may show dialogs: run them once the window is on screen.
    QMetaObject::invokeMethod(this, &TQSLDesignerForm::FormShow, Qt::QueuedConnection);
}

void TQSLDesignerForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    fitToolBars();
}

void TQSLDesignerForm::fitToolBars()
{
    // For example, bar hints of 600 and 450 pixels need 1050: at the design width of 1120 they
    // share one row, and at 1000 the value bar breaks to a second row.
    QToolBar* values = mActions.SettingsToolBar;
    const int needed = mActions.ToolBar->sizeHint().width() + values->sizeHint().width();
    const bool oneRow = needed <= width();
    // When the break already matches, nothing is touched, so an ordinary resize causes no toolbar
    // relayout.
    if (oneRow == !toolBarBreak(values))
        return;
    if (oneRow)
        removeToolBarBreak(values);
    else
        insertToolBarBreak(values);
}

void TQSLDesignerForm::FormShow()
{
    SetDefaultValue();
    // A freshly reset page does not count as a change to be saved.
    mDocument.setProjectChanged(false);
    // value(0) is empty when no arguments were given, and then the DefaultPrintForm setting names
    // the template.
    const QString templateFile = mArguments.value(0).isEmpty()
                                     ? mSettings->ReadString(kSectionGeneral, kKeyDefaultPrintForm)
                                     : mArguments.value(0);
    // When the template fails to open, FormShow stops here: there is no printing and no inspector
    // request.
    if (!templateFile.isEmpty() && !mFileCommands->OpenProject(templateFile))
        return;
    if (mArguments.size() >= 2) {
        // Without a PrintFromFile hook the window still closes, with exit code 0.
        if (mHooks.PrintFromFile && !mHooks.PrintFromFile(mArguments.at(1)))
            mExitCode = 1;
        close();
        return;
    }
    emit objectInspectorWanted(mActions.ShowObjectInspectorMenu->isChecked());
    // Cleared again so the start leaves the project unchanged, whatever opening the template and
    // showing the inspector did.
    mDocument.setProjectChanged(false);
}

void TQSLDesignerForm::closeEvent(QCloseEvent* event)
{
    // A refused save prompt keeps the window open.
    if (!mFileCommands->AskSaveChanges()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

PageDefaults TQSLDesignerForm::pageDefaults() const
{
    // Reads mSettings, so it is valid only after FormCreate; the grid values come from the toolbar
    // controls instead.
    const Settings settings = readSettings(*mSettings);
    PageDefaults defaults;
    defaults.QSOCountOnQSL = settings.QSOCountOnQSL;
    defaults.QSOCountOnPaper = settings.QSOCountOnPaper;
    defaults.PointsBetweenQSO = settings.PointsBetweenQSO;
    defaults.GridStep = mActions.GridStepEdit->value();
    defaults.GridUnit = mActions.GridStepFormatComboBox->currentIndex();
    return defaults;
}

void TQSLDesignerForm::SetDefaultValue()
{
    const QAction* checked = mActions.PageTypeGroup->checkedAction();
    // When no page-type item is checked, checkedAction is null and the page becomes a QSL card.
    const PageType type = checked == mActions.NewLabelsMenu ? PageType::Labels
                          : checked == mActions.NewLogMenu  ? PageType::Log
                                                            : PageType::QslCard;
    mDocument.setDrawGrid(mActions.ShowGridMenu->isChecked());
    mDocument.setUseGrid(mActions.UseGridMenu->isChecked());
    mDocument.setPageScale(mActions.ScaleEdit->value());
    mDocument.newPage(type, pageDefaults());
    // These stay off until a page is shown; ShowDrawPanels turns all of them but LabelSetupMenu
    // back on.
    for (QAction* command :
         {mActions.LabelSetupMenu, mActions.PageSetupMenu, mActions.PrintFromFileMenu,
          mActions.PrintFormMenu, mActions.PrintCalibrationMenu})
        command->setEnabled(false);
    const ScreenResolution screen = primaryScreenResolution();
    mDocument.setScreenResolution(screen);
    mPrintCommands->readPrinterCaps();
}

void TQSLDesignerForm::showStatusText(const QString& text)
{
    mStatusPanels[0]->setText(text);
}

bool TQSLDesignerForm::pageShown() const
{
    return mView->pageShown();
}

void TQSLDesignerForm::ShowDrawPanels()
{
    // Set first because DrawPage returns early while the page is hidden.
    mView->setPageShown(true);
    for (QAction* command : {mActions.PageSetupMenu, mActions.PrintFromFileMenu,
                             mActions.PrintFormMenu, mActions.PrintCalibrationMenu})
        command->setEnabled(true);
    DrawPage();
    mView->repaintRulers();
}

void TQSLDesignerForm::HideDrawPanels()
{
    mView->setPageShown(false);
}

void TQSLDesignerForm::RedrawPage()
{
    const PageGeometry& geometry = mDocument.geometry();
    // The number of pixels in 5 mm on each axis at the current scale, passed on to the view.
    mView->setFiveMmPixels(geometry.FromMMToPixelsXScale(5), geometry.FromMMToPixelsYScale(5));
    mView->UpdateDrawPanels(QSize(geometry.PageWidthPixels, geometry.PageHeightPixels));
    DrawPage();
}

void TQSLDesignerForm::UpdatePage()
{
    const PageGeometry& geometry = mDocument.geometry();
    const QSize size(geometry.PageWidthPixels, geometry.PageHeightPixels);
    mView->setFiveMmPixels(geometry.FromMMToPixelsXScale(5), geometry.FromMMToPixelsYScale(5));
    // A page of another size starts from the top left again; otherwise the scroll stays.
    mView->UpdateDrawPanels(size, mView->paintBox()->size() == size);
    DrawPage();
}

void TQSLDesignerForm::DrawPage()
{
    // Nothing is rendered while no page is shown.
    if (!pageShown())
        return;
    // The macro context is built from the stored settings on every draw, so a changed setting
    // shows at the next redraw.
    mPageImage.draw(mDocument, MacroContextFromSettings(readSettings(*mSettings)));
    mView->showBitmap();
}

} // namespace vq
