// Qt's own buttons and dialogs follow the language of the chosen language file.
#include "config/LanguageFile.h"
#include "config/QtTranslations.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vq;

namespace {

// True when any character of text lies in the Cyrillic block U+0400 to U+04FF. An empty string
// gives false, so an empty or untranslated button text fails the checks below.
bool hasCyrillic(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF; });
}

// Builds a throwaway message box with Yes and No buttons and reads the Yes button's text. The text
// therefore reflects whichever Qt translation is installed at the moment of the call.
QString yesButtonText()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Warning!"), QStringLiteral("Save?"),
                    QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text();
}

// The texts of the buttons of Qt's own (not the desktop's) file dialog.
QStringList fileDialogButtonTexts()
{
    QFileDialog dialog;
    // Without this option a platform dialog could be shown, and its buttons would not be Qt
    // widgets that findChild could reach.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList texts;
    for (const QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons())
        texts << button->text();
    return texts;
}

} // namespace

class TestQtTranslations : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

    // Writes a one-entry language file under name in the temporary folder and returns its path.
    // The language comes from the file name, as German.lng with the same content shows below, so
    // the content only has to exist.
    QString languageFile(const QString& name)
    {
        const QString path = mDir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("Open=Открыть\r\n");
        return path;
    }

private slots:
    // Runs after each test and returns to no language file, so one test's translation does not
    // carry into the next.
    void cleanup() { setCurrentLanguageFile(QString()); }

    void languageFromFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << "Russian.lng" << int(QLocale::Russian);
        QTest::newRow("any letter case") << "gErMaN.LNG" << int(QLocale::German);
        QTest::newRow("a name of two words")
            << "Norwegian Bokmal.lng" << int(QLocale::NorwegianBokmal);
        QTest::newRow("no language") << "MyWords.lng" << int(QLocale::AnyLanguage);
        QTest::newRow("no name") << ".lng" << int(QLocale::AnyLanguage);
        // An empty name leaves only the folder path "/opt/Language/", which must also yield no
        // language.
        QTest::newRow("no file") << "" << int(QLocale::AnyLanguage);
    }
    void languageFromFileName()
    {
        QFETCH(QString, name);
        QFETCH(int, language);
        const std::optional<QLocale::Language> found =
            languageOfLanguageFile(QStringLiteral("/opt/Language/") + name);
        // An empty optional is mapped to AnyLanguage, so the rows without a language compare
        // against the one integer column.
        QCOMPARE(found.value_or(QLocale::AnyLanguage), language);
    }

    void qtButtonsFollowTheLanguageFile()
    {
        // Before any language file is chosen, the untranslated English text is expected.
        QCOMPARE(yesButtonText(), QStringLiteral("&Yes"));
        setCurrentLanguageFile(languageFile(QStringLiteral("Russian.lng")));
        QVERIFY2(hasCyrillic(yesButtonText()), qPrintable(yesButtonText()));
        const QStringList dialogTexts = fileDialogButtonTexts();
        QVERIFY2(std::all_of(dialogTexts.begin(), dialogTexts.end(), hasCyrillic),
                 qPrintable(dialogTexts.join(u'|')));
    }

    void anotherOrNoLanguageReplacesTheTranslation()
    {
        setCurrentLanguageFile(languageFile(QStringLiteral("Russian.lng")));
        // German replacing Russian checks that the earlier translation is removed and not stacked.
        // MyWords.lng names no language, so the English text returns.
        setCurrentLanguageFile(languageFile(QStringLiteral("German.lng")));
        QCOMPARE(yesButtonText(), QStringLiteral("&Ja"));
        setCurrentLanguageFile(languageFile(QStringLiteral("MyWords.lng")));
        QCOMPARE(yesButtonText(), QStringLiteral("&Yes"));
    }
};

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
