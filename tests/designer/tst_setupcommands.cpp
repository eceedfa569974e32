// "General setup" and "About..." of the designer window, answered as a user answers them.
#include "config/Settings.h"
#include "config/ZkIniFile.h"
#include "config/ui/SetupForm.h"
#include "designer/ui/MainWindow.h"
#include "designer/ui/SetupCommands.h"
#include "support/RecordingMessageSink.h"
#include "support/TestPaths.h"
#include "utils/ui/AboutBox.h"

#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace vq;

namespace {

// Runs `answer` on the modal dialog of type Dialog as soon as it shows, so no test waits on it.
template<typename Dialog> void answerWhenShown(std::function<void(Dialog&)> answer)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(*dialog);
        }
    });
    poll->start(10);
}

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
    void cleanup()
    {
        mWindow.reset();
        mData.reset();
    }

    void okTakesTheCountsIntoThePageAndTheFormatsIntoTheFile()
    {
        test::RecordingMessageSink sink;
        answerWhenShown<TSetupForm>([](TSetupForm& form) {
            form.findChild<QSpinBox*>(QStringLiteral("QSOCountOnQSLEdit"))->setValue(4);
            form.findChild<QSpinBox*>(QStringLiteral("PointsBetweenQSOEdit"))->setValue(6);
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
        TZkIniFile saved(mData->filePath(kSettingsFileName));
        saved.SaveWhenExit = false;
        QCOMPARE(readSettings(saved).QSOCountOnQSL, 4);
        QCOMPARE(readSettings(saved).DateFormat, 2);
        QVERIFY(sink.messages.isEmpty());
    }

    void cancelKeepsThePageButTheProjectCountsAsChanged()
    {
        answerWhenShown<TSetupForm>([](TSetupForm& form) {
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
        answerWhenShown<TAboutBox>([&shown](TAboutBox& box) {
            shown = true;
            click(box, "OKButton");
        });
        mWindow->actions().AboutMenu->trigger();
        QVERIFY(shown);
        QVERIFY(!mWindow->document().ProjectChanged());
    }
};

QTEST_MAIN(TestSetupCommands)
#include "tst_setupcommands.moc"
