// The shipped language files translate every caption and hint of every translated window and
// every text the program translates at run time.
#include "TranslatedWindows.h"
#include "config/LanguageFile.h"
#include "config/LanguageTexts.h"
#include "config/LookupTranslation.h"
#include "config/ui/FormTexts.h"
#include "config/ui/TranslateForm.h"
#include "model/Figure.h"
#include "support/RecordingMessageSink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vq;

namespace {

// Each data-driven slot below gets one row per name here, named after the file, so a new shipped
// file is checked just by adding it to this list.
const QStringList kLanguageFiles = {QStringLiteral("Russian.lng"), QStringLiteral("German.lng")};

// Texts of the object inspector, the figure kinds and messages, translated when they are shown.
QStringList runTimeTexts()
{
    // These must match the program's strings exactly, placeholders such as %1 included, so a
    // message changed in the code has to be changed here and in every language file.
    QStringList texts = {"True",
                         "False",
                         "(Strings)",
                         "(Font)",
                         "(Color)",
                         "(Picture)",
                         "(None)",
                         "No QSOs found in %1",
                         "Paper %1 is not the template's %2: the page is stretched over the sheet.",
                         "Print anyway?"};
    // The label products' reasons and notes, and the QR code figures' texts.
    texts << "The label catalogue was not found in %1 (Debian package glabels-data): only the "
             "built-in and your own products are listed."
          << "not a regular sheet: round labels"
          << "not a regular sheet: elliptical labels"
          << "not a regular sheet: CD labels"
          << "not a regular sheet: several kinds of label"
          << "not a regular sheet: several layouts"
          << "%1 %2 mm is outside %3 to %4 mm"
          << "%1 %2, the label setup holds at most %3"
          << "the sheet has no printable size"
          << "the labels overlap"
          << "the labels run off the sheet"
          << "QR text too long"
          << "QR text too long on the card of %1"
          << "QR code for bureau sorting (proposal)";
    // The loop ends at the first kind whose name is empty, so only kinds numbered without a gap
    // from 0 are collected.
    for (int kind = 0; !FigureTypeName(kind).isEmpty(); ++kind)
        texts << FigureTypeName(kind);
    texts << LineStyleNames() << VAlignNames() << HAlignNames();
    return texts;
}

// A text that names nothing (a number, a sign) needs no translation.
bool hasLetters(const QString& text)
{
    // True as soon as one character is a letter; "-", "12" and the empty text give false and are
    // skipped.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
}

// The three `_data` slots share this, so they all run over the same files.
void addLanguageFileRows()
{
    QTest::addColumn<QString>("file");
    for (const QString& file : kLanguageFiles)
        QTest::newRow(qPrintable(file)) << file;
}

// The texts only one of the lists holds, for a readable failure.
QString differences(const QStringList& shown, const QStringList& expected)
{
    // Only membership is compared, so lists that differ just in order or in how often a text
    // repeats give an empty message.
    QStringList lines;
    for (const QString& text : shown) {
        if (!expected.contains(text))
            lines << QStringLiteral("shown: ") + text;
    }
    for (const QString& text : expected) {
        if (!shown.contains(text))
            lines << QStringLiteral("expected: ") + text;
    }
    return lines.join(u'\n');
}

QByteArray shippedFile(const QString& name)
{
    // Reads the file from the source tree's data folder, not from a copy made for the test.
    QFile file(QStringLiteral(VQ_SOURCE_DATA_DIR "/Language/") + name);
    // A file that cannot be opened gives empty bytes, which fail the byte order mark check and
    // yield no entries elsewhere.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each slot builds windows through the shared registry, with one temporary folder standing in as
// the program folder.
class TestShippedLanguages : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

    // The captions and hints of every registered window, each with the window's name in front,
    // made in English or, with `languageFile`, with that shipped file chosen.
    QStringList windowTexts(const QString& languageFile = QString())
    {
        TZkIniFile ini;
        const QString programFolder = mDir.path() + u'/';
        // `QFile::copy` does not overwrite, and an English run must find no file, so any file left
        // by an earlier call is removed first.
        QDir(programFolder + QStringLiteral("Language")).removeRecursively();
        if (!languageFile.isEmpty()) {
            QDir().mkpath(programFolder + QStringLiteral("Language"));
            QFile::copy(QStringLiteral(VQ_SOURCE_DATA_DIR "/Language/") + languageFile,
                        languageFilePath(programFolder, languageFile));
            // Windows made from the context read the chosen language from this ini.
            ini.WriteString(kSectionLanguage, kKeyLanguage, languageFile);
        }
        // Set before any window is made, because each window translates itself while it is
        // constructed.
        setCurrentLanguageFile(languageFilePath(programFolder, languageFile));
        MainWindowSettingFields fields;
        test::TranslatedWindowContext context{ini, programFolder, fields};
        QStringList texts;
        for (const test::TranslatedWindow& window : test::translatedWindows()) {
            // The window is destroyed at the end of each pass, after its texts have been read.
            const std::unique_ptr<QWidget> made = window.make(context);
            forEachFormText(
                made.get(),
                [&](QObject*, const QString& text, const TextAssign&) {
                    // The "name: " prefix makes failures readable, and the later slots split on it
                    // to get the caption back.
                    if (hasLetters(text))
                        texts << window.name + QStringLiteral(": ") + text;
                },
                [](QObject*, const QString& message) { QFAIL(qPrintable(message)); });
        }
        // Cleared so that windows made afterwards start with no language.
        setCurrentLanguageFile(QString());
        return texts;
    }

private Q_SLOTS:
    // Windows register themselves through namespace-scope objects in their own files; finding the
    // setup dialog shows that those objects were linked in.
    void everyWindowIsRegistered()
    {
        QStringList names;
        for (const test::TranslatedWindow& window : test::translatedWindows())
            names << window.name;
        QVERIFY2(names.contains(QStringLiteral("TSetupForm")), qPrintable(names.join(u' ')));
    }

    void filesAreUtf8WithAMarkAndWholeEntries_data() { addLanguageFileRows(); }
    void filesAreUtf8WithAMarkAndWholeEntries()
    {
        QFETCH(QString, file);
        const QByteArray bytes = shippedFile(file);
        // The UTF-8 byte order mark.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(bytes.sliced(3)).split(QStringLiteral("\r\n"));
        // The file must end with CRLF, which leaves an empty last piece after the split.
        QCOMPARE(lines.last(), QString());
        for (const QString& line : lines.first(lines.size() - 1)) {
            // A key before the first '=' and a non-empty value after it.
            QVERIFY2(line.indexOf(u'=') > 0 && !line.endsWith(u'='), qPrintable(line));
            // The key must already be in the form `translationKey` gives, or a lookup would never
            // find it.
            QCOMPARE(translationKey(line.left(line.indexOf(u'='))), line.left(line.indexOf(u'=')));
        }
        // The parser must keep one entry per line, dropping or merging none.
        QCOMPARE(LanguageTexts::fromBytes(bytes).entries().size(), lines.size() - 1);
    }

    void everyTextHasATranslation_data() { addLanguageFileRows(); }
    void everyTextHasATranslation()
    {
        QFETCH(QString, file);
        test::RecordingMessageSink sink;
        const LanguageTexts texts = LanguageTexts::fromBytes(shippedFile(file));
        QStringList missing;
        // The captions are collected in English, with no language file chosen.
        const QStringList shown = windowTexts();
        // Every window shows something to translate: an empty list means a broken factory.
        for (const test::TranslatedWindow& window : test::translatedWindows())
            QVERIFY2(std::any_of(shown.cbegin(), shown.cend(),
                                 [&window](const QString& text) {
                                     return text.startsWith(window.name + u':');
                                 }),
                     qPrintable(window.name));
        for (const QString& text : shown) {
            // The caption is the part after the first ": ", for example "General" from
            // "TSetupForm: General".
            const QString caption = text.sliced(text.indexOf(QStringLiteral(": ")) + 2);
            if (!findTranslation(texts, caption))
                missing << text;
        }
        for (const QString& text : runTimeTexts()) {
            if (!findTranslation(texts, text))
                missing << QStringLiteral("run time: ") + text;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
        // Nothing may be reported while the windows are made and walked.
        QVERIFY(sink.messages.isEmpty());
    }

    // Each window translates itself when it is made, with the language chosen at that time.
    void windowsAreTranslatedWhenMade_data() { addLanguageFileRows(); }
    void windowsAreTranslatedWhenMade()
    {
        QFETCH(QString, file);
        test::RecordingMessageSink sink;
        const LanguageTexts texts = LanguageTexts::fromBytes(shippedFile(file));
        QStringList expected;
        for (const QString& text : windowTexts()) {
            const qsizetype colon = text.indexOf(QStringLiteral(": "));
            // For example, "TSetupForm: General" becomes "TSetupForm: " followed by the
            // translation that `LookupTranslation` returns for "General".
            expected << text.first(colon + 2) + LookupTranslation(texts, text.sliced(colon + 2));
        }
        const QStringList shown = windowTexts(file);
        // The order must match too: the windows made with the file must show exactly the looked-up
        // English texts.
        QVERIFY2(shown == expected, qPrintable(differences(shown, expected)));
        QVERIFY(sink.messages.isEmpty());
    }
};

QTEST_MAIN(TestShippedLanguages)
#include "tst_shippedlanguages.moc"
