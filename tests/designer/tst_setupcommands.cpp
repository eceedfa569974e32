// "General setup" and "About..." of the designer window, answered as a user answers them.
#include "config/LanguageFile.h"
#include "config/Settings.h"
#include "config/ZkIniFile.h"
#include "config/ui/SetupForm.h"
#include "designer/ui/MainWindow.h"
#include "designer/ui/ObjectInspectorForm.h"
#include "designer/ui/SetupCommands.h"
#include "support/RecordingMessageSink.h"
#include "support/TestPaths.h"
#include "support/WhenModal.h"
#include "utils/ui/AboutBox.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace vq;

namespace {

// Clicks the push button with the given object name; if no such child exists, findChild gives
// null.
void click(QWidget& dialog, const char* button)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
}

} // namespace

class TestSetupCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> mData;
    std::unique_ptr<TQSLDesignerForm> mWindow;

private Q_SLOTS:
    // Runs before each test: it gives a fresh data folder and window, starts a new QSL page, and
    // clears the changed mark so that each test starts from an unchanged project.
    void init()
    {
        mData = std::make_unique<QTemporaryDir>();
        FolderInputs inputs;
        inputs.executableFolder = test::runtimePath(QString());
        inputs.dataFolderOverride = mData->path();
        mWindow = std::make_unique<TQSLDesignerForm>(inputs);
        connectSetupCommands(*mWindow);
        QVERIFY(mWindow->FormCreate());
        mWindow->actions().NewQslMenu->trigger();
        mWindow->document().setProjectChanged(false);
    }
    // Goes back to no language file so that German chosen in one test does not reach the next; the
    // window is destroyed before its data folder.
    void cleanup()
    {
        setCurrentLanguageFile(QString());
        mWindow.reset();
        mData.reset();
    }

    void okTakesTheCountsIntoThePageAndTheFormatsIntoTheFile()
    {
        test::RecordingMessageSink sink;
        test::whenModal<TSetupForm>(this, [](TSetupForm& form) {
            form.findChild<QSpinBox*>(QStringLiteral("QSOCountOnQSLEdit"))->setValue(4);
            form.findChild<QSpinBox*>(QStringLiteral("PointsBetweenQSOEdit"))->setValue(6);
            // Selects the third date format, read back below as DateFormat 2.
            form.findChild<QListWidget*>(QStringLiteral("DateFormatListBox"))
                ->item(2)
                ->setSelected(true);
            click(form, "OKButton");
        });
        mWindow->actions().GeneralSetupMenu->trigger();

        const PageDocument& page = mWindow->document().page();
        QCOMPARE(page.QSOCountOnQSL, 4);
        QCOMPARE(page.PointsBetweenQSO, 6);
        QVERIFY(mWindow->document().ProjectChanged());
        // Reads the settings file the OK button wrote; SaveWhenExit is off so that this reader
        // writes nothing back.
        TZkIniFile saved(mData->filePath(kSettingsFileName));
        saved.SaveWhenExit = false;
        QCOMPARE(readSettings(saved).QSOCountOnQSL, 4);
        QCOMPARE(readSettings(saved).DateFormat, 2);
        QVERIFY(sink.messages.isEmpty());
    }

    // After German.lng is chosen and OK is clicked, a window made afterwards must show the German
    // title.
    void aChosenLanguageReachesTheWindowsMadeAfterIt()
    {
        test::whenModal<TSetupForm>(this, [](TSetupForm& form) {
            auto* languages = form.findChild<QComboBox*>(QStringLiteral("LanComboBox"));
            languages->setCurrentIndex(languages->findText(QStringLiteral("German.lng")));
            click(form, "OKButton");
        });
        mWindow->actions().GeneralSetupMenu->trigger();
        TObjectInspectorForm inspector(mWindow->document(), mWindow.get());
        QCOMPARE(inspector.windowTitle(), QStringLiteral("Objektinspektor"));
    }

    // Cancel leaves the page at the new page's count of 1 and writes no settings, yet the project
    // is still marked changed.
    void cancelKeepsThePageButTheProjectCountsAsChanged()
    {
        test::whenModal<TSetupForm>(this, [](TSetupForm& form) {
            form.findChild<QSpinBox*>(QStringLiteral("QSOCountOnQSLEdit"))->setValue(9);
            click(form, "CancelButton");
        });
        mWindow->actions().GeneralSetupMenu->trigger();
        QCOMPARE(mWindow->document().page().QSOCountOnQSL, 1);
        QVERIFY(mWindow->document().ProjectChanged());
        QVERIFY(!mWindow->settings().Changed());
    }

    void aboutOpensTheAboutBox()
    {
        bool shown = false;
        test::whenModal<TAboutBox>(this, [&shown](TAboutBox& box) {
            shown = true;
            click(box, "OKButton");
        });
        mWindow->actions().AboutMenu->trigger();
        QVERIFY(shown);
        // Showing and closing the about box must not mark the project changed.
        QVERIFY(!mWindow->document().ProjectChanged());
    }

    void aDialogNobodyAnswersFailsInsteadOfHanging()
    {
        // The wait is for the setup dialog, but the about box shows: after the deadline the
        // wait fails and closes the box, so the command returns.
        QEXPECT_FAIL("", "the waited-for dialog never shows", Continue);
        // A 300 ms deadline for a setup dialog that the about box command never opens.
        test::whenModal<TSetupForm>(
            this, [](TSetupForm&) {}, std::chrono::milliseconds(300));
        mWindow->actions().AboutMenu->trigger();
        // When the wait fails it closes the box, so no modal window may remain once the command
        // returns.
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TestSetupCommands)
#include "tst_setupcommands.moc"
