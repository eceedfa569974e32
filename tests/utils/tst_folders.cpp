// The program folder, the data folder rule and its first-run copy of the shipped templates.
#include "utils/Platform.h"
#include "utils/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vq;

namespace {

void makeFile(const QString& path, const QByteArray& bytes)
{
    // Parent folders are made first so a file can be placed at any depth.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestFolders : public QObject
{
    Q_OBJECT

    QTemporaryDir mRoot;
    QString mProgram; // a program folder with shipped templates
    QString mAppData; // stands for the per-user data home

    // The default inputs are a modern system, no administrator and a per-user home, the case in
    // which data goes below that home.
    FolderInputs inputs() const
    {
        FolderInputs in;
        in.executableFolder = mProgram;
        in.versionCode = kModernSystemVersionCode;
        in.userIsAdmin = false;
        in.localAppDataFolder = mAppData;
        return in;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(mRoot.isValid());
        // This removes the root folder too; the mkpath calls below make it again along the way.
        QDir(mRoot.path()).removeRecursively();
        mProgram = mRoot.filePath(QStringLiteral("program/"));
        mAppData = mRoot.filePath(QStringLiteral("home/.local/share/"));
        QVERIFY(QDir().mkpath(mProgram + QStringLiteral("CountryData")));
        QVERIFY(QDir().mkpath(mAppData));
        makeFile(mProgram + QStringLiteral("Labels/card.vqt"), "card");
        makeFile(mProgram + QStringLiteral("Labels/label.vqt"), "label");
        makeFile(mProgram + QStringLiteral("Labels/readme.txt"), "not a template");
    }

    void programFolder_data()
    {
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("expected");
        // "program" has CountryData from init. usr/bin has none, and the result is
        // usr/share/velloquart/ although that folder is never created. Results always end with a
        // separator.
        QTest::newRow("country data beside the program") << "program"
                                                         << "program/";
        QTest::newRow("installed: ../share/velloquart") << "usr/bin"
                                                        << "usr/share/velloquart/";
        QTest::newRow("trailing separator given") << "program/"
                                                  << "program/";
    }
    void programFolder()
    {
        QFETCH(QString, executable);
        QFETCH(QString, expected);
        QVERIFY(QDir().mkpath(mRoot.filePath(QStringLiteral("usr/bin"))));
        QCOMPARE(programFolderFor(mRoot.filePath(executable)), mRoot.filePath(expected));
    }

    void dataFolder_data()
    {
        QTest::addColumn<int>("versionCode");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("withAppData");
        QTest::addColumn<QString>("override");
        QTest::addColumn<QString>("expected"); // relative to the temporary root
        // Version 6 and above with a per-user home and no administrator give the per-user folder.
        // Versions 5 and -1, an administrator, or no home give the program folder. An override
        // wins in every case, with a separator added.
        QTest::newRow("user on a current system") << 15 << false << true << ""
                                                  << "home/.local/share/Brindle/";
        QTest::newRow("administrator") << 15 << true << true << ""
                                       << "program/";
        QTest::newRow("old system") << 5 << false << true << ""
                                    << "program/";
        QTest::newRow("unknown system") << -1 << false << true << ""
                                        << "program/";
        QTest::newRow("lowest current system") << 6 << false << true << ""
                                               << "home/.local/share/Brindle/";
        QTest::newRow("no per-user folder") << 15 << false << false << ""
                                            << "program/";
        QTest::newRow("override wins for a user") << 15 << false << true << "elsewhere"
                                                  << "elsewhere/";
        QTest::newRow("override wins for an administrator") << 15 << true << true << "elsewhere/"
                                                            << "elsewhere/";
    }
    void dataFolder()
    {
        QFETCH(int, versionCode);
        QFETCH(bool, admin);
        QFETCH(bool, withAppData);
        QFETCH(QString, override);
        QFETCH(QString, expected);
        FolderInputs in = inputs();
        in.versionCode = versionCode;
        in.userIsAdmin = admin;
        if (!withAppData)
            in.localAppDataFolder.clear();
        if (!override.isEmpty())
            in.dataFolderOverride = mRoot.filePath(override);
        // The constructor decides and creates the data folder, as the isDir check shows.
        const ProgramFolders folders(in);
        QCOMPARE(folders.programFolder(), mProgram);
        QCOMPARE(folders.dataFolder(), mRoot.filePath(expected));
        QVERIFY(QFileInfo(folders.dataFolder()).isDir());
    }

    void firstRunCopiesTemplates()
    {
        const ProgramFolders folders(inputs());
        const QString labels = folders.dataFolder() + QStringLiteral("Labels");
        // Only the .vqt templates are copied on first run; readme.txt stays behind.
        QCOMPARE(entries(labels), QStringList({"card.vqt", "label.vqt"}));
        QFile copy(labels + QStringLiteral("/card.vqt"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("card"));
    }

    void existingDataFolderIsLeftAlone()
    {
        const QString data = mAppData + QStringLiteral("Brindle/");
        makeFile(data + QStringLiteral("INI/Velloquart.ini"), "[Main]");
        const ProgramFolders folders(inputs());
        QCOMPARE(folders.dataFolder(), data);
        // A data folder that already exists gets no Labels folder on construction.
        QCOMPARE(entries(data), QStringList({"INI"})); // no templates copied again
    }

    void missingTemplateFolderIsMadeWhenAskedFor()
    {
        const QString data = mAppData + QStringLiteral("Brindle/");
        makeFile(data + QStringLiteral("INI/Velloquart.ini"), "[Main]");
        const ProgramFolders folders(inputs());
        // Asking for the template folder makes and fills Labels when missing, and returns it with
        // a trailing separator.
        QCOMPARE(folders.templateFolder(), data + QStringLiteral("Labels/"));
        QCOMPARE(entries(data + QStringLiteral("Labels")), QStringList({"card.vqt", "label.vqt"}));
        // Once it is there it is the user's: nothing is copied again.
        QVERIFY(QFile::remove(data + QStringLiteral("Labels/card.vqt")));
        folders.templateFolder();
        // The second call finds Labels present and copies nothing, so the removed card.vqt stays
        // gone.
        QCOMPARE(entries(data + QStringLiteral("Labels")), QStringList({"label.vqt"}));
    }

    void userRemovedTemplatesStayRemoved()
    {
        {
            const ProgramFolders first(inputs());
            QVERIFY(QFile::remove(first.dataFolder() + QStringLiteral("Labels/card.vqt")));
        }
        // A later instance with the same inputs sees the existing data folder and does not restore
        // the removed template.
        const ProgramFolders second(inputs());
        QCOMPARE(entries(second.dataFolder() + QStringLiteral("Labels")),
                 QStringList({"label.vqt"}));
    }

    void administratorGetsNoCopy()
    {
        FolderInputs in = inputs();
        in.userIsAdmin = true;
        const ProgramFolders folders(in);
        QCOMPARE(folders.dataFolder(), mProgram);
        // For an administrator the data folder is the program folder, and the per-user home stays
        // empty.
        QCOMPARE(entries(mAppData), QStringList());
    }

    void overrideIsCreatedWithTemplates()
    {
        FolderInputs in = inputs();
        // The override folder does not exist yet; construction creates it with its parents and
        // copies the templates into it.
        in.dataFolderOverride = mRoot.filePath(QStringLiteral("fresh/data"));
        const ProgramFolders folders(in);
        QCOMPARE(entries(folders.dataFolder() + QStringLiteral("Labels")),
                 QStringList({"card.vqt", "label.vqt"}));
    }

    void systemInputs()
    {
        // The variable is set only around the call, so systemFolderInputs must read it while
        // building its result.
        qputenv("VELLOQUART_DATA_DIR", QByteArrayLiteral("/tmp/vq-data"));
        const FolderInputs in = systemFolderInputs();
        qunsetenv("VELLOQUART_DATA_DIR");
        QCOMPARE(in.dataFolderOverride, QStringLiteral("/tmp/vq-data"));
        QCOMPARE(in.executableFolder, QCoreApplication::applicationDirPath());
        QVERIFY(in.versionCode > 5);
        QVERIFY(in.localAppDataFolder.endsWith(u'/'));
        // GetSpecialFolder gives the same per-user folder as the inputs for this id, and an empty
        // string for other ids such as 26.
        QCOMPARE(GetSpecialFolder(kLocalAppDataFolderId), in.localAppDataFolder);
        QCOMPARE(GetSpecialFolder(26), QString()); // other special folders are not known here
    }
};

QTEST_GUILESS_MAIN(TestFolders)
#include "tst_folders.moc"
