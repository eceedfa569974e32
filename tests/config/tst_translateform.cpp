// Translating a widget tree: which texts change, which stay, and failures on the way.
#include "config/LanguageTexts.h"
#include "config/ui/FormTexts.h"
#include "config/ui/TranslateForm.h"
#include "support/RecordingMessageSink.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

using namespace vq;

namespace {

// "Datei" itself has an entry, so a text translated twice shows up as "TWICE".
const QByteArray kGerman = "File=Datei\r\nDatei=TWICE\r\nOpen=Oeffnen\r\nSetup=Einstellungen\r\n"
                           "General=Allgemein\r\nDefaults=Vorgaben\r\nTools=Werkzeuge\r\n"
                           "Open a template=Vorlage oeffnen\r\nTime QSO=Zeit\r\n";

// A label whose text cannot be written through its property.
class FaultyLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setFaultyText)

public:
    using QLabel::QLabel;
    // The redeclared `text` property routes property writes here, while the constructor's
    // `QLabel::setText` still works.
    void setFaultyText(const QString&) { throw std::runtime_error("text is read-only"); }
};

} // namespace

class TestTranslateForm : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

    // Every call truncates the same German.lng; an empty path is returned when the write fails.
    QString writeLanguageFile(const QByteArray& bytes)
    {
        const QString path = mDir.filePath(QStringLiteral("German.lng"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        return path;
    }

private Q_SLOTS:
    void dialogTexts()
    {
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Setup"));
        auto* tabs = new QTabWidget(&dialog);
        auto* page = new QWidget;
        tabs->addTab(page, QStringLiteral("&General"));
        auto* group = new QGroupBox(QStringLiteral("Defaults"), page);
        auto* label = new QLabel(QStringLiteral("&File"), group);
        auto* check = new QCheckBox(QStringLiteral("File..."), group);
        auto* item = new QRadioButton(QStringLiteral("Time QSO"), group);
        // Its text stays English below even though "Time QSO" has an entry.
        markListItem(item);
        auto* edit = new QLineEdit(QStringLiteral("File"), group);
        edit->setToolTip(QStringLiteral("Open a template"));
        auto* combo = new QComboBox(group);
        combo->addItem(QStringLiteral("File"));
        auto* list = new QListWidget(group);
        list->addItem(QStringLiteral("File"));
        list->setToolTip(QStringLiteral("File"));
        auto* kept = new QWidget(page);
        // Marking the parent keeps the texts of its children as well.
        markUntranslated(kept);
        auto* keptLabel = new QLabel(QStringLiteral("File"), kept);
        auto* separator = new QLabel(QStringLiteral("-"), page);
        // "Filed" has no entry, so only whole texts are translated, not parts of words.
        auto* ok = new QPushButton(QStringLiteral("Filed"), &dialog);

        test::RecordingMessageSink sink;
        TranslateForm(&dialog, writeLanguageFile(kGerman));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Einstellungen"));
        QCOMPARE(tabs->tabText(0), QStringLiteral("Allgemein"));
        QCOMPARE(group->title(), QStringLiteral("Vorgaben"));
        // "Datei" rather than "TWICE": each text is translated once, and the accelerator is
        // dropped.
        QCOMPARE(label->text(), QStringLiteral("Datei"));
        // The trailing "..." is kept around the translated "File".
        QCOMPARE(check->text(), QStringLiteral("Datei..."));
        QCOMPARE(item->text(), QStringLiteral("Time QSO"));
        // An edit's content is user data and is not translated, though its tip is.
        QCOMPARE(edit->text(), QStringLiteral("File"));
        QCOMPARE(edit->toolTip(), QStringLiteral("Vorlage oeffnen"));
        QCOMPARE(combo->itemText(0), QStringLiteral("File"));
        QCOMPARE(list->item(0)->text(), QStringLiteral("File"));
        // Unlike the edit's tip, the list's tip stays "File".
        QCOMPARE(list->toolTip(), QStringLiteral("File"));
        QCOMPARE(keptLabel->text(), QStringLiteral("File"));
        QCOMPARE(separator->text(), QStringLiteral("-"));
        QCOMPARE(ok->text(), QStringLiteral("Filed"));
        QVERIFY(sink.messages.isEmpty());
    }

    void menusAndToolBarsAreTranslatedOnce()
    {
        QMainWindow window;
        QMenu* fileMenu = window.menuBar()->addMenu(QStringLiteral("&File"));
        QAction* open = fileMenu->addAction(QStringLiteral("&Open..."));
        open->setStatusTip(QStringLiteral("Open a template"));
        QAction* separator = fileMenu->addSeparator();
        QToolBar* tools = window.addToolBar(QStringLiteral("Tools"));
        tools->addAction(open);
        auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(open));
        QVERIFY(button);
        QAction* setup = tools->addAction(QStringLiteral("Setup"));
        // It equals the text, so it must come out as the translated text, translated once.
        setup->setToolTip(QStringLiteral("Setup")); // a tip that only repeats the text

        TranslateForm(&window, writeLanguageFile(kGerman));
        QCOMPARE(fileMenu->title(), QStringLiteral("Datei"));
        QCOMPARE(open->text(), QStringLiteral("Oeffnen..."));
        QCOMPARE(open->statusTip(), QStringLiteral("Vorlage oeffnen"));
        // Not set by the test; it follows the translated text, with the accelerator and "..."
        // removed.
        QCOMPARE(open->toolTip(), QStringLiteral("Oeffnen"));
        QCOMPARE(setup->toolTip(), QStringLiteral("Einstellungen"));
        QCOMPARE(button->text(), open->iconText()); // follows the action, "..." dropped
        QCOMPARE(separator->text(), QString());
        QCOMPARE(tools->windowTitle(), QStringLiteral("Werkzeuge"));
        // The toolbar's view action follows its translated title.
        QCOMPARE(tools->toggleViewAction()->text(), QStringLiteral("Werkzeuge"));
    }

    void accelerators_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<QString>("expected");
        // Even an empty file counts as a language, and the '&' is removed.
        QTest::newRow("a language file drops the accelerator") << true << "Help";
        // A path to a file that does not exist leaves the text as it is.
        QTest::newRow("no language file keeps it") << false << "&Help";
    }
    void accelerators()
    {
        QFETCH(bool, withFile);
        QFETCH(QString, expected);
        QLabel label(QStringLiteral("&Help"));
        TranslateForm(&label, withFile ? writeLanguageFile("")
                                       : mDir.filePath(QStringLiteral("Deleted.lng")));
        QCOMPARE(label.text(), expected);
    }

    // The walk goes on into the faulty object's children and on to its siblings.
    void aFailingObjectIsReportedAndTheWalkGoesOn()
    {
        QWidget form;
        auto* faulty = new FaultyLabel(QStringLiteral("File"), &form);
        auto* inside = new QLabel(QStringLiteral("File"), faulty);
        auto* after = new QLabel(QStringLiteral("Open"), &form);

        test::RecordingMessageSink sink;
        TranslateForm(&form, writeLanguageFile(kGerman));
        QCOMPARE(faulty->text(), QStringLiteral("File"));
        QCOMPARE(inside->text(), QStringLiteral("Datei"));
        QCOMPARE(after->text(), QStringLiteral("Oeffnen"));
        // The report names the object's class, a CRLF, and the exception's message.
        QCOMPARE(sink.texts(), QStringList({"ClassName = FaultyLabel\r\ntext is read-only"}));
        // The report is shown under the caption "Error!".
        QCOMPARE(sink.messages.constFirst().caption, QStringLiteral("Error!"));
    }
};

QTEST_MAIN(TestTranslateForm)
#include "tst_translateform.moc"
