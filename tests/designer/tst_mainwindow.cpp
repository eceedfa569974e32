// The designer window driven as a user drives it: menus, mouse, keys, wheel, files, start-up.
#include "config/LanguageFile.h"
#include "config/Settings.h"
#include "config/ZkIniFile.h"
#include "designer/ui/MainWindow.h"
#include "designer/ui/ObjectInspectorForm.h"
#include "designer/ui/ObjectInspectorSetup.h"
#include "designer/ui/PageView.h"
#include "model/TemplateFile.h"
#include "render/QrCodeText.h"
#include "support/FakeDialogService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestPaths.h"
#include "utils/ui/ScrollBoxZk.h"

#include <QBuffer>
#include <QLabel>
#include <QMenu>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

using namespace vq;

namespace {

// A designer window on a temporary data folder with the build's country data.
struct Designer
{
    // `arguments` act as the command line. `programFolder` lets a test start from a folder without
    // the runtime's country data.
    explicit Designer(const QString& dataFolder, QStringList arguments = {},
                      const QString& programFolder = test::runtimePath(QString()))
    {
        FolderInputs inputs;
        inputs.executableFolder = programFolder;
        inputs.dataFolderOverride = dataFolder;
        form = std::make_unique<TQSLDesignerForm>(inputs, arguments);
    }
    // FormCreate, show and the first show's work.
    bool start()
    {
        if (!form->FormCreate())
            return false;
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return false;
        // A single pass over the event queue runs the work posted while the window was shown,
        // before the test acts.
        QCoreApplication::processEvents();
        return true;
    }
    DesignerActions& a() { return form->actions(); }
    DesignerDocument& document() { return form->document(); }
    // Every mouse position in these tests is in this widget's coordinates.
    QWidget* box() { return form->pageView().paintBox(); }
    void newQslCard()
    {
        a().NewQslMenu->trigger();
        // Lets the queued work of the new page finish before anything is drawn on it.
        QCoreApplication::processEvents();
    }
    // Draws a figure with `tool` by dragging from `from` to `to` (paint box pixels).
    void draw(QAction* tool, QPoint from, QPoint to)
    {
        // After one figure the tool falls back to Cursor, so each draw has to select its tool
        // again.
        tool->trigger();
        QTest::mousePress(box(), Qt::LeftButton, {}, from);
        QTest::mouseMove(box(), to);
        QTest::mouseRelease(box(), Qt::LeftButton, {}, to);
    }

    std::unique_ptr<TQSLDesignerForm> form;
};

QString shippedCard()
{
    return test::runtimePath(QStringLiteral("Labels/QslCard140x90.vqt"));
}

// A delta of 120 is one standard wheel notch, and a positive delta points away from the user.
// sendEvent delivers the event synchronously, so its effect can be checked on the next line.
void sendWheel(QWidget* target, int delta, Qt::KeyboardModifiers modifiers)
{
    const QPoint local = target->rect().center();
    QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

} // namespace

class TstMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void captionsAndStartState();
    void newPageEnablesItsCommands_data();
    void newPageEnablesItsCommands();
    void drawSquareAndSave();
    void undoRedoAndDelete();
    void figureMenuStartsAQrCode();
    void escapeAndArrowKeys();
    void f11TogglesTheInspectorItem();
    void ctrlWheelStepsTheScale();
    void wheelScrollsTenPixelsPerNotch();
    void shippedCardShowsOnThePage();
    void twoArgumentStartPrintsAndEnds_data();
    void twoArgumentStartPrintsAndEnds();
    void missingCountryDataEndsTheStart();
    void failedSaveKeepsTheWindowOpen_data();
    void failedSaveKeepsTheWindowOpen();
    void controlsAndPlaceSurviveARestart();
    void noAnswerToCloseWithoutChanges();
    void printingAndConverterWithoutThem();
    void defaultTemplateOpensWithoutArguments();
    void unreadableStartTemplateLeavesNoPage();
    void languageSettingTranslatesTheWindow_data();
    void languageSettingTranslatesTheWindow();
    void everyToolbarControlShowsInEveryLanguage_data();
    void everyToolbarControlShowsInEveryLanguage();
    void newFigureTakesWhatTheToolbarShows();
    void pageKeysWorkWhileAToolbarListHasTheFocus();
    void everyColourRouteAsksToSaveAtClose_data();
    void everyColourRouteAsksToSaveAtClose();
    void templateDialogsStartInTheTemplateFolder();

private:
    std::unique_ptr<QTemporaryDir> mData;
    std::unique_ptr<test::RecordingMessageSink> mMessages;
    // The dialog service and the message sink answer from the fields the tests set (saveAnswer,
    // colorAnswer, answer) and record what was asked.
    std::unique_ptr<test::FakeDialogService> mDialogs; // no test ever waits on a real dialog
};

void TstMainWindow::init()
{
    mData = std::make_unique<QTemporaryDir>();
    // The old recorder uninstalls itself when it goes: make the new one after that.
    mMessages.reset();
    mMessages = std::make_unique<test::RecordingMessageSink>();
    mDialogs.reset();
    mDialogs = std::make_unique<test::FakeDialogService>();
}

void TstMainWindow::captionsAndStartState()
{
    Designer d(mData->path());
    QVERIFY(d.start());
    // No project is open, so the title ends after the dash.
    QCOMPARE(d.form->windowTitle(), QStringLiteral("QSL designer - "));
    const QList<std::pair<const char*, const char*>> captions = {
        {"NewQslMenu", "QSL card"},
        {"NewLabelsMenu", "Labels"},
        {"NewLogMenu", "Log"},
        {"OpenMenu", "Open"},
        {"SaveMenu", "Save"},
        {"ConvertMenu", "Convert from old format"},
        {"PageSetupMenu", "Page setup"},
        {"PrintFromFileMenu", "Print from ADIF file"},
        {"PrintFormMenu", "Print template"},
        {"PrintSetupMenu", "Print setup"},
        {"ExitMenu", "Exit"},
        {"GeneralSetupMenu", "General setup"},
        {"LabelSetupMenu", "Setup for labels"},
        {"ShowObjectInspectorMenu", "Object Inspector (F11)"},
        {"CursorMenu", "Cursor"},
        {"LineMenu", "Line"},
        {"SquareMenu", "Square"},
        {"RoundRectMenu", "Round rect"},
        {"LabelMenu", "Label"},
        {"FieldMenu", "Group Field"},
        {"FillColorMenu", "Fill color"},
        {"DrawColorMenu", "Draw color"},
        {"SetBackgroundMenu", "Set background image"},
        {"ClearBackgroundMenu", "Clear background image"},
        {"NotTransparentMenu", "Not transparent"},
        {"FullTransparentMenu", "Full transparent"},
        {"HalfTransparentMenu", "50% transparent"},
        {"ShowGridMenu", "Show grid"},
        {"UseGridMenu", "Use grid"},
        {"AlignToGridMenu", "Align to grid all object"},
        {"AboutMenu", "About..."},
        {"UndoButton", "Undo"},
        {"RedoButton", "Rendo"}};
    // Each action is looked up by object name. QVERIFY2 names any action that is missing before
    // its caption is compared.
    for (const auto& [name, caption] : captions) {
        const QAction* action = d.form->findChild<QAction*>(QString::fromLatin1(name));
        QVERIFY2(action, name);
        QCOMPARE(action->text(), QString::fromLatin1(caption));
    }
    QVERIFY(!d.a().HalfTransparentMenu->isVisible());
    // These commands stay disabled until a page exists. newPageEnablesItsCommands shows them
    // turning on.
    for (QAction* off : {d.a().LabelSetupMenu, d.a().PageSetupMenu, d.a().PrintFromFileMenu,
                         d.a().PrintFormMenu, d.a().UndoButton, d.a().RedoButton})
        QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
    QVERIFY(d.a().ShowGridMenu->isChecked());
    QVERIFY(d.a().UseGridMenu->isChecked());
    // These are the grid step and scale in a data folder with no saved settings.
    QCOMPARE(d.a().GridStepEdit->value(), 3);
    QCOMPARE(d.a().ScaleEdit->value(), 1);
    QVERIFY(!d.form->pageShown());
    QVERIFY(!d.document().ProjectChanged());
}

void TstMainWindow::newPageEnablesItsCommands_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("labelSetup");
    QTest::addColumn<bool>("background");
    QTest::newRow("QSL card") << int(PageType::QslCard) << false << true;
    QTest::newRow("Labels") << int(PageType::Labels) << true << false;
    QTest::newRow("Log") << int(PageType::Log) << false << true;
}

void TstMainWindow::newPageEnablesItsCommands()
{
    QFETCH(int, type);
    QFETCH(bool, labelSetup);
    QFETCH(bool, background);
    Designer d(mData->path());
    QVERIFY(d.start());
    // The index is type - 1, so the PageType values must start at 1 and follow the group's order
    // of actions.
    QAction* item = d.a().PageTypeGroup->actions().at(type - 1);
    item->trigger();
    QVERIFY(item->isChecked());
    QVERIFY(d.form->pageShown());
    QCOMPARE(int(d.document().page().pageType), type);
    QCOMPARE(d.a().LabelSetupMenu->isEnabled(), labelSetup);
    QCOMPARE(d.a().SetBackgroundMenu->isEnabled(), background);
    QCOMPARE(d.a().ClearBackgroundMenu->isEnabled(), background);
    for (QAction* on : {d.a().PageSetupMenu, d.a().PrintFromFileMenu, d.a().PrintFormMenu})
        QVERIFY2(on->isEnabled(), qPrintable(on->objectName()));
    QVERIFY(d.document().ProjectChanged());
    // A new page is a change even with nothing drawn: closing asks.
    mMessages->answer = kIdNo;
    // The "No" answer closes the window without saving, so close() returns true and exactly one
    // question has been asked.
    QVERIFY(d.form->close());
    QCOMPARE(mMessages->texts(), QStringList{QStringLiteral("Project was changed! Save?")});
}

void TstMainWindow::drawSquareAndSave()
{
    test::FakeDialogService& dialogs = *mDialogs;
    Designer d(mData->path());
    QVERIFY(d.start());
    d.newQslCard();
    d.draw(d.a().SquareMenu, QPoint(100, 90), QPoint(200, 160));
    QCOMPARE(d.document().figures().size(), 1);
    QVERIFY(d.a().CursorMenu->isChecked()); // a tool draws one figure
    QVERIFY(d.a().UndoButton->isEnabled());

    const QString fileName = mData->filePath(QStringLiteral("square.vqt"));
    // The fake save dialog returns this path, and `asked` records that exactly one save dialog was
    // opened.
    dialogs.saveAnswer = fileName;
    d.a().SaveMenu->trigger();
    QVERIFY(!d.document().ProjectChanged());
    QCOMPARE(d.form->windowTitle(), QStringLiteral("QSL designer - ") + fileName);
    QCOMPARE(dialogs.asked, QStringList{QStringLiteral("save")});
    // Element 2 of the last save call is the file filter.
    QCOMPARE(dialogs.lastSave.value(2), QStringLiteral("Velloquart project (*.vqt)"));

    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    PageDocument loaded;
    // The file is read back at 96 pixels per inch. Equality with the page in memory shows that
    // saving loses nothing.
    QVERIFY(LoadFromStream(file, loaded, 96, PageDefaults()));
    QCOMPARE(loaded, d.document().page()); // the empty page with one figure record
    QCOMPARE(loaded.figures.size(), 1);
    const TFigureObj& square = loaded.figures.first();
    QCOMPARE(square.FType, TFigureType::ftSquare);
    // The 3 mm grid is 11 page pixels at 96 pixels per inch: the drag's ends snap to it.
    QCOMPARE(square.XBegin, 99);
    QCOMPARE(square.YBegin, 88);
    QCOMPARE(square.XEnd, 198);
    QCOMPARE(square.YEnd, 165);
}

void TstMainWindow::figureMenuStartsAQrCode()
{
    Designer d(mData->path());
    QVERIFY(d.start());
    d.newQslCard();
    d.draw(d.a().SquareMenu, QPoint(100, 90), QPoint(200, 160));
    d.draw(d.a().RoundRectMenu, QPoint(300, 90), QPoint(400, 160));
    const auto qrItem = [&d]() -> QAction* {
        auto* menu = d.form->findChild<QMenu*>(QStringLiteral("FigurePopupMenu"));
        for (QAction* item : menu->actions()) {
            if (item->text() == QLatin1String("QR code"))
                return item;
        }
        return nullptr;
    };
    // The popup is hidden again without choosing, so the next click reaches the page. The QR item
    // is triggered directly afterwards.
    const auto rightClick = [&d](QPoint at) {
        QTest::mouseClick(d.box(), Qt::RightButton, {}, at);
        auto* menu = d.form->findChild<QMenu*>(QStringLiteral("FigurePopupMenu"));
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
    };
    // Inside the round rect. The click also selects that figure, which decides whether the QR item
    // is enabled.
    rightClick(QPoint(350, 120));
    QVERIFY(!qrItem()->isEnabled()); // a round rect cannot hold a code
    rightClick(QPoint(150, 120));
    QVERIFY(qrItem()->isEnabled());
    qrItem()->trigger();
    // The square was drawn first, so it is figures().first(). Undoing restores its empty text, so
    // the preset was a single undo step.
    QCOMPARE(d.document().figures().first().Text, QrCodeBureauPreset());
    d.a().UndoButton->trigger();
    QCOMPARE(d.document().figures().first().Text, QByteArray());
}

void TstMainWindow::undoRedoAndDelete()
{
    Designer d(mData->path());
    QVERIFY(d.start());
    d.newQslCard();
    d.draw(d.a().SquareMenu, QPoint(100, 90), QPoint(200, 160));
    d.draw(d.a().LineMenu, QPoint(60, 200), QPoint(300, 240));
    QCOMPARE(d.document().figures().size(), 2);
    // The keys go to the scroll box that holds the page, not to the form.
    QTest::keyClick(d.form->pageView().scrollBox(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(d.document().figures().size(), 1);
    QVERIFY(d.a().RedoButton->isEnabled());
    QTest::keyClick(d.form->pageView().scrollBox(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(d.document().figures().size(), 2);
    // Redo turns off once the last undone step has been redone.
    QVERIFY(!d.a().RedoButton->isEnabled());
    d.a().UndoButton->trigger();
    QCOMPARE(d.document().figures().size(), 1);

    QTest::mouseClick(d.box(), Qt::LeftButton, {}, QPoint(150, 92)); // on the square's edge
    QCOMPARE(d.document().SelectedFigureObj(), 0);
    QCOMPARE(d.form->findChild<QLabel*>(QStringLiteral("StatusPanel1"))->text(),
             QStringLiteral("Square select"));
    QTest::keyClick(d.form->pageView().scrollBox(), Qt::Key_Delete);
    QCOMPARE(d.document().figures().size(), 0);
}

void TstMainWindow::escapeAndArrowKeys()
{
    Designer d(mData->path());
    QVERIFY(d.start());
    d.newQslCard();
    d.a().UseGridMenu->trigger(); // grid off: arrows step one page pixel
    QVERIFY(!d.document().grid().UseGrid);
    d.draw(d.a().SquareMenu, QPoint(100, 90), QPoint(200, 160));
    // The grid is off, so the square keeps its unsnapped corners (100,90)-(200,160), and y 90 lies
    // on its top edge.
    QTest::mouseClick(d.box(), Qt::LeftButton, {}, QPoint(150, 90));
    QCOMPARE(d.document().SelectedFigureObj(), 0);
    QWidget* focus = d.form->pageView().scrollBox();
    QCOMPARE(QApplication::focusWidget(), focus); // a click on the page focuses the area
    // The arrow keys must move the figure without scrolling the area. The value is compared again
    // after the moves.
    const int scroll = d.form->pageView().scrollBox()->horizontalScrollBar()->value();
    QTest::keyClick(focus, Qt::Key_Right);
    QTest::keyClick(focus, Qt::Key_Down);
    const TFigureObj& moved = d.document().figures().first();
    // One Right and one Down move both corners by one pixel: 100,90 becomes 101,91 and 200,160
    // becomes 201,161.
    QCOMPARE(QPoint(moved.XBegin, moved.YBegin), QPoint(101, 91));
    QCOMPARE(QPoint(moved.XEnd, moved.YEnd), QPoint(201, 161));
    QTest::keyClick(focus, Qt::Key_Left, Qt::ShiftModifier); // right edge in by one
    QCOMPARE(d.document().figures().first().XEnd, 200);
    QCOMPARE(d.form->pageView().scrollBox()->horizontalScrollBar()->value(), scroll);

    d.a().LineMenu->trigger();
    // Escape both returns to the Cursor tool and clears the selection, which reads -1.
    QTest::keyClick(focus, Qt::Key_Escape);
    QVERIFY(d.a().CursorMenu->isChecked());
    QCOMPARE(d.document().SelectedFigureObj(), -1);
}

void TstMainWindow::f11TogglesTheInspectorItem()
{
    Designer d(mData->path());
    QVERIFY(d.start());
    QSignalSpy wanted(d.form.get(), &TQSLDesignerForm::objectInspectorWanted);
    QTest::keyClick(d.form.get(), Qt::Key_F11);
    QVERIFY(d.a().ShowObjectInspectorMenu->isChecked());
    QTest::keyClick(d.form.get(), Qt::Key_F11);
    QVERIFY(!d.a().ShowObjectInspectorMenu->isChecked());
    // One signal per press, carrying the new check state, so the first press reports true.
    QCOMPARE(wanted.count(), 2);
    QCOMPARE(wanted.at(0).at(0).toBool(), true);
}

void TstMainWindow::ctrlWheelStepsTheScale()
{
    Designer d(mData->path());
    QVERIFY(d.start());
    d.newQslCard();
    const int width = d.box()->width();
    sendWheel(d.box(), 120, Qt::ControlModifier);
    QCOMPARE(d.a().ScaleEdit->value(), 2);
    QCOMPARE(d.document().PageScale(), 2);
    // The paint box scales with the page. One pixel of slack allows for rounding in the doubled
    // width.
    QVERIFY(qAbs(d.box()->width() - 2 * width) <= 1);
    sendWheel(d.box(), 120, Qt::ControlModifier);
    sendWheel(d.box(), 120, Qt::ControlModifier);
    QCOMPARE(d.a().ScaleEdit->value(), 3); // held at the limit
    // Three deltas of -40 add up to one -120 notch, so the scale steps down once, from 3 to 2.
    for (int i = 0; i < 3; ++i)
        sendWheel(d.box(), -40, Qt::ControlModifier); // a touchpad's small steps add up
    QCOMPARE(d.a().ScaleEdit->value(), 2);
}

void TstMainWindow::wheelScrollsTenPixelsPerNotch()
{
    Designer d(mData->path());
    QVERIFY(d.start());
    d.newQslCard(); // A4 at 96 pixels per inch: taller than the window
    QScrollBar* bar = d.form->pageView().scrollBox()->verticalScrollBar();
    QVERIFY(bar->maximum() > 20);
    sendWheel(d.box(), 120, Qt::NoModifier); // away from the user at the top: nothing
    QCOMPARE(bar->value(), 0);
    sendWheel(d.box(), -120, Qt::NoModifier);
    sendWheel(d.box(), -240, Qt::NoModifier);
    // Each notch scrolls 10 pixels: -120 is one notch and -240 is two, so the bar moves 10 + 20 =
    // 30.
    QCOMPARE(bar->value(), 30);
    bar->setValue(bar->maximum());
    sendWheel(d.box(), -120, Qt::NoModifier); // towards the user at the bottom: nothing
    QCOMPARE(bar->value(), bar->maximum());
}

void TstMainWindow::shippedCardShowsOnThePage()
{
    Designer d(mData->path(), {shippedCard()});
    QVERIFY(d.start());
    QVERIFY(d.form->pageShown());
    QCOMPARE(d.form->windowTitle(), QStringLiteral("QSL designer - ") + shippedCard());
    const PageGeometry& geometry = d.document().geometry();
    QCOMPARE(d.box()->size(),
             QSize(geometry.FromMMToPixelsXScale(140), geometry.FromMMToPixelsYScale(90)));
    const QImage shown = d.box()->grab().toImage();
    QCOMPARE(shown.size(), d.box()->size());
    int dark = 0;
    // Every second pixel in both directions is sampled. More than 500 pixels with grey below 128
    // shows that something was drawn.
    for (int y = 0; y < shown.height(); y += 2) {
        for (int x = 0; x < shown.width(); x += 2)
            dark += qGray(shown.pixel(x, y)) < 128;
    }
    QVERIFY2(dark > 500, qPrintable(QString::number(dark))); // figures, text and grid dots
    QVERIFY(!d.document().ProjectChanged());
    QVERIFY(d.a().PrintFormMenu->isEnabled());
}

void TstMainWindow::twoArgumentStartPrintsAndEnds_data()
{
    QTest::addColumn<bool>("previewed");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("log previewed") << true << 0;
    QTest::newRow("nothing to preview") << false << 1;
}

void TstMainWindow::twoArgumentStartPrintsAndEnds()
{
    QFETCH(bool, previewed);
    QFETCH(int, exitCode);
    Designer d(mData->path(), {shippedCard(), QStringLiteral("log.adi")});
    QStringList printed;
    // The hook replaces printing from a file. It receives the second argument, and its result
    // decides the exit code: 0 when previewed, 1 otherwise.
    d.form->hooks().PrintFromFile = [&printed, previewed](const QString& adif) {
        printed << adif;
        return previewed;
    };
    // FormCreate and show are called directly, with no wait for exposure. The retried checks wait
    // for the print and for the window to hide itself.
    QVERIFY(d.form->FormCreate());
    d.form->show();
    QTRY_COMPARE(printed, QStringList{QStringLiteral("log.adi")});
    QTRY_VERIFY(!d.form->isVisible());
    QCOMPARE(d.form->exitCode(), exitCode);
    QVERIFY(mMessages->messages.isEmpty());
}

void TstMainWindow::missingCountryDataEndsTheStart()
{
    QTemporaryDir program;
    // The country-data folder exists but is empty, so FormCreate fails with the load message and
    // the window is never shown.
    QDir(program.path()).mkpath(QStringLiteral("CountryData"));
    Designer d(mData->path(), {}, program.path());
    QVERIFY(!d.form->FormCreate());
    QCOMPARE(mMessages->texts(), QStringList{QStringLiteral("Error not load country data file!")});
}

void TstMainWindow::failedSaveKeepsTheWindowOpen_data()
{
    QTest::addColumn<QString>("saveAs");
    QTest::newRow("the file cannot be written") << "/nonexistent-folder/x.vqt";
    QTest::newRow("the save dialog was cancelled") << "";
}

void TstMainWindow::failedSaveKeepsTheWindowOpen()
{
    QFETCH(QString, saveAs);
    test::FakeDialogService& dialogs = *mDialogs;
    Designer d(mData->path());
    QVERIFY(d.start());
    d.newQslCard();
    d.draw(d.a().SquareMenu, QPoint(100, 90), QPoint(200, 160));
    // A written path that cannot be saved and an empty (cancelled) answer must both leave the
    // drawing and its change flag in place.
    dialogs.saveAnswer = saveAs; // the answer to every save dialog below
    mMessages->answer = kIdYes;
    // The answer "Yes" means save first. Because the save fails, the close is refused.
    QVERIFY(!d.form->close());
    QVERIFY(d.form->isVisible());
    QVERIFY(d.document().ProjectChanged());
    QCOMPARE(d.document().figures().size(), 1);
    // New is abandoned the same way: the drawing stays.
    d.a().NewLabelsMenu->trigger();
    QCOMPARE(d.document().figures().size(), 1);
    QVERIFY(d.a().NewQslMenu->isChecked());
    mMessages->answer = kIdNo;
    QVERIFY(d.form->close());
}

void TstMainWindow::controlsAndPlaceSurviveARestart()
{
    QRect place;
    {
        Designer d(mData->path());
        QVERIFY(d.start());
        d.a().ShowGridMenu->setChecked(false);
        d.a().GridStepFormatComboBox->setCurrentIndex(1);
        d.a().GridStepEdit->setValue(7);
        d.a().LineWidthEdit->setValue(4);
        d.a().LineStyleComboBox->setCurrentIndex(2);
        d.a().ShowObjectInspectorMenu->setChecked(true);
        d.a().ScaleEdit->setValue(2);
        d.form->move(40, 30);
        QTRY_COMPARE(d.form->frameGeometry().topLeft(), QPoint(40, 30));
        place = d.form->frameGeometry();
        mMessages->answer = kIdNo; // the grid step counts as a change
        QVERIFY(d.form->close());
    }
    TZkIniFile ini(mData->filePath(kSettingsFileName));
    // Values are stored as text: the grid step as "7", the combo box by its caption "Pixels"
    // (index 1), and the check mark as "False".
    QCOMPARE(ini.ReadString(kSectionMainWindow, QStringLiteral("GridStepEdit_Value")), "7");
    QCOMPARE(ini.ReadString(kSectionMainWindow, QStringLiteral("GridStepFormatComboBox_Text")),
             "Pixels");
    QCOMPARE(ini.ReadString(kSectionMainWindow, QStringLiteral("ShowGridMenu_Checked")), "False");

    Designer d(mData->path());
    QVERIFY(d.start());
    QVERIFY(!d.a().ShowGridMenu->isChecked());
    QCOMPARE(d.a().GridStepFormatComboBox->currentText(), QStringLiteral("Pixels"));
    QCOMPARE(d.a().GridStepEdit->value(), 7);
    QCOMPARE(d.a().LineWidthEdit->value(), 4);
    QCOMPARE(d.a().LineStyleComboBox->currentIndex(), 2);
    QVERIFY(d.a().ShowObjectInspectorMenu->isChecked());
    QCOMPARE(d.a().ScaleEdit->value(), 1); // the scale always starts at 1
    // Retried, because the window system may apply the restored geometry after start() returns.
    QTRY_COMPARE(d.form->frameGeometry(), place);
}

void TstMainWindow::noAnswerToCloseWithoutChanges()
{
    Designer d(mData->path(), {shippedCard()});
    QVERIFY(d.start());
    QVERIFY(d.form->close());
    QVERIFY(mMessages->messages.isEmpty());
}

void TstMainWindow::printingAndConverterWithoutThem()
{
    // The test is skipped when a printer is installed, because its dialogs would then be shown.
    // Without a printer, neither command asks anything.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("a printer is installed");
    Designer d(mData->path());
    QVERIFY(d.start());
    d.newQslCard();
    d.a().PrintFormMenu->trigger();
    d.a().PrintSetupMenu->trigger();
    QVERIFY(mDialogs->asked.isEmpty()); // no printer: neither command asks anything
    d.a().ConvertMenu->trigger();
    QCOMPARE(mMessages->texts(), QStringList{QStringLiteral("Can not find file to run:\r\n") +
                                             test::runtimePath(QStringLiteral("Convert"))});
    // The Designer is destroyed at the end of the function with a new page open, which counts as a
    // change. The "No" answer covers the question that follows.
    mMessages->answer = kIdNo;
}

void TstMainWindow::defaultTemplateOpensWithoutArguments()
{
    {
        TZkIniFile ini(mData->filePath(kSettingsFileName));
        ini.WriteString(kSectionGeneral, kKeyDefaultPrintForm, shippedCard());
    }
    Designer d(mData->path());
    QVERIFY(d.start());
    QVERIFY(d.form->pageShown());
    QCOMPARE(d.document().ProjectName(), shippedCard());
}

void TstMainWindow::unreadableStartTemplateLeavesNoPage()
{
    const QString missing = mData->filePath(QStringLiteral("missing.vqt"));
    Designer d(mData->path(), {missing, QStringLiteral("log.adi")});
    bool printed = false;
    // The assignment inside the return both records the call and returns true.
    d.form->hooks().PrintFromFile = [&printed](const QString&) { return printed = true; };
    QVERIFY(d.start());
    // Exactly one message: the error for the missing file, which names its path.
    QCOMPARE(mMessages->messages.size(), 1); // the file error
    QVERIFY(mMessages->texts().first().contains(missing));
    QVERIFY(!d.form->pageShown());
    QVERIFY(!printed); // the rest of the start is skipped: no printing, no closing
    QVERIFY(d.form->isVisible());
    QVERIFY(d.form->close()); // nothing to save
}

void TstMainWindow::languageSettingTranslatesTheWindow_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("save");
    QTest::newRow("no language: nothing translated") << ""
                                                     << "Save";
    QTest::newRow("German") << "German.lng" << QStringLiteral("Speichern");
}

void TstMainWindow::languageSettingTranslatesTheWindow()
{
    QFETCH(QString, language);
    QFETCH(QString, save);
    {
        TZkIniFile ini(mData->filePath(kSettingsFileName));
        ini.WriteString(kSectionLanguage, kKeyLanguage, language);
    }
    Designer d(mData->path());
    // Translation happens in FormCreate, so the window is never shown here.
    QVERIFY(d.form->FormCreate());
    QCOMPARE(d.a().SaveMenu->text(), save);
    QVERIFY(mMessages->messages.isEmpty());
}

void TstMainWindow::everyToolbarControlShowsInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "";
    QTest::newRow("German") << "German.lng";
    QTest::newRow("Russian") << "Russian.lng";
}

void TstMainWindow::everyToolbarControlShowsInEveryLanguage()
{
    QFETCH(QString, language);
    {
        TZkIniFile ini(mData->filePath(kSettingsFileName));
        ini.WriteString(kSectionLanguage, kKeyLanguage, language);
    }
    Designer d(mData->path());
    QVERIFY(d.start());
    // The window must open no wider than 1120 pixels and still fit every control below.
    QVERIFY(d.form->frameGeometry().width() <= 1120); // no wider than it opens
    QList<QWidget*> controls = {d.a().LineWidthEdit, d.a().LineStyleComboBox, d.a().GridStepEdit,
                                d.a().GridStepFormatComboBox, d.a().ScaleEdit};
    for (QToolBar* bar : {d.a().ToolBar, d.a().SettingsToolBar}) {
        for (QLabel* label : bar->findChildren<QLabel*>())
            controls << label;
        for (QAction* action : bar->actions()) {
            if (!action->isSeparator() && bar->widgetForAction(action))
                controls << bar->widgetForAction(action);
        }
    }
    // Each control's rectangle is mapped into form coordinates. The failure names the control and
    // its text.
    for (QWidget* control : controls) {
        const QRect place(control->mapTo(d.form.get(), QPoint(0, 0)), control->size());
        QVERIFY2(control->isVisible() && d.form->rect().contains(place),
                 qPrintable(control->objectName() + QLatin1Char(' ') +
                            control->property("text").toString()));
    }
    // The current language file is global, so it is reset here to leave later tests untranslated.
    setCurrentLanguageFile(QString());
}

void TstMainWindow::newFigureTakesWhatTheToolbarShows()
{
    Designer d(mData->path());
    QVERIFY(d.start());
    d.newQslCard();
    d.draw(d.a().SquareMenu, QPoint(100, 90), QPoint(200, 160));      // width 1, "Line"
    // Clearing the selection first means the width and style set next change no existing figure.
    QTest::mouseClick(d.box(), Qt::LeftButton, {}, QPoint(150, 300)); // nothing there
    QCOMPARE(d.document().SelectedFigureObj(), -1);
    d.a().LineWidthEdit->setValue(3);
    d.a().LineStyleComboBox->setCurrentIndex(int(TLineStyle::lsDashDot));
    QTest::mouseClick(d.box(), Qt::LeftButton, {}, QPoint(99, 120)); // the square's left edge
    QCOMPARE(d.document().SelectedFigureObj(), 0);
    // Selecting the square puts its own width 1 and style "Line" back into the toolbar, replacing
    // the 3 and Dash Dot set above.
    QCOMPARE(d.a().LineWidthEdit->value(), 1);
    QCOMPARE(d.a().LineStyleComboBox->currentText(), QStringLiteral("Line"));
    d.draw(d.a().LineMenu, QPoint(60, 300), QPoint(300, 340));
    const TFigureObj& line = d.document().figures().last();
    QCOMPARE(line.LineWidth, 1);
    QCOMPARE(line.LineStyle, TLineStyle::lsLine);
}

void TstMainWindow::pageKeysWorkWhileAToolbarListHasTheFocus()
{
    Designer d(mData->path());
    QVERIFY(d.start());
    d.newQslCard();
    d.draw(d.a().SquareMenu, QPoint(100, 90), QPoint(200, 160));
    d.a().GridStepFormatComboBox->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), d.a().GridStepFormatComboBox);
    // Ctrl+Z sent to the focused combo box still undoes on the page. Ctrl+Y sent to the width edit
    // redoes. The combo box's index stays 0, so the keys did not change it.
    QTest::keyClick(d.a().GridStepFormatComboBox, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(d.document().figures().size(), 0);
    QTest::keyClick(d.a().LineWidthEdit, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(d.document().figures().size(), 1);
    QCOMPARE(d.a().GridStepFormatComboBox->currentIndex(), 0);
}

void TstMainWindow::everyColourRouteAsksToSaveAtClose_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("figure menu, Fill color") << "figure menu";
    QTest::newRow("Draw menu, Draw color") << "Draw menu";
    QTest::newRow("inspector swatch") << "inspector";
}

void TstMainWindow::everyColourRouteAsksToSaveAtClose()
{
    QFETCH(QString, route);
    // The square is saved first and the file reopened, so each route starts with the change flag
    // clear.
    const QString fileName = mData->filePath(QStringLiteral("card.vqt"));
    {
        Designer d(mData->path());
        QVERIFY(d.start());
        d.newQslCard();
        d.draw(d.a().SquareMenu, QPoint(100, 90), QPoint(200, 160));
        mDialogs->saveAnswer = fileName;
        d.a().SaveMenu->trigger();
        QVERIFY(QFile::exists(fileName));
    }
    Designer d(mData->path(), {fileName});
    QVERIFY(d.start());
    QVERIFY(d.form->pageShown());
    // Left edge of the square, whose snapped XBegin is 99.
    QTest::mouseClick(d.box(), Qt::LeftButton, {}, QPoint(99, 120));
    QCOMPARE(d.document().SelectedFigureObj(), 0);
    mDialogs->colorAnswer = QColor(Qt::red);
    if (route == QLatin1String("figure menu")) {
        QTest::mouseClick(d.box(), Qt::RightButton, {}, QPoint(99, 120));
        auto* menu = d.form->findChild<QMenu*>(QStringLiteral("FigurePopupMenu"));
        QTRY_VERIFY(menu->isVisible());
        for (QAction* item : menu->actions()) {
            if (item->text() == QLatin1String("Fill color"))
                item->trigger();
        }
        menu->hide();
    } else if (route == QLatin1String("Draw menu")) {
        d.a().DrawColorMenu->trigger();
    } else {
        InstallObjectInspector(*d.form)->show();
        auto* inspector = d.form->findChild<TObjectInspectorForm*>();
        QTableWidget& list = inspector->valueList();
        int row = -1;
        // The BrushColor row is found by its name in column 0. If it is missing, row stays -1 and
        // the check below fails.
        for (int r = 0; r < list.rowCount(); ++r) {
            if (list.item(r, 0) && list.item(r, 0)->text() == QLatin1String("BrushColor"))
                row = r;
        }
        QVERIFY(row >= 0);
        list.setCurrentCell(row, 1); // the swatch's editor opens with its "..." button
        QWidget* editor = list.indexWidget(list.currentIndex());
        QVERIFY(editor);
        editor->findChild<QAction*>(QStringLiteral("ellipsis"))->trigger();
    }
    // Exactly one colour dialog is asked for on each route, and afterwards closing asks to save.
    QCOMPARE(mDialogs->asked.count(QStringLiteral("color")), 1);
    QVERIFY(d.document().ProjectChanged());
    mMessages->answer = kIdNo;
    QVERIFY(d.form->close());
    QCOMPARE(mMessages->texts(), QStringList{QStringLiteral("Project was changed! Save?")});
}

void TstMainWindow::templateDialogsStartInTheTemplateFolder()
{
    // A data folder that exists without its Labels folder (a user removed it, or it came from
    // the sibling program).
    QVERIFY(QDir(mData->path()).mkpath(QStringLiteral("INI")));
    Designer d(mData->path());
    QVERIFY(d.start());
    d.a().OpenMenu->trigger();
    const QString labels = mData->filePath(QStringLiteral("Labels")) + QLatin1Char('/');
    // Element 1 of the open and save calls is the starting folder. The Labels folder is recreated
    // with the shipped card inside it.
    QCOMPARE(mDialogs->lastOpen.value(1), labels);
    QVERIFY(QFileInfo(labels).isDir());
    QVERIFY(QFile::exists(labels + QStringLiteral("QslCard140x90.vqt")));
    d.newQslCard();
    d.a().SaveMenu->trigger();
    QCOMPARE(mDialogs->lastSave.value(1), labels);
    mMessages->answer = kIdNo;
}

QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
