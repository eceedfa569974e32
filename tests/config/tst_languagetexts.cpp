// Language files: reading them under every encoding, looking texts up, and run-time texts.
#include "config/LanguageFile.h"
#include "config/LanguageTexts.h"
#include "config/LookupTranslation.h"
#include "config/TranslateText.h"
#include "model/Figure.h"
#include "support/LimitedChild.h"
#include "support/RecordingMessageSink.h"
#include "utils/CodePage.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace vq;

namespace {

// Entries for the lookup rules; "File name" sorts before "File" (" " before "=").
const QString kLookupFile = QStringLiteral("File=Datei\n"
                                           "File name=Dateiname\n"
                                           "Open=Oeffnen\n"
                                           "OPEN=AUF\n"
                                           "Save & Exit=Sichern & Ende\n"
                                           "Formula=a=b\n"
                                           " Padded=Gepolstert\n"
                                           "Help\n"
                                           "Empty=\n");

// Returns whether every byte was written, so callers can wrap the call in QVERIFY.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestLanguageTexts : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

private Q_SLOTS:
    // The current language file is process-wide; clearing it after every test keeps one test's
    // file from translating another test's texts.
    void cleanup() { setCurrentLanguageFile(QString()); }

    // Whole-text matches ignore case, while a prefix match keeps case and needs a dot, blank,
    // comma or colon right after it; the accelerator and outer blanks are removed first.
    void lookup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("accelerator removed before the match") << "&File"
                                                              << "Datei";
        QTest::newRow("whole text ignores case") << "file"
                                                 << "Datei";
        QTest::newRow("prefix before dots") << "File..."
                                            << "Datei...";
        QTest::newRow("prefix before blank") << "Open the log"
                                             << "Oeffnen the log";
        QTest::newRow("prefix before comma") << "Open,now"
                                             << "Oeffnen,now";
        QTest::newRow("prefix before colon") << "Open: x"
                                             << "Oeffnen: x";
        QTest::newRow("prefix needs a separator after it") << "Filed"
                                                           << "Filed";
        QTest::newRow("prefix compares with case") << "file..."
                                                   << "file...";
        QTest::newRow("longer prefix sorted first") << "File name: x"
                                                    << "Dateiname: x";
        // Both "Open" and "OPEN" match without case, and the entry earlier in the file wins.
        QTest::newRow("first of two equal sources in the file") << "OPEN"
                                                                << "Oeffnen";
        // Only the first "&" is removed, so the remaining " & " still matches the entry's source.
        QTest::newRow("only the first ampersand removed") << "&Save & Exit"
                                                          << "Sichern & Ende";
        // "&&" leaves a single "&".
        QTest::newRow("double ampersand keeps one") << "A&&B"
                                                    << "A&B";
        QTest::newRow("blanks and controls trimmed") << " \t&File\r\n"
                                                     << "Datei";
        QTest::newRow("translation keeps its equals signs") << "Formula"
                                                            << "a=b";
        // The entry " Padded" keeps its leading blank, so the trimmed text "Padded" matches
        // nothing.
        QTest::newRow("entry sources are not trimmed") << "Padded"
                                                       << "Padded";
        QTest::newRow("line without equals never matches") << "Help"
                                                           << "Help";
        // Text with no entry comes back trimmed and without its accelerator.
        QTest::newRow("untranslated text loses its accelerator") << " &Quit "
                                                                 << "Quit";
        QTest::newRow("empty translation") << "Empty"
                                           << "";
        // Trimming and removing the "&" leave an empty key, which returns empty.
        QTest::newRow("empty key") << "  &  "
                                   << "";
    }
    void lookup()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const LanguageTexts texts = LanguageTexts::fromText(kLookupFile);
        QCOMPARE(LookupTranslation(texts, text), expected);
    }

    // findTranslation tells a missing entry (nullopt) apart from an entry with an empty
    // translation (an empty string), which LookupTranslation cannot.
    void findTranslationTellsMissingEntries()
    {
        const LanguageTexts texts = LanguageTexts::fromText(kLookupFile);
        QCOMPARE(findTranslation(texts, QStringLiteral("Help")), std::nullopt);
        QCOMPARE(findTranslation(texts, QString()), std::nullopt);
        QCOMPARE(findTranslation(texts, QStringLiteral("Empty")), QString());
        // The accelerator is dropped and "File" matches as a prefix before the colon, which is
        // kept.
        QCOMPARE(findTranslation(texts, QStringLiteral("&File:")), QStringLiteral("Datei:"));
    }

    // Lines are ordered without regard to case and compared whole, so "FILE=DATEI" and
    // "file=datei" count as one and the first is kept; a line without "=" gives no entry.
    void linesEqualWithoutCaseAreKeptOnce()
    {
        const LanguageTexts texts = LanguageTexts::fromText(
            QStringLiteral("b=1\nA=x\nFILE=DATEI\nfile=datei\nnothing here\n"));
        QStringList lines;
        for (const LanguageEntry& entry : texts.entries())
            lines << entry.source + u'=' + entry.translation;
        QCOMPARE(lines, QStringList({"A=x", "b=1", "FILE=DATEI"}));
    }

    // The text mixes CRLF, CR and LF breaks and ends without one; all four entries must be read in
    // every encoding.
    void encodingsAndLineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("codePage");
        const QString text =
            QString::fromUtf8("Setup=Настройка\r\nFile=Файл\rHelp=Справка\nEnd=Ende");
        const auto encoded = [&text](QStringConverter::Encoding encoding) {
            QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
            return QByteArray(encoder.encode(text));
        };
        // With a byte-order mark the mark decides, so the windows-1252 code page must not affect
        // the Cyrillic text.
        QTest::newRow("UTF-8 mark") << encoded(QStringConverter::Utf8) << "windows-1252";
        QTest::newRow("UTF-16 LE mark") << encoded(QStringConverter::Utf16LE) << "windows-1252";
        QTest::newRow("UTF-16 BE mark") << encoded(QStringConverter::Utf16BE) << "windows-1252";
        // Without a mark the bytes are read in the code page set for the row, which must be the
        // one they were encoded with.
        QStringEncoder cp1251("windows-1251");
        QTest::newRow("code page 1251 without a mark")
            << QByteArray(cp1251.encode(text)) << "windows-1251";
    }
    void encodingsAndLineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, codePage);
        QVERIFY(setCodePage(codePage));
        const LanguageTexts texts = LanguageTexts::fromBytes(bytes);
        QCOMPARE(texts.entries().size(), 4);
        QCOMPARE(LookupTranslation(texts, QStringLiteral("Setup")), QString::fromUtf8("Настройка"));
        QCOMPARE(LookupTranslation(texts, QStringLiteral("File")), QString::fromUtf8("Файл"));
        QCOMPARE(LookupTranslation(texts, QStringLiteral("Help")), QString::fromUtf8("Справка"));
        QCOMPARE(LookupTranslation(texts, QStringLiteral("End")), QStringLiteral("Ende"));
    }

    void germanCodePageFile()
    {
        QVERIFY(setCodePage(QStringLiteral("windows-1252")));
        // The literal is split so that "ffnen" is not read as further hex digits of the \xD6
        // escape.
        const LanguageTexts texts = LanguageTexts::fromBytes("Open=\xD6"
                                                             "ffnen\r\n");
        // The accelerator is removed, "Open" matches as a prefix before the dots, and the dots
        // stay.
        QCOMPARE(LookupTranslation(texts, QStringLiteral("&Open...")),
                 QString::fromUtf8("Öffnen..."));
    }

    // Only a file that exists and fails to read is an error: its reason is shown and returned.
    void unreadFilesAndTheirReason_data()
    {
        QTest::addColumn<QString>("name");   // under the temporary folder; "<none>": empty path
        QTest::addColumn<QString>("reason"); // "%1" stands for the path
        // Rows with an empty reason must return false with an empty error and show nothing.
        QTest::newRow("the folder, named by an empty setting") << "Language/" << QString();
        QTest::newRow("a deleted file") << "Language/Deleted.lng" << QString();
        QTest::newRow("no path") << "<none>" << QString();
        QTest::newRow("a file whose read fails")
            << "Language/Broken.lng"
            << "Error read from file: %1\r\nInput/output error";
        // Refused before it is opened: the open would wait for a writer for good.
        QTest::newRow("a FIFO without a writer")
            << "Language/Fifo.lng"
            << "Error read from file: %1\r\nis a named pipe (FIFO), not a file";
    }
    void unreadFilesAndTheirReason()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        // With an empty setting, languageFilePath gives the "Language/" folder under the program
        // folder, which the first row then passes as the file to read.
        const QString folder = languageFilePath(mDir.path() + u'/', QString());
        QCOMPARE(folder, mDir.path() + QStringLiteral("/Language/"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = name == "<none>" ? QString() : mDir.filePath(name);
        // Opens, then fails with EIO on the first read.
        if (name.endsWith("Fifo.lng") && !QFile::exists(path))
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (!reason.isEmpty() && !QFile::exists(path))
            QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
        test::RecordingMessageSink sink;
        // A FIFO without a writer would block in open; runLimited's 20-second wall limit turns
        // such a hang into a failed row.
        QVERIFY(test::runLimited(
            [&] {
                // The error starts non-empty, so the check proves readLanguageFile clears it when
                // there is no error.
                QString error = QStringLiteral("<untouched>");
                return !readLanguageFile(path, &error) &&
                       error == (reason.isEmpty() ? QString() : reason.arg(path)) &&
                       sink.texts() == (reason.isEmpty() ? QStringList() : QStringList{error});
            },
            {.wallSeconds = 20}));
    }

    // The sink shows that a missing language file is passed over without any message.
    void runTimeTextsComeFromTheCurrentFile()
    {
        test::RecordingMessageSink sink;
        const QString path = mDir.filePath(QStringLiteral("German.lng"));
        QVERIFY(writeFile(path, "True=Ja\r\nLabel=Beschriftung\r\n"));
        setCurrentLanguageFile(path);
        QCOMPARE(CurrentLanguageFile(), path);
        QCOMPARE(TranslateText(QStringLiteral("True")), QStringLiteral("Ja"));
        // FigureTypeName goes through the same current file, so its result comes back as the
        // translation of "Label".
        QCOMPARE(FigureTypeName(4), QStringLiteral("Beschriftung"));
        // A text without an entry comes back unchanged.
        QCOMPARE(TranslateText(QStringLiteral("(Font)")), QStringLiteral("(Font)"));

        // Read once: a later change of the file is seen when the file is chosen again.
        QVERIFY(writeFile(path, "True=Wahr\r\n"));
        // The file is read when it is set, so the rewrite is not seen until it is set again.
        QCOMPARE(TranslateText(QStringLiteral("True")), QStringLiteral("Ja"));
        setCurrentLanguageFile(path);
        QCOMPARE(TranslateText(QStringLiteral("True")), QStringLiteral("Wahr"));

        // A file that does not exist leaves every text untranslated and shows no message.
        setCurrentLanguageFile(mDir.filePath(QStringLiteral("Deleted.lng")));
        QCOMPARE(TranslateText(QStringLiteral("True")), QStringLiteral("True"));
        // Unlike LookupTranslation, TranslateText returns an untranslated text as given,
        // accelerator included.
        QCOMPARE(TranslateText(QStringLiteral("&File")), QStringLiteral("&File"));
        QVERIFY(sink.messages.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLanguageTexts)
#include "tst_languagetexts.moc"
