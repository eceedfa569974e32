// The setup dialog against a temporary settings file and Language folder.
#include "config/Settings.h"
#include "config/ZkIniFile.h"
#include "config/ui/SetupForm.h"
#include "support/FakeDialogService.h"
#include "support/RecordingMessageSink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace vq;

namespace {

// The language is stored in capitals while the folder holds "russian.lng". QSOCountOnQSL=1 differs
// from the count the main window passes in.
const QByteArray kStoredSettings = "[ADIF]\r\nSortOption=2\r\n"
                                   "\r\n[Formats]\r\nDateFormat=0\r\nFreqFormat=0\r\n"
                                   "\r\n[General]\r\nDefaultPrintForm=/cards/dx.vqt\r\n"
                                   "DrawEmptyLines=True\r\nQSOCountOnQSL=1\r\n"
                                   "\r\n[Language]\r\nLanguage=RUSSIAN.LNG\r\n"
                                   "\r\n[QSOTemplet]\r\nCall=UA3ABC\r\nUse=True\r\n";

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Finds a named child of type T and aborts the test run when it is missing, so a renamed control
// fails by name instead of yielding a null pointer.
template<typename T> T* child(const QObject& form, const char* name)
{
    T* found = form.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Row of the first selected item, or -1 when nothing is selected.
int selectedRow(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.constFirst());
}

QStringList items(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

class TestSetupForm : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;
    QString mProgramFolder;
    QString mIniPath;
    // Held in an optional so that init can create a fresh fake for each test and cleanup can
    // destroy it.
    std::optional<test::FakeDialogService> mDialogs;

    void click(const QObject& form, const char* button)
    {
        QTest::mouseClick(child<QPushButton>(form, button), Qt::LeftButton);
    }

private Q_SLOTS:
    // Runs before each test. It rebuilds the Language folder with three .lng files in mixed case
    // plus one .txt file, then rewrites the settings file, so every test starts from the same
    // files.
    void init()
    {
        mProgramFolder = mDir.filePath(QStringLiteral("program/"));
        // The folder is removed first because some tests delete it or change its files.
        QDir(mProgramFolder + QStringLiteral("Language")).removeRecursively();
        QVERIFY(QDir().mkpath(mProgramFolder + QStringLiteral("Language")));
        for (const char* name : {"russian.lng", "Zulu.lng", "German.lng", "notes.txt"})
            QVERIFY(writeFile(mProgramFolder + QStringLiteral("Language/") + QLatin1String(name),
                              "Setup=Setup\r\n"));
        // The settings file lives in a folder apart from the program folder.
        mIniPath = mDir.filePath(QStringLiteral("INI/Velloquart.ini"));
        QVERIFY(QDir().mkpath(mDir.filePath(QStringLiteral("INI"))));
        QVERIFY(writeFile(mIniPath, kStoredSettings));
        mDialogs.emplace();
    }
    void cleanup() { mDialogs.reset(); }

    void showTakesCountsAndFormatsFromTheMainWindow()
    {
        TZkIniFile ini(mIniPath);
        // As the checks show, the values are QSOCountOnQSL, PointsBetweenQSO, QSOCountOnPaper,
        // DateFormat and FreqFormat, in that order. The count 7 wins over the stored 1.
        MainWindowSettingFields fields{7, -3, 44, 2, 1};
        TSetupForm form(ini, mProgramFolder, fields);
        form.show();
        QCOMPARE(child<QLineEdit>(form, "QSLFormEdit")->text(), QStringLiteral("/cards/dx.vqt"));
        // The stored "RUSSIAN.LNG" selects "russian.lng", so the match ignores letter case.
        QCOMPARE(child<QComboBox>(form, "LanComboBox")->currentText(),
                 QStringLiteral("russian.lng"));
        QCOMPARE(child<QSpinBox>(form, "QSOCountOnQSLEdit")->value(), 7);
        QCOMPARE(child<QSpinBox>(form, "PointsBetweenQSOEdit")->value(), -3);
        QCOMPARE(child<QSpinBox>(form, "QSOCountOnLogEdit")->value(), 44);
        QCOMPARE(selectedRow(child<QListWidget>(form, "DateFormatListBox")), 2);
        QCOMPARE(selectedRow(child<QListWidget>(form, "FreqFormatListBox")), 1);
        QVERIFY(child<QCheckBox>(form, "DrawEmptyLinesCheckBox")->isChecked());
        const QList<QRadioButton*> sortItems =
            child<QGroupBox>(form, "SortByRadioGroup")->findChildren<QRadioButton*>();
        // SortOption 2 selects the third of the five buttons.
        QCOMPARE(sortItems.size(), 5);
        QVERIFY(sortItems[2]->isChecked());
        QCOMPARE(sortItems[2]->text(), QStringLiteral("Time QSO"));
        QCOMPARE(child<QLineEdit>(form, "CallTempEdit")->text(), QStringLiteral("UA3ABC"));
        // Via and Note are absent from the stored file, so they show their defaults.
        QCOMPARE(child<QLineEdit>(form, "ViaTempEdit")->text(), QStringLiteral("Home call"));
        QCOMPARE(child<QLineEdit>(form, "NoteTempEdit")->text(),
                 QStringLiteral("Tnx for nice QSO!"));
        QVERIFY(child<QCheckBox>(form, "UseTempletCheckBox")->isChecked());
        QVERIFY(!child<QCheckBox>(form, "ViaDetermineCheckBox")->isChecked());
    }

    void fieldLimits()
    {
        TZkIniFile ini(mIniPath);
        MainWindowSettingFields fields;
        TSetupForm form(ini, mProgramFolder, fields);
        const auto range = [&form](const char* name) {
            const QSpinBox* spin = child<QSpinBox>(form, name);
            return std::pair(spin->minimum(), spin->maximum());
        };
        QCOMPARE(range("QSOCountOnQSLEdit"), std::pair(1, 15));
        QCOMPARE(range("QSOCountOnLogEdit"), std::pair(1, 100));
        // Points between QSO are limited only by the int range.
        QCOMPARE(range("PointsBetweenQSOEdit"),
                 std::pair(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }

    void okStoresEveryValueAndSavesAtOnce()
    {
        TZkIniFile ini(mIniPath);
        MainWindowSettingFields fields;
        TSetupForm form(ini, mProgramFolder, fields);
        form.show();
        child<QLineEdit>(form, "QSLFormEdit")->setText(QStringLiteral("/cards/log.vqt"));
        // Index 0 is German.lng, the first entry in sorted order.
        child<QComboBox>(form, "LanComboBox")->setCurrentIndex(0);
        child<QSpinBox>(form, "QSOCountOnQSLEdit")->setValue(5);
        child<QSpinBox>(form, "PointsBetweenQSOEdit")->setValue(-12);
        child<QSpinBox>(form, "QSOCountOnLogEdit")->setValue(60);
        child<QListWidget>(form, "DateFormatListBox")->item(1)->setSelected(true);
        child<QListWidget>(form, "FreqFormatListBox")->item(2)->setSelected(true);
        child<QCheckBox>(form, "DrawEmptyLinesCheckBox")->setChecked(false);
        // The fifth sort button, which is stored as SortOption 4.
        child<QGroupBox>(form, "SortByRadioGroup")->findChildren<QRadioButton*>()[4]->click();
        child<QLineEdit>(form, "CallTempEdit")->setText(QStringLiteral("DL1XYZ"));
        child<QLineEdit>(form, "ViaTempEdit")->setText(QStringLiteral("DL1ZZZ"));
        child<QLineEdit>(form, "ModeTempEdit")->setText(QStringLiteral("FT8"));
        child<QLineEdit>(form, "OperatorTempEdit")->setText(QStringLiteral("DL2OP"));
        child<QLineEdit>(form, "NoteTempEdit")->setText(QStringLiteral("73"));
        child<QCheckBox>(form, "UseTempletCheckBox")->setChecked(false);
        child<QCheckBox>(form, "ViaDetermineCheckBox")->setChecked(true);
        click(form, "OKButton");

        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(!form.isVisible());
        QCOMPARE(fields.QSOCountOnQSL, 5);
        QCOMPARE(fields.PointsBetweenQSO, -12);
        QCOMPARE(fields.QSOCountOnPaper, 60);
        QCOMPARE(fields.DateFormat, 1);
        QCOMPARE(fields.FreqFormat, 2);
        // On disk already, not only at exit.
        QVERIFY(!ini.Changed());
        TZkIniFile saved(mIniPath);
        // Turned off so that this second reader never writes the file.
        saved.SaveWhenExit = false;
        const Settings s = readSettings(saved);
        QCOMPARE(s.DefaultPrintForm, QStringLiteral("/cards/log.vqt"));
        QCOMPARE(s.Language, QStringLiteral("German.lng"));
        QCOMPARE(s.QSOCountOnQSL, 5);
        QCOMPARE(s.DrawEmptyLines, false);
        QCOMPARE(s.PointsBetweenQSO, -12);
        QCOMPARE(s.QSOCountOnPaper, 60);
        QCOMPARE(s.DateFormat, 1);
        QCOMPARE(s.FreqFormat, 2);
        QCOMPARE(s.SortOption, 4);
        QCOMPARE(s.SampleQso.Call, QStringLiteral("DL1XYZ"));
        QCOMPARE(s.SampleQso.Via, QStringLiteral("DL1ZZZ"));
        QCOMPARE(s.SampleQso.Mode, QStringLiteral("FT8"));
        QCOMPARE(s.SampleQso.Operator, QStringLiteral("DL2OP"));
        QCOMPARE(s.SampleQso.Note, QStringLiteral("73"));
        QCOMPARE(s.UseQsoTemplate, false);
        QCOMPARE(s.ViaDetermine, true);
        // Booleans are written as the words True and False.
        QCOMPARE(saved.ReadString(kSectionQsoTemplet, kKeyUseQsoTemplate), QStringLiteral("False"));
    }

    void cancelStoresNothing()
    {
        TZkIniFile ini(mIniPath);
        MainWindowSettingFields fields{3, 2, 20, 1, 1};
        TSetupForm form(ini, mProgramFolder, fields);
        form.show();
        child<QSpinBox>(form, "QSOCountOnQSLEdit")->setValue(9);
        child<QLineEdit>(form, "CallTempEdit")->setText(QStringLiteral("DL1XYZ"));
        // Clearing the language selection must not reach the file either, because Cancel is
        // pressed.
        child<QComboBox>(form, "LanComboBox")->setCurrentIndex(-1);
        click(form, "CancelButton");
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QVERIFY(!ini.Changed());
        // The file is byte for byte what init wrote.
        QCOMPARE(readFile(mIniPath), kStoredSettings);
        QCOMPARE(fields.QSOCountOnQSL, 3);
        QCOMPARE(fields.FreqFormat, 1);
    }

    void nothingSelectedStoresEmptyLanguageAndMinusOne()
    {
        // The stored language file is not in the folder, and SortOption 9 lies beyond the five
        // buttons, so neither selects anything.
        QVERIFY(writeFile(mIniPath, "[Language]\r\nLanguage=Deleted.lng\r\n"
                                    "[ADIF]\r\nSortOption=9\r\n"));
        TZkIniFile ini(mIniPath);
        // DateFormat 5 and FreqFormat -1 select no row, so both are written back as -1.
        MainWindowSettingFields fields{1, 0, 30, 5, -1};
        TSetupForm form(ini, mProgramFolder, fields);
        form.show();
        QCOMPARE(child<QComboBox>(form, "LanComboBox")->currentIndex(), -1);
        click(form, "OKButton");
        // The default "x" is not returned, which shows an empty value was written rather than the
        // key left missing.
        QCOMPARE(ini.ReadString(kSectionLanguage, kKeyLanguage, QStringLiteral("x")), QString());
        QCOMPARE(ini.ReadInteger(kSectionFormats, kKeyDateFormat, 0), -1);
        QCOMPARE(ini.ReadInteger(kSectionFormats, kKeyFreqFormat, 0), -1);
        QCOMPARE(ini.ReadInteger(kSectionAdif, kKeySortOption, 0), -1);
        QCOMPARE(fields.DateFormat, -1);
    }

    void languageListIsSortedAndReadAgainOnDropDown()
    {
        TZkIniFile ini(mIniPath);
        MainWindowSettingFields fields;
        TSetupForm form(ini, mProgramFolder, fields);
        form.show();
        auto* languages = child<QComboBox>(form, "LanComboBox");
        // The list is sorted without regard to case and holds only .lng files; notes.txt is left
        // out.
        QCOMPARE(items(languages), QStringList({"German.lng", "russian.lng", "Zulu.lng"}));

        QVERIFY(writeFile(mProgramFolder + QStringLiteral("Language/english.lng"), "a=b\r\n"));
        QVERIFY(QFile::remove(mProgramFolder + QStringLiteral("Language/Zulu.lng")));
        // Changing the folder does not change the list by itself.
        QCOMPARE(items(languages).size(), 3);
        // Opening the drop-down reads the folder again. The selection stays on russian.lng because
        // that file still exists.
        languages->showPopup();
        languages->hidePopup();
        QCOMPARE(items(languages), QStringList({"english.lng", "German.lng", "russian.lng"}));
        QCOMPARE(languages->currentText(), QStringLiteral("russian.lng"));
    }

    void missingLanguageFolderGivesAnEmptyList()
    {
        QVERIFY(QDir(mProgramFolder + QStringLiteral("Language")).removeRecursively());
        TZkIniFile ini(mIniPath);
        MainWindowSettingFields fields;
        TSetupForm form(ini, mProgramFolder, fields);
        form.show();
        QCOMPARE(child<QComboBox>(form, "LanComboBox")->count(), 0);
    }

    void browseOpensAnExistingTemplateBesideTheCurrentOne()
    {
        TZkIniFile ini(mIniPath);
        MainWindowSettingFields fields;
        TSetupForm form(ini, mProgramFolder, fields);
        form.show();
        // The fake dialog returns this path as the chosen file.
        mDialogs->openAnswer = QStringLiteral("/cards/new.vqt");
        click(form, "BrowseVelloquartButton");
        // An open dialog: choosing a file never asks whether to replace it.
        QCOMPARE(mDialogs->asked, QStringList{QStringLiteral("open")});
        // The caption, then the folder of the current template, then the file filter.
        QCOMPARE(mDialogs->lastOpen,
                 QStringList({"Velloquart form", "/cards", "Print form (*.vqt)"}));
        QCOMPARE(child<QLineEdit>(form, "QSLFormEdit")->text(), QStringLiteral("/cards/new.vqt"));

        // An empty answer stands for a cancelled dialog and leaves the field as it was.
        mDialogs->openAnswer.clear();
        click(form, "BrowseVelloquartButton");
        QCOMPARE(child<QLineEdit>(form, "QSLFormEdit")->text(), QStringLiteral("/cards/new.vqt"));
    }

    void translatedFromTheStoredLanguageButNotItsItems()
    {
        // The Setup entry translates the window title and General translates the first tab. Time
        // QSO is given a translation that must not be used.
        QVERIFY(writeFile(mProgramFolder + QStringLiteral("Language/russian.lng"),
                          "\xEF\xBB\xBFSetup=\xD0\x9D\xD0\xB0\xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0"
                          "\xB9\xD0\xBA\xD0\xB0\r\nTime QSO=X\r\nGeneral=Y\r\n"));
        QVERIFY(writeFile(mIniPath, "[Language]\r\nLanguage=russian.lng\r\n"));
        TZkIniFile ini(mIniPath);
        MainWindowSettingFields fields;
        TSetupForm form(ini, mProgramFolder, fields);
        QCOMPARE(form.windowTitle(), QString::fromUtf8("Настройка"));
        QCOMPARE(form.findChild<QTabWidget*>()->tabText(0), QStringLiteral("Y"));
        const QList<QRadioButton*> sortItems =
            child<QGroupBox>(form, "SortByRadioGroup")->findChildren<QRadioButton*>();
        // Sort button texts are items and stay untranslated.
        QCOMPARE(sortItems[2]->text(), QStringLiteral("Time QSO"));
        // Date format items are sample dates and are not translated either.
        QCOMPARE(child<QListWidget>(form, "DateFormatListBox")->item(0)->text(),
                 QStringLiteral("09 Nov 2011"));
    }
};

QTEST_MAIN(TestSetupForm)
#include "tst_setupform.moc"
