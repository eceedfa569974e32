// Whole-file reading and writing, byte-order marks, folder creation and file copies.
#include "utils/CodePage.h"
#include "utils/FileIo.h"
#include "utils/FileSnapshot.h"
#include "utils/FolderHelpers.h"
#include "utils/TextFile.h"

#include "support/LimitedChild.h"
#include "support/NotAFile.h"
#include "support/OutputTargets.h"
#include "support/RecordingMessageSink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <csignal>
#include <sys/resource.h>

using namespace vq;
using vq::test::FileSizeLimit;
using vq::test::RecordingMessageSink;

// Registers the optional encoding so it can be a data column. An empty optional means the reader
// or writer picks the encoding itself.
Q_DECLARE_METATYPE(std::optional<vq::TextEncoding>)

namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // QVERIFY and QCOMPARE in a void helper record the failure and return from the helper only.
    QCOMPARE(file.write(bytes), bytes.size());
}

// Byte literals that may hold zero bytes.
template<qsizetype N> QByteArray bytesOf(const char (&literal)[N])
{
    // N - 1 drops the literal's closing zero while keeping inner zero bytes. A plain
    // QByteArray(const char*) would stop at the first zero; bytesOf("a\0b") keeps all 3 bytes.
    return QByteArray(literal, N - 1);
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // "<missing>" is a marker that no file could be opened, so rows can expect the absence of a
    // file as bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A device that fails on the first read, as a disk or a network folder may.
class FailingDevice : public QIODevice
{
public:
    FailingDevice()
    {
        // The device is opened here so that reads reach readData. The error string is the reason
        // the read report must carry (see deviceReadFailureIsReported).
        open(QIODevice::ReadOnly);
        setErrorString(QStringLiteral("Input/output error"));
    }

protected:
    // Returning -1 tells QIODevice that the read failed.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};

} // namespace

// mDir lives for the whole class, so files from earlier rows and tests stay. Each test rewrites or
// removes the files it depends on.
class TestFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

    QString path(const QString& name) const { return mDir.filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(mDir.isValid());
        // The code page is set once for all tests. Rows with no mark and writes with no encoding
        // depend on it.
        QVERIFY(setCodePage(QStringLiteral("windows-1251")));
    }

    void readTextFile_data()
    {
        using E = TextEncoding;
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<std::optional<TextEncoding>>("encoding");
        QTest::addColumn<QString>("text");
        // The CRLF in the text checks that line breaks come back unchanged.
        const QString radio = QString::fromUtf8("Радио\r\nDL1ABC");
        const std::optional<E> none;
        QTest::newRow("utf-8 mark is skipped")
            << QByteArray("\xEF\xBB\xBF") + radio.toUtf8() << none << radio;
        QTest::newRow("utf-16 le mark")
            << QByteArray("\xFF\xFE") +
                   QByteArray(reinterpret_cast<const char*>(radio.utf16()), radio.size() * 2)
            << none << radio;
        QTest::newRow("utf-16 be mark")
            << bytesOf("\xFE\xFF\x04\x20\x00\x61") << none << QString::fromUtf8("Рa");
        QTest::newRow("no mark: every byte in the code page")
            << QByteArray("\xD0\xE0\xE4\xE8\xEE") << none << QString::fromUtf8("Радио");
        // With no mark the bytes go through the code page, one character per byte, even when they
        // would form valid UTF-8.
        QTest::newRow("utf-8 without a mark is not guessed")
            << QByteArray("\xD0\xA0") << none << QString::fromUtf8("Р\u00A0");
        // Only the leading mark is taken off; a second one stays in the text as U+FEFF.
        QTest::newRow("second mark after the first belongs to the text")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                          "a")
            << none << QChar(0xFEFF) + QStringLiteral("a");
        QTest::newRow("mark alone") << QByteArray("\xFF\xFE") << none << QString();
        // After the mark, "a\0" is one UTF-16 unit; the lone "b" left over becomes U+FFFD.
        QTest::newRow("odd last utf-16 byte becomes a replacement")
            << bytesOf("\xFF\xFE"
                       "a\x00"
                       "b")
            << none << QString::fromUtf8("a\uFFFD");
        QTest::newRow("given utf-8 skips its mark")
            << QByteArray("\xEF\xBB\xBF"
                          "\xD0\xA0")
            << std::optional(E::Utf8) << QString::fromUtf8("Р");
        QTest::newRow("given utf-8 without a mark")
            << QByteArray("\xD0\xA0") << std::optional(E::Utf8) << QString::fromUtf8("Р");
        QTest::newRow("given utf-16 be without a mark")
            << bytesOf("\x00\x41") << std::optional(E::Utf16Be) << QStringLiteral("A");
        // With the code page given, FF FE is not a mark but two ordinary characters.
        QTest::newRow("given code page keeps mark bytes as text")
            << QByteArray("\xFF\xFE") << std::optional(E::CodePage) << QString::fromUtf8("яю");
    }
    void readTextFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(std::optional<TextEncoding>, encoding);
        QFETCH(QString, text);
        // The sink is made before the read so any message shown during it is caught. Successful
        // reads must show none.
        RecordingMessageSink sink;
        const QString file = path(QStringLiteral("read.txt"));
        writeBytes(file, bytes);
        QCOMPARE(ReadTextFile(file, encoding), text);
        QVERIFY(sink.messages.isEmpty());
    }

    void emptyResultsWithoutMessage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing file") << QStringLiteral("no-such-file.txt");
        QTest::newRow("empty file") << QStringLiteral("empty.txt");
        QTest::newRow("empty name") << QString();
    }
    void emptyResultsWithoutMessage()
    {
        QFETCH(QString, name);
        // empty.txt is written for every row. A missing file, an empty file and an empty name all
        // give empty results and stay silent.
        writeBytes(path(QStringLiteral("empty.txt")), {});
        RecordingMessageSink sink;
        // An empty name is kept empty instead of being joined to the folder, which would name the
        // folder itself.
        const QString file = name.isEmpty() ? name : path(name);
        QVERIFY(ReadFileToBytes(file).isEmpty());
        QVERIFY(ReadTextFile(file).isEmpty());
        QVERIFY(sink.messages.isEmpty());
    }

    // Anything but a regular file is refused with its reason before it is opened for reading:
    // an open of a FIFO without a writer would wait for good.
    void readFailureIsReported_data() { vq::test::addNotAFileRows(); }
    void readFailureIsReported()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString name = vq::test::makeNotAFile(kind, mDir.path());
        RecordingMessageSink sink;
        // runLimited runs the whole check under a 20-second wall limit, so a hanging open fails
        // the test instead of blocking the run.
        QVERIFY(vq::test::runLimited(
            [&] {
                QString error;
                // The reported text is the prefix, the name, CRLF and the reason. That same text
                // must be the one message shown, with caption "Error!" and the given flags.
                return !readExistingFile(name, &error) &&
                       error == "Error read from file: " + name + "\r\n" + reason &&
                       sink.texts() == QStringList{error} &&
                       sink.messages.first().caption == "Error!" &&
                       sink.messages.first().flags == 331792;
            },
            {.wallSeconds = 20}));
    }

    void snapshotOfAFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // The zero byte and CRLF check that the snapshot holds the bytes exactly as stored.
        QTest::newRow("regular file") << "snapshot.txt" << bytesOf("a\0b\r\n") << QString();
        QTest::newRow("empty file") << "empty.txt" << QByteArray() << QString();
        QTest::newRow("missing file")
            << "no-such-file" << QByteArray() << "No such file or directory";
        // /proc files say they are empty, then hold text: as a file that grew while read.
        QTest::newRow("more bytes than its size")
            << "/proc/self/status" << QByteArray() << "the file changed while it was read";
        QTest::newRow("device") << "/dev/zero" << QByteArray() << "is a device, not a file";
    }
    void snapshotOfAFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        // Absolute names are used as given. Relative ones go into mDir and are written only for
        // rows expected to succeed, so "no-such-file" stays missing.
        if (!name.startsWith('/')) {
            name = path(name);
            if (reason.isEmpty())
                writeBytes(name, bytes);
        }
        RecordingMessageSink sink;
        FileSnapshot snapshot;
        QString why;
        // read returns true exactly when no reason is expected. On failure why holds the reason
        // and the bytes stay empty.
        QCOMPARE(snapshot.read(name, &why), reason.isEmpty());
        QCOMPARE(why, reason);
        QCOMPARE(snapshot.bytes(), bytes);
        // Snapshot failures reach the caller only through why, never as a shown message.
        QVERIFY(sink.messages.isEmpty());
    }

    // A part read again once the bytes were given back comes from the file as it was, and not
    // from a file that has changed since.
    void snapshotReadsAgainWhatItRead()
    {
        const QString name = path(QStringLiteral("again.txt"));
        writeBytes(name, "0123456789");
        FileSnapshot snapshot;
        QVERIFY(snapshot.read(name));
        // bytes() returns a reference, so this empties the held copy and readAgain has to go back
        // to the file.
        snapshot.bytes() = QByteArray();
        QCOMPARE(snapshot.readAgain(2, 3), QByteArray("234"));
        // readAgain takes an offset and a length. Asking 5 bytes at offset 8 of a 10-byte file
        // gives only "89", so the length stops at the end.
        QCOMPARE(snapshot.readAgain(8, 5), QByteArray("89"));
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
        QTest::qSleep(10); // a time of change that differs on any file system keeping nanoseconds
        file.write("x");
        file.close();
        // After the append the size and change time differ from the snapshot, so readAgain gives
        // nothing instead of bytes from the new file.
        QCOMPARE(snapshot.readAgain(2, 3), QByteArray());
    }

    void deviceReadFailureIsReported()
    {
        RecordingMessageSink sink;
        FailingDevice device;
        // The name is used only in the message. The result is empty, and the report ends with the
        // device's own error string.
        QVERIFY(readDeviceToBytes(device, QStringLiteral("log.adi")).isEmpty());
        QCOMPARE(sink.texts(), QStringList{QStringLiteral(
                                   "Error read from file: log.adi\r\nInput/output error")});
    }

    void writeTextFile_data()
    {
        QTest::addColumn<QByteArray>("before"); // "<missing>": no file
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<TextEncoding>>("encoding");
        QTest::addColumn<bool>("append");
        QTest::addColumn<QByteArray>("after");
        const std::optional<TextEncoding> none;
        const QByteArray missing("<missing>");
        // Empty text is not written at all: an existing file keeps "old" and a missing file is not
        // created.
        QTest::newRow("empty text leaves a file untouched")
            << QByteArray("old") << QString() << none << false << QByteArray("old");
        QTest::newRow("empty text creates no file")
            << missing << QString() << none << false << missing;
        QTest::newRow("text replaces the file")
            << QByteArray("old content") << "new" << none << false << QByteArray("new");
        QTest::newRow("append goes to the end")
            << QByteArray("old") << "+new" << none << true << QByteArray("old+new");
        QTest::newRow("append creates a missing file")
            << missing << "new" << none << true << QByteArray("new");
        // With no encoding given the text goes out through the code page, one byte per character
        // and without a mark.
        QTest::newRow("code page by default") << missing << QString::fromUtf8("Радио€") << none
                                              << false << QByteArray("\xD0\xE0\xE4\xE8\xEE\x88");
        QTest::newRow("utf-8 without a mark")
            << missing << QString::fromUtf8("Р") << std::optional(TextEncoding::Utf8) << false
            << QByteArray("\xD0\xA0");
        QTest::newRow("utf-16 le without a mark")
            << missing << QStringLiteral("A") << std::optional(TextEncoding::Utf16Le) << false
            << bytesOf("A\x00");
        QTest::newRow("utf-16 be without a mark")
            << missing << QStringLiteral("A") << std::optional(TextEncoding::Utf16Be) << false
            << bytesOf("\x00"
                       "A");
    }
    void writeTextFile()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, text);
        QFETCH(std::optional<TextEncoding>, encoding);
        QFETCH(bool, append);
        QFETCH(QByteArray, after);
        RecordingMessageSink sink;
        const QString file = path(QStringLiteral("write.txt"));
        // The file is removed first so an earlier row's file cannot leak in; "<missing>" rows then
        // start with no file.
        QFile::remove(file);
        if (before != "<missing>")
            writeBytes(file, before);
        QVERIFY(WriteTextFile(file, text, encoding, append));
        QCOMPARE(readBytes(file), after);
        QVERIFY(sink.messages.isEmpty());
    }

    void writeBufferAddsLineBreak()
    {
        const QString file = path(QStringLiteral("lines.txt"));
        QFile::remove(file);
        // As in the other calls, the last argument appends. The third adds CRLF after each buffer,
        // giving "one\r\ntwo\r\n" from two calls.
        QVERIFY(WriteBufferToFile(file, "one", true, true));
        QVERIFY(WriteBufferToFile(file, "two", true, true));
        QCOMPARE(readBytes(file), QByteArray("one\r\ntwo\r\n"));
    }

    void replacingWritesThroughALink()
    {
        // The settings file may be a link into another folder: the link must stay a link.
        const QString real = path(QStringLiteral("real.ini"));
        const QString link = path(QStringLiteral("link.ini"));
        writeBytes(real, "old");
        QFile::remove(link);
        QVERIFY(QFile::link(real, link));
        QVERIFY(WriteTextFile(link, u"new"));
        // After writing through link.ini it must still be a link, and the new text must be in
        // real.ini.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readBytes(real), QByteArray("new"));
    }

    void failedWritesKeepTheOldFile_data()
    {
        // Small writes stay in the file's buffer until it is flushed; large ones go out at once.
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<bool>("append");
        // Both sizes exceed the 50-byte limit set below. The first stays buffered until the flush,
        // the second fails at once.
        QTest::newRow("buffered write") << qsizetype(100) << false;
        QTest::newRow("direct write") << qsizetype(100000) << false;
        // For an append only the report is checked, since the file's contents are not compared
        // afterwards.
        QTest::newRow("buffered append is reported") << qsizetype(100) << true;
    }
    void failedWritesKeepTheOldFile()
    {
        QFETCH(qsizetype, size);
        QFETCH(bool, append);
        const QString file = path(QStringLiteral("full.txt"));
        writeBytes(file, "keep");
        RecordingMessageSink sink;
        bool written = true;
        {
            // The size limit holds only inside this block, so the checks below run without it.
            const FileSizeLimit full(50);
            written = WriteBufferToFile(file, QByteArray(size, 'x'), false, append);
        }
        QVERIFY(!written);
        // A failed write must give exactly one message, even when it fails both at write and at
        // flush.
        QCOMPARE(sink.messages.size(), 1);
        QVERIFY(sink.messages.first().message.startsWith(QStringLiteral("Error write to file: ")));
        if (!append)
            QCOMPARE(readBytes(file), QByteArray("keep"));
        // Any file starting with "full.txt" other than the file itself would be a leftover
        // temporary file.
        QCOMPARE(QDir(mDir.path()).entryList({QStringLiteral("full.txt*")}, QDir::Files),
                 QStringList{QStringLiteral("full.txt")}); // no temporary file left behind
    }

    void failedCopyKeepsTheOldFile()
    {
        const QString from = path(QStringLiteral("big"));
        const QString to = path(QStringLiteral("small"));
        QVERIFY(QDir().mkpath(from) && QDir().mkpath(to));
        writeBytes(from + QStringLiteral("/a.vqt"), QByteArray(100, 'x'));
        writeBytes(to + QStringLiteral("/a.vqt"), "old");
        bool copied = true;
        {
            const FileSizeLimit full(50);
            // Copying a 100-byte file under a 50-byte limit must fail and leave the target's "old"
            // file as it was, with nothing added.
            copied = CopyFilesShell(from + QStringLiteral("/*.vqt"), to);
        }
        QVERIFY(!copied);
        QCOMPARE(readBytes(to + QStringLiteral("/a.vqt")), QByteArray("old"));
        QCOMPARE(QDir(to).entryList(QDir::Files), QStringList{QStringLiteral("a.vqt")});
    }

    void writeFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("append");
        QTest::addColumn<QString>("message");
        // For an empty name the message carries no name; with file empty, message + file is just
        // this text.
        QTest::newRow("empty name")
            << QString() << false << QStringLiteral("WriteToFile: File name is empty!");
        QTest::newRow("folder missing") << QStringLiteral("no-folder/x.txt") << false
                                        << QStringLiteral("Error write to file: ");
        // plain.txt is a file, so nothing can be created below it, even when appending.
        QTest::newRow("append below a file")
            << QStringLiteral("plain.txt/x.txt") << true << QStringLiteral("Error write to file: ");
        QTest::newRow("name is a folder")
            << QStringLiteral("a-folder") << false << QStringLiteral("Error write to file: ");
    }
    void writeFailures()
    {
        QFETCH(QString, name);
        QFETCH(bool, append);
        QFETCH(QString, message);
        // plain.txt and a-folder are remade for each row; plain.txt must still hold "keep" after
        // every failed write.
        writeBytes(path(QStringLiteral("plain.txt")), "keep");
        QVERIFY(QDir().mkpath(path(QStringLiteral("a-folder"))));
        RecordingMessageSink sink;
        const QString file = name.isEmpty() ? name : path(name);
        QVERIFY(!WriteBufferToFile(file, "data", false, append));
        QCOMPARE(sink.messages.size(), 1);
        // The message must go on with the full path right after its prefix.
        QVERIFY2(sink.messages.first().message.startsWith(message + file),
                 qPrintable(sink.messages.first().message));
        QCOMPARE(sink.messages.first().caption, QStringLiteral("Error!"));
        QCOMPARE(sink.messages.first().flags, 331792);
        QCOMPARE(readBytes(path(QStringLiteral("plain.txt"))), QByteArray("keep"));
    }

    void fileSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::newRow("file") << QStringLiteral("five.bin") << qint64(5);
        QTest::newRow("empty file") << QStringLiteral("zero.bin") << qint64(0);
        // -1 marks both a missing name and a folder, so it stays distinct from 0 for an existing
        // empty file.
        QTest::newRow("missing") << QStringLiteral("none.bin") << qint64(-1);
        QTest::newRow("folder is no file") << QStringLiteral("a-folder") << qint64(-1);
    }
    void fileSize()
    {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        writeBytes(path(QStringLiteral("five.bin")), "12345");
        writeBytes(path(QStringLiteral("zero.bin")), {});
        QVERIFY(QDir().mkpath(path(QStringLiteral("a-folder"))));
        QCOMPARE(GetFileSize64(path(name)), size);
    }

    void checkCreateDir_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("existsAfter");
        // Result 0 means there was nothing to do: an empty name, or an existing folder with or
        // without a trailing slash. 1 means the folder and its parents were made. 2 means a file
        // stands in the way.
        QTest::newRow("empty name") << QString() << 0 << false;
        QTest::newRow("existing folder") << QStringLiteral("a-folder") << 0 << true;
        QTest::newRow("existing folder, trailing slash")
            << QStringLiteral("a-folder/") << 0 << true;
        QTest::newRow("new folder with parents")
            << QStringLiteral("new/deeper/deepest") << 1 << true;
        QTest::newRow("below a file") << QStringLiteral("plain.txt/sub") << 2 << false;
        QTest::newRow("a file of that name") << QStringLiteral("plain.txt") << 2 << false;
    }
    void checkCreateDir()
    {
        QFETCH(QString, name);
        QFETCH(int, result);
        QFETCH(bool, existsAfter);
        writeBytes(path(QStringLiteral("plain.txt")), "keep");
        QVERIFY(QDir().mkpath(path(QStringLiteral("a-folder"))));
        const QString folder = name.isEmpty() ? name : path(name);
        QCOMPARE(CheckCreateDir(folder), result);
        QCOMPARE(!folder.isEmpty() && QFileInfo(folder).isDir(), existsAfter);
    }

    void copyFilesShell()
    {
        const QString from = path(QStringLiteral("labels"));
        // sub.vqt is a folder matching the pattern; it must not be copied. notes.txt does not
        // match.
        QVERIFY(QDir().mkpath(from + QStringLiteral("/sub.vqt")));
        writeBytes(from + QStringLiteral("/card.vqt"), "card");
        writeBytes(from + QStringLiteral("/LABEL.VQT"), "label");
        writeBytes(from + QStringLiteral("/notes.txt"), "notes");
        const QString to = path(QStringLiteral("data/Labels"));
        QVERIFY(QDir().mkpath(to));
        writeBytes(to + QStringLiteral("/card.vqt"), "old card");

        QVERIFY(CopyFilesShell(from + QStringLiteral("/*.vqt"), to));
        QDir target(to);
        // LABEL.VQT is copied too, so "*.vqt" matches regardless of case. QDir::Name sorts
        // case-sensitively, putting 'L' before 'c'.
        QCOMPARE(target.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                 QStringList({QStringLiteral("LABEL.VQT"), QStringLiteral("card.vqt")}));
        // An existing target file is overwritten with the source's bytes.
        QCOMPARE(readBytes(to + QStringLiteral("/card.vqt")), QByteArray("card"));
        QCOMPARE(readBytes(to + QStringLiteral("/LABEL.VQT")), QByteArray("label"));
    }

    void copyFilesShellCreatesTarget()
    {
        const QString from = path(QStringLiteral("one"));
        QVERIFY(QDir().mkpath(from));
        writeBytes(from + QStringLiteral("/a.vqt"), "a");
        const QString to = path(QStringLiteral("fresh/deep/Labels"));
        // Missing parent folders of the target are created. A target below a file cannot be made,
        // and the copy then fails.
        QVERIFY(CopyFilesShell(from + QStringLiteral("/*.vqt"), to));
        QCOMPARE(readBytes(to + QStringLiteral("/a.vqt")), QByteArray("a"));
        QVERIFY(!CopyFilesShell(from + QStringLiteral("/*.vqt"),
                                path(QStringLiteral("plain.txt/Labels"))));
    }
};

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
