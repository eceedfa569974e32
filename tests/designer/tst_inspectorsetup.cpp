// The object inspector and the text editor in the designer window: the menu item's check mark,
// "Setup obj" opening the editor, and the inspector's place across runs.
#include "config/ZkIniFile.h"
#include "designer/ui/EditTextForm.h"
#include "designer/ui/MainWindow.h"
#include "designer/ui/ObjectInspectorForm.h"
#include "designer/ui/ObjectInspectorSetup.h"
#include "support/FakeDialogService.h"
#include "support/FigureBuilder.h"
#include "support/RecordingMessageSink.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace vq;

namespace {

// A designer window on a temporary data folder, with the inspector installed as the program
// does it: after FormCreate, before the first show.
struct Designer
{
    // The designer form gets its program folder from the test runtime path and its data from the
    // given temporary folder. No window work happens until start() is called.
    explicit Designer(const QString& dataFolder)
    {
        FolderInputs inputs;
        inputs.executableFolder = test::runtimePath(QString());
        inputs.dataFolderOverride = dataFolder;
        form = std::make_unique<TQSLDesignerForm>(inputs);
    }
    // Returns false if FormCreate fails or the window is never exposed. A false return from
    // FormCreate stops the run before the inspector is installed.
    bool start()
    {
        if (!form->FormCreate())
            return false;
        inspector = InstallObjectInspector(*form);
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }
    // Each test compares this action's check mark with the inspector window's visibility.
    QAction* menuItem() { return form->actions().ShowObjectInspectorMenu; }

    std::unique_ptr<TQSLDesignerForm> form;
    // The inspector is a child widget of `form` (checkMarkFollowsTheWindow checks its parent), so
    // it is destroyed with the form and is never deleted here.
    TObjectInspectorForm* inspector = nullptr;
};

} // namespace

class TestInspectorSetup : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> mData;
    std::unique_ptr<test::RecordingMessageSink> mMessages;
    std::unique_ptr<test::FakeDialogService> mDialogs;

private Q_SLOTS:
    // Resetting before constructing destroys the old sink and dialog service before their
    // replacements exist. A plain assignment would build the new object first and destroy the old
    // one afterwards.
    void init()
    {
        mData = std::make_unique<QTemporaryDir>();
        mMessages.reset();
        mMessages = std::make_unique<test::RecordingMessageSink>();
        mDialogs.reset();
        mDialogs = std::make_unique<test::FakeDialogService>();
    }

    void checkMarkFollowsTheWindow()
    {
        Designer d(mData->path());
        QVERIFY(d.start());
        // On a fresh data folder there is no saved state, so only agreement is checked, not a
        // particular value.
        QCOMPARE(d.inspector->isVisible(), d.menuItem()->isChecked());
        d.menuItem()->trigger();
        QVERIFY(d.inspector->isVisible());
        QVERIFY(d.menuItem()->isChecked());
        d.inspector->close(); // the window's own close button
        QVERIFY(!d.inspector->isVisible());
        QVERIFY(!d.menuItem()->isChecked());
        QCOMPARE(d.inspector->windowTitle(), "Object Inspector");
        // The parent is the main form, so the inspector closes and is destroyed along with it.
        QCOMPARE(d.inspector->parentWidget(), d.form.get());
    }

    void setupObjectOpensTheEditor()
    {
        Designer d(mData->path());
        QVERIFY(d.start());
        d.form->actions().NewQslMenu->trigger();
        DesignerDocument& document = d.form->document();
        document.editPage([](PageDocument& page) {
            page.figures.append(test::figureAt(TFigureType::ftSquare, 10, 10, 80, 40));
        });
        // Index 0 is the square just appended, so setupObject has a figure to edit.
        document.setSelectedFigureObj(0);
        QString shownOn;
        // setupObject does not return until its modal editor closes, so this zero-delay timer can
        // only fire inside that modal loop. It records the editor's parent, types into TextMemo
        // and accepts. If no TEditTextForm is active, shownOn stays empty and the comparison below
        // fails.
        QTimer::singleShot(0, this, [&shownOn] {
            auto* editor = qobject_cast<TEditTextForm*>(QApplication::activeModalWidget());
            if (!editor)
                return;
            shownOn = editor->parentWidget()->objectName();
            editor->findChild<QPlainTextEdit*>("TextMemo")->setPlainText("[CALL]");
            editor->accept();
        });
        document.setupObject(); // as a double click on the page
        QCOMPARE(shownOn, d.form->objectName());
        // The editor's plain text ends up in the figure's byte-array Text.
        QCOMPARE(document.selectedFigure()->Text, QByteArray("[CALL]"));
        QVERIFY(document.ProjectChanged());
    }

    void placeSurvivesARestart()
    {
        {
            Designer d(mData->path());
            QVERIFY(d.start());
            d.inspector->show();
            d.inspector->move(123, 77);
            // Moves can be applied asynchronously by the window system, so the test waits until
            // the reported position matches before closing.
            QVERIFY(QTest::qWaitFor([&] { return d.inspector->pos() == QPoint(123, 77); }));
            d.form->close();
        }
        // The inner scope has ended, so the first window is gone. The -1 defaults make a missing
        // key fail the comparison instead of passing by chance.
        TZkIniFile settings(mData->filePath("INI/Velloquart.ini"));
        QCOMPARE(settings.ReadInteger("ObjectInspectorForm", "Left", -1), 123);
        QCOMPARE(settings.ReadInteger("ObjectInspectorForm", "Top", -1), 77);
        Designer again(mData->path());
        QVERIFY(again.start());
        QCOMPARE(again.inspector->pos(), QPoint(123, 77));
    }

    void shownStateAndSizeSurviveRestarts_data()
    {
        QTest::addColumn<bool>("closeFirst");
        QTest::newRow("the main window closed, then destroyed") << true;
        QTest::newRow("the main window destroyed while open") << false;
    }

    // With closeFirst false, the form is destroyed while still open, and its state must still be
    // saved. The three later runs each start, check and close again, so any drift in the saved
    // size from one start to the next would show.
    void shownStateAndSizeSurviveRestarts()
    {
        QFETCH(bool, closeFirst);
        const QSize bySize(310, 420);
        {
            Designer d(mData->path());
            QVERIFY(d.start());
            d.menuItem()->trigger();
            QVERIFY(d.inspector->isVisible());
            d.inspector->resize(bySize); // by hand
            if (closeFirst)
                QVERIFY(d.form->close());
        }
        for (int run = 0; run < 3; ++run) {
            Designer again(mData->path());
            QVERIFY(again.start());
            // A retried check, because the restored inspector may be shown after start() has
            // returned.
            QTRY_VERIFY(again.inspector->isVisible());
            QVERIFY(again.menuItem()->isChecked());
            QCOMPARE(again.inspector->size(), bySize); // the same at every start
            QVERIFY(again.form->close());
        }
    }

    void firstRunPlacesItBesideTheMainWindow()
    {
        Designer d(mData->path());
        QVERIFY(d.start());
        d.menuItem()->trigger();
        QMenuBar* bar = d.form->menuBar();
        // This is the centre of the first menu-bar entry, in global coordinates, so it can be
        // compared with the inspector's frame on screen.
        const QRect fileMenu = bar->actionGeometry(bar->actions().first());
        const QPoint fileMenuAt = bar->mapToGlobal(fileMenu.center());
        QVERIFY(!d.inspector->frameGeometry().contains(fileMenuAt));
        QVERIFY(d.inspector->x() > d.form->frameGeometry().left());
        // Nor does it cover the menu bar or the toolbars, where the window's own buttons are.
        QVERIFY(d.inspector->frameGeometry().top() >=
                d.form->centralWidget()->mapToGlobal(QPoint(0, 0)).y());
    }
};

QTEST_MAIN(TestInspectorSetup)
#include "tst_inspectorsetup.moc"
