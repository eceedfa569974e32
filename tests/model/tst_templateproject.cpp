// Opening and saving template files: the project's name and change mark, and safe replacement.
#include "model/TemplateProject.h"
#include "support/RecordingMessageSink.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace vq;
using vq::test::RecordingMessageSink;

namespace {

// Serialises the page at a fixed 96 dpi into memory, so the saved file can be compared against it.
QByteArray bytesOf(const PageDocument& page)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SaveToStream(buffer, page, 96);
    return buffer.data();
}

// QVERIFY returns only from this helper, so when the open fails the caller carries on and fails at
// its own later checks.
void writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An unreadable or missing file gives an empty array, which compares unequal to any saved
// template.
QByteArray readFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Four squares with 300-byte texts, so the saved file is well over the 512-byte limit used in the
// save-failure test; figures 1 and 2 are selected.
PageDocument pageWithSelection()
{
    PageDocument page;
    page.pageType = PageType::Log;
    for (int i = 0; i < 4; ++i) {
        TFigureObj figure;
        figure.FType = TFigureType::ftSquare;
        figure.Text = QByteArray(300, char('a' + i));
        figure.Selected = i == 1 || i == 2;
        page.figures.append(figure);
    }
    return page;
}

// Limits the size of files this process may write while it lives.
class FileSizeLimit
{
public:
    // SIGXFSZ is ignored so that going past the limit makes the write fail with EFBIG instead of
    // killing the test. Only the soft limit is changed, and the destructor puts back the limits
    // saved here.
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN); // a write beyond the limit then fails with EFBIG
        getrlimit(RLIMIT_FSIZE, &mSaved);
        rlimit limit = mSaved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &mSaved); }

private:
    rlimit mSaved{};
};

} // namespace

class TestTemplateProject : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Opening must clear the change mark and take the file name, and selectedIndex must become 2,
    // the last of the selected figures 1 and 2.
    void openTakesNameAndSelection()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("card.vqt"));
        writeFile(name, bytesOf(pageWithSelection()));
        TemplateProject project;
        project.ProjectChanged = true;
        QVERIFY(OpenProject(project, name, 96, PageDefaults()));
        QCOMPARE(project.ProjectName, name);
        QVERIFY(!project.ProjectChanged);
        QCOMPARE(project.selectedIndex, 2);
        QCOMPARE(project.page.figures.size(), 4);
        QCOMPARE(project.page.pageType, PageType::Log);
    }

    void failedOpen_data()
    {
        // The expected message is checked as a prefix, since it may be followed by more text.
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("changedAfter");
        QTest::addColumn<int>("figuresAfter");
        const QByteArray valid = bytesOf(pageWithSelection());
        QTest::newRow("missing file changes nothing")
            << QByteArray() << "Cannot open file" << true << 1;
        QTest::newRow("unknown format changes nothing")
            << QByteArray("VELLOQUART    9") + valid.mid(15) << "Unknown format!" << true << 1;
        // Cutting off the last 10 bytes makes the read fail part way: the page ends up empty and
        // the mark is cleared, but the project name is kept.
        QTest::newRow("damaged file empties the page and clears the mark")
            << valid.left(valid.size() - 10) << "Error load from file!" << false << 0;
    }
    void failedOpen()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("card.vqt"));
        if (!bytes.isEmpty())
            writeFile(name, bytes);
        TemplateProject project;
        project.ProjectName = QStringLiteral("before.vqt");
        project.ProjectChanged = true;
        project.page.figures.append(TFigureObj());
        project.selectedIndex = 0;
        RecordingMessageSink messages;
        QVERIFY(!OpenProject(project, name, 96, PageDefaults()));
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY2(messages.texts()[0].startsWith(message), qPrintable(messages.texts()[0]));
        QCOMPARE(messages.messages[0].caption, QStringLiteral("Error!"));
        QCOMPARE(project.ProjectName, QStringLiteral("before.vqt"));
        QTEST(project.ProjectChanged, "changedAfter");
        QTEST(int(project.page.figures.size()), "figuresAfter");
        // The selection becomes -1 when the page was emptied; otherwise it stays at 0.
        QCOMPARE(project.selectedIndex, project.page.figures.isEmpty() ? -1 : 0);
    }

    // The save must write exactly the bytes SaveToStream gives, clear the mark, take the new name,
    // and leave no other file in the folder.
    void saveReplacesTheFile()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("card.vqt"));
        writeFile(name, "old contents");
        TemplateProject project;
        project.page = pageWithSelection();
        project.ProjectChanged = true;
        QVERIFY(SaveProject(project, name, 96));
        QCOMPARE(readFile(name), bytesOf(project.page));
        QVERIFY(!project.ProjectChanged);
        QCOMPARE(project.ProjectName, name);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"card.vqt"});
    }

    void failedSaveKeepsTheOldFileAndTheMark()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("card.vqt"));
        const QByteArray old = bytesOf(PageDocument());
        writeFile(name, old);
        TemplateProject project;
        project.page = pageWithSelection(); // well over the limit below
        project.ProjectName = QStringLiteral("other.vqt");
        project.ProjectChanged = true;
        RecordingMessageSink messages;
        {
            FileSizeLimit limit(512);
            QVERIFY(!SaveProject(project, name, 96));
        }
        // After the failed save the old file must be intact, the mark and name unchanged, exactly
        // one message shown, and no partial or temporary file left behind.
        QCOMPARE(readFile(name), old);
        QVERIFY(project.ProjectChanged);
        QCOMPARE(project.ProjectName, QStringLiteral("other.vqt"));
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.messages[0].caption, QStringLiteral("Error!"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"card.vqt"});
    }

    // Saving into a folder that does not exist fails with one message and leaves both the mark and
    // the empty name unchanged.
    void saveIntoMissingFolderFails()
    {
        QTemporaryDir dir;
        TemplateProject project;
        project.ProjectChanged = true;
        RecordingMessageSink messages;
        QVERIFY(!SaveProject(project, dir.filePath(QStringLiteral("no/such/card.vqt")), 96));
        QVERIFY(project.ProjectChanged);
        QVERIFY(project.ProjectName.isEmpty());
        QCOMPARE(messages.messages.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestTemplateProject)
#include "tst_templateproject.moc"
