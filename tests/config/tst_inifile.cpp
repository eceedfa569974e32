// The ini store: reading rules, encodings, sorting, saving, typed values and failures.
#include "config/ZkIniFile.h"
#include "support/LimitedChild.h"
#include "support/NotAFile.h"
#include "support/RecordingMessageSink.h"
#include "utils/CodePage.h"
#include "utils/Messages.h"
#include "utils/QuotedInput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <latch>
#include <memory>
#include <thread>

using namespace vq;

namespace {

// Passed as the ReadString default, so a result equal to it means the key was absent rather than
// stored empty; the readInteger and readBool data also use it to mean that nothing is written at
// all.
const QString kMissing = QStringLiteral("<missing>");
// The rule line that opens and closes the saved header: a semicolon, 59 dashes and CRLF, 62 bytes
// in all.
const QByteArray kRule = ";" + QByteArray(59, '-') + "\r\n";

// QVERIFY and QCOMPARE return from this helper only, so a failed write is recorded as a failure
// while the calling test goes on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Returns the whole file, or an empty array when it cannot be opened, so a comparison with
// expected bytes also fails for a missing file.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The saved file without its three header lines, after checking them.
QByteArray bodyAfterHeader(const QByteArray& file)
{
    // Splitting at '\n' leaves each CR at the end of its piece, so adding '\n' back rebuilds a
    // full rule line; the middle line must begin with "; Created at " and end with CR, and the
    // rest of it is not compared.
    const QList<QByteArray> lines = file.split('\n');
    if (lines.size() < 4 || lines[0] + '\n' != kRule || lines[2] + '\n' != kRule ||
        !lines[1].startsWith("; Created at ") || !lines[1].endsWith('\r'))
        return "<bad header>";
    // The body starts after the three header pieces plus their three '\n' separators; with 61-byte
    // rule pieces and a 30-byte middle piece it begins at 61 + 30 + 61 + 3 = 155.
    return file.mid(lines[0].size() + lines[1].size() + lines[2].size() + 3);
}

// Lowers a resource limit while it lives.
class ResourceLimit
{
public:
    // Only the soft limit is lowered and the hard limit is kept, so the destructor can raise the
    // soft limit back to the saved value.
    ResourceLimit(int resource, rlim_t soft)
        : mResource(resource)
    {
        getrlimit(mResource, &mSaved);
        rlimit lowered = mSaved;
        lowered.rlim_cur = soft;
        setrlimit(mResource, &lowered);
    }
    // Restores the saved limits when the scope ends, so later tests run under the limits the
    // process had before.
    ~ResourceLimit() { setrlimit(mResource, &mSaved); }

private:
    int mResource;
    rlimit mSaved{};
};

} // namespace

// All tests share one temporary folder for the whole run; each test uses its own file names in it,
// so no test reads a file another test wrote.
class TestIniFile : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;
    QString path(const QString& name) const { return mDir.filePath(name); }

private Q_SLOTS:
    // The code page set here decodes every unmarked file the later tests read and encodes every
    // file they save, so their expected bytes depend on it.
    void initTestCase()
    {
        QVERIFY(mDir.isValid());
        QVERIFY(setCodePage(QStringLiteral("windows-1251")));
    }

    // Each row writes one file and reads one key from it; kMissing as the expected value means the
    // key must be absent.
    void readingRules_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        // Blanks around "=" are kept on both sides, so "Port = 7" stores the key "Port " with the
        // value " 7".
        QTest::newRow("blanks around = stay in the key") << QByteArray("[S]\r\nPort = 7\r\n") << "S"
                                                         << "Port "
                                                         << " 7";
        QTest::newRow("key without its blank is missing")
            << QByteArray("[S]\r\nPort = 7\r\n") << "S"
            << "Port" << kMissing;
        // Keys before the first header belong to the section with the empty name.
        QTest::newRow("keys before any section: empty section")
            << QByteArray("Top=1\r\n[S]\r\nK=2\r\n") << ""
            << "Top"
            << "1";
        QTest::newRow("section names are case-sensitive")
            << QByteArray("[General]\r\nK=upper\r\n[general]\r\nK=lower\r\n") << "general"
            << "K"
            << "lower";
        QTest::newRow("no section matches in another case")
            << QByteArray("[General]\r\nK=upper\r\n[general]\r\nK=lower\r\n") << "GENERAL"
            << "K" << kMissing;
        // Both a repeated key in one section and a repeated section header lose to the first
        // occurrence in the file.
        QTest::newRow("duplicate key: the first in the file wins")
            << QByteArray("[S]\r\nK=first\r\nK=second\r\n[S]\r\nK=third\r\n") << "S"
            << "K"
            << "first";
        // Only a leading ";" makes a comment; a leading "#" stays part of the key.
        QTest::newRow("semicolon comment") << QByteArray("[S]\r\n;K=1\r\n") << "S"
                                           << ";K" << kMissing;
        QTest::newRow("hash is no comment") << QByteArray("[S]\r\n#K=1\r\n") << "S"
                                            << "#K"
                                            << "1";
        QTest::newRow("line without = skipped") << QByteArray("[S]\r\nK\r\nL=2\r\n") << "S"
                                                << "K" << kMissing;
        QTest::newRow("value keeps everything after the first =")
            << QByteArray("[S]\r\na=b=c\r\n") << "S"
            << "a"
            << "b=c";
        QTest::newRow("empty value is not missing") << QByteArray("[S]\r\nK=\r\n") << "S"
                                                    << "K"
                                                    << "";
        // LF, CR and CRLF each end a line, and a final line without any break is still read.
        QTest::newRow("LF line ends") << QByteArray("[S]\nA=1\nK=2\n") << "S"
                                      << "K"
                                      << "2";
        QTest::newRow("CR line ends") << QByteArray("[S]\rA=1\rK=2\r") << "S"
                                      << "K"
                                      << "2";
        QTest::newRow("last line without break") << QByteArray("[S]\r\nK=2") << "S"
                                                 << "K"
                                                 << "2";
        // Section names keep their inner blanks and may hold "=", because a line in brackets is
        // taken as a header before "=" is looked for.
        QTest::newRow("section name untrimmed") << QByteArray("[ S ]\r\nK=1\r\n") << " S "
                                                << "K"
                                                << "1";
        QTest::newRow("bracketed line with = is a section")
            << QByteArray("[a=b]\r\nK=1\r\n") << "a=b"
            << "K"
            << "1";
        // "[]" switches back to the empty section even after a named one.
        QTest::newRow("empty brackets return to the empty section")
            << QByteArray("[S]\r\nA=1\r\n[]\r\nK=2\r\n") << ""
            << "K"
            << "2";
        // A line that opens with "[" but is not closed by "]" is read as a key=value line of the
        // current section, here the empty one.
        QTest::newRow("half a bracket is a record line") << QByteArray("[S=1\r\n") << ""
                                                         << "[S"
                                                         << "1";
    }
    // Loading alone must leave Changed false, so a store that is opened and closed without writes
    // does not rewrite its file.
    void readingRules()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        writeBytes(path("rules.ini"), content);
        const TZkIniFile ini(path("rules.ini"));
        QCOMPARE(ini.ReadString(section, key, kMissing), expected);
        QVERIFY(!ini.Changed());
    }

    // Three rows carry a byte-order mark and must decode to the same word whatever the code page
    // is; the two rows without a mark are decoded with the code page from initTestCase.
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        const QString word = QString::fromUtf8("Привет");
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF[S]\r\nK=") + word.toUtf8() << word;
        QByteArray le("\xFF\xFE", 2);
        const QString text = QStringLiteral("[S]\r\nK=") + word;
        le.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        QTest::newRow("UTF-16 LE mark") << le << word;
        QByteArray be("\xFE\xFF", 2);
        // The big-endian copy is built by hand, high byte first and then low byte, for each UTF-16
        // unit.
        for (const QChar c : text)
            be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        QTest::newRow("UTF-16 BE mark") << be << word;
        // These unmarked bytes must decode to the same word, which shows the code page is used
        // when no mark is found.
        QTest::newRow("no mark: code page")
            << QByteArray("[S]\r\nK=\xCF\xF0\xE8\xE2\xE5\xF2") << word;
        // Unmarked UTF-8 is not recognised: its two bytes are decoded as two code-page characters.
        QTest::newRow("UTF-8 without mark is not guessed")
            << QByteArray("[S]\r\nK=\xD0\x9F") << QString::fromUtf8("Рџ");
    }
    void encodings()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        writeBytes(path("encoded.ini"), content);
        const TZkIniFile ini(path("encoded.ini"));
        QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), kMissing), expected);
    }

    // The inner scope ends before the read, so the destructor saves the changed store; no explicit
    // save is called.
    void saveWritesSortedSectionsInCodePage()
    {
        const QString file = path("sorted.ini");
        {
            TZkIniFile ini(file);
            ini.WriteString(QStringLiteral("b"), QStringLiteral("K"), QStringLiteral("1"));
            ini.WriteString(QStringLiteral("B"), QStringLiteral("key2"), QStringLiteral("2"));
            ini.WriteString(QStringLiteral("B"), QStringLiteral("key"), QStringLiteral(" 3 "));
            // Keys of the empty section come first with no header line, each named section follows
            // after a blank line, and values keep their blanks, as " 3 " shows in the expected
            // bytes.
            ini.WriteString(QString(), QStringLiteral("Top"), QString::fromUtf8("Да"));
            // Non-ASCII values are saved as code-page bytes, and a character the code page cannot
            // hold is saved as "?".
            ini.WriteString(QStringLiteral("A B"), QStringLiteral("z"), QString::fromUtf8("€😀"));
            ini.WriteString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("4"));
        }
        // Ordinal order: blank < "/" < upper case < lower case; a prefix sorts first.
        QCOMPARE(bodyAfterHeader(readBytes(file)), QByteArray("Top=\xC4\xE0\r\n"
                                                              "\r\n[A B]\r\nz=\x88?\r\n"
                                                              "\r\n[A]\r\nx=4\r\n"
                                                              "\r\n[B]\r\nkey= 3 \r\nkey2=2\r\n"
                                                              "\r\n[b]\r\nK=1\r\n"));
    }

    // Loading then saving rewrites the file from the store alone: the comment lines are gone, the
    // repeated "k" keeps its first value "v", and sections and keys come out sorted.
    void saveDropsCommentsAndFileOrder()
    {
        const QString file = path("commented.ini");
        writeBytes(file, "; my notes\r\n[Z]\r\nb=2\r\na=1\r\n\r\n[A]\r\n;off=1\r\nk=v\r\nk=w\r\n");
        // SaveAnyWay writes even though nothing changed; Changed is false right after loading, so
        // the destructor alone would not save.
        TZkIniFile(file).SaveAnyWay();
        QCOMPARE(bodyAfterHeader(readBytes(file)),
                 QByteArray("\r\n[A]\r\nk=v\r\n\r\n[Z]\r\na=1\r\nb=2\r\n"));
    }

    // A store with no records still writes the three header lines, and the body after them is
    // empty.
    void emptyStoreSavesHeaderOnly()
    {
        const QString file = path("empty.ini");
        TZkIniFile ini(file);
        QVERIFY(ini.SaveAnyWay());
        QCOMPARE(bodyAfterHeader(readBytes(file)), QByteArray());
    }

    // Each row writes one record and reads it back through a fresh store; the place it is read
    // from differs from the place it was written to when the key or value holds "=" or a line
    // break.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("readSection");
        QTest::addColumn<QString>("readKey");
        QTest::addColumn<QString>("expected");

        QTest::newRow("plain") << "General"
                               << "QSOCountOnPaper"
                               << "30"
                               << "General"
                               << "QSOCountOnPaper"
                               << "30";
        QTest::newRow("code page text") << "QSOTemplet"
                                        << "Note" << QString::fromUtf8("Спасибо") << "QSOTemplet"
                                        << "Note" << QString::fromUtf8("Спасибо");
        QTest::newRow("character outside the code page") << "S"
                                                         << "K" << QString::fromUtf8("ü") << "S"
                                                         << "K"
                                                         << "?";
        QTest::newRow("blanks and quotes kept") << "S"
                                                << "K"
                                                << " \"a b\" "
                                                << "S"
                                                << "K"
                                                << " \"a b\" ";
        QTest::newRow("empty value") << "S"
                                     << "K"
                                     << ""
                                     << "S"
                                     << "K"
                                     << "";
        QTest::newRow("slash in key") << "S"
                                      << "a/b"
                                      << "1"
                                      << "S"
                                      << "a/b"
                                      << "1";
        QTest::newRow("empty section after a section sorting before it") << ""
                                                                         << "Top"
                                                                         << "1"
                                                                         << ""
                                                                         << "Top"
                                                                         << "1";
        // The key "a=b" is saved on the line "a=b=c", which reading splits at its first "=".
        QTest::newRow("key with = splits at its first =") << "S"
                                                          << "a=b"
                                                          << "c"
                                                          << "S"
                                                          << "a"
                                                          << "b=c";
        // A line break inside a value is written as it is, so the value read back ends at the
        // break, and "two", lacking "=", is skipped as a line of its own.
        QTest::newRow("line break in value cuts it") << "S"
                                                     << "K"
                                                     << "one\r\ntwo"
                                                     << "S"
                                                     << "K"
                                                     << "one";
        // Here the text after the break holds "=", so it comes back as a separate key X in the
        // same section.
        QTest::newRow("rest of a broken line with = becomes a key") << "S"
                                                                    << "K"
                                                                    << "one\r\nX=two"
                                                                    << "S"
                                                                    << "X"
                                                                    << "two";
    }
    void roundTrip()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, readSection);
        QFETCH(QString, readKey);
        QFETCH(QString, expected);
        const QString file = path("roundtrip.ini");
        // All rows share one file name, so the previous row's file is removed to keep its records
        // out of this row's reads.
        QFile::remove(file);
        {
            TZkIniFile ini(file);
            // A record in a second section is written in every row and must read back unchanged,
            // so each row also checks that its value leaves the lines around it intact.
            ini.WriteString(QStringLiteral("-"), QStringLiteral("sorts before the empty section"),
                            QStringLiteral("x"));
            ini.WriteString(section, key, value);
        }
        // Reopening reads what the destructor of the inner store saved.
        const TZkIniFile reloaded(file);
        QCOMPARE(reloaded.ReadString(readSection, readKey, kMissing), expected);
        QCOMPARE(reloaded.ReadString(QStringLiteral("-"),
                                     QStringLiteral("sorts before the empty section")),
                 QStringLiteral("x"));
    }

    // Integers are saved in decimal and booleans as "True" and "False"; the extreme ints and both
    // booleans must read back through the typed getters.
    void typedValuesRoundTrip()
    {
        const QString file = path("typed.ini");
        {
            TZkIniFile ini(file);
            ini.WriteInteger(QStringLiteral("S"), QStringLiteral("min"), INT_MIN);
            ini.WriteInteger(QStringLiteral("S"), QStringLiteral("max"), INT_MAX);
            ini.WriteBool(QStringLiteral("S"), QStringLiteral("yes"), true);
            ini.WriteBool(QStringLiteral("S"), QStringLiteral("no"), false);
        }
        const TZkIniFile ini(file);
        QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("min")),
                 QStringLiteral("-2147483648"));
        QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("yes")),
                 QStringLiteral("True"));
        QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("no")),
                 QStringLiteral("False"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("min"), 0), INT_MIN);
        QCOMPARE(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("max"), 0), INT_MAX);
        QCOMPARE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("yes"), false), true);
        QCOMPARE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("no"), true), false);
    }

    // "reported" says whether the reporting read shows one error message; text that cannot be
    // parsed gives the default -1 either way.
    void readInteger_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("reported");

        QTest::newRow("decimal") << "42" << 42 << false;
        QTest::newRow("negative") << "-7" << -7 << false;
        QTest::newRow("plus sign") << "+7" << 7 << false;
        QTest::newRow("leading blanks") << "  12" << 12 << false;
        QTest::newRow("dollar hexadecimal") << "$1F" << 31 << false;
        QTest::newRow("0x hexadecimal") << "0x1f" << 31 << false;
        // Hexadecimal is taken as a 32-bit pattern, so eight F digits give -1, while the decimal
        // 2147483648 is out of range and rejected.
        QTest::newRow("hexadecimal 32-bit pattern") << "$FFFFFFFF" << -1 << false;
        QTest::newRow("lowest integer") << "-2147483648" << INT_MIN << false;
        // An empty value acts like an absent key: the default comes back and no message is shown.
        QTest::newRow("empty counts as missing") << "" << -1 << false;
        QTest::newRow("missing") << "<missing>" << -1 << false;
        QTest::newRow("trailing letters") << "12abc" << -1 << true;
        // No trailing characters are allowed, not even a blank, although leading blanks are
        // skipped.
        QTest::newRow("trailing blank") << "12 " << -1 << true;
        QTest::newRow("blank only") << " " << -1 << true;
        QTest::newRow("sign only") << "-" << -1 << true;
        QTest::newRow("dollar only") << "$" << -1 << true;
        QTest::newRow("decimal point") << "1.5" << -1 << true;
        QTest::newRow("above 32 bits") << "2147483648" << -1 << true;
        QTest::newRow("hexadecimal above 32 bits") << "$100000000" << -1 << true;
        // 400 digits overflow any integer; this row also checks that the message quotes only the
        // start of so long a value.
        QTest::newRow("many digits") << QString(400, QLatin1Char('9')) << -1 << true;
    }
    // The first read passes false as its fourth argument and must stay silent even on bad text;
    // the second read uses the default and must report only when "reported" is set.
    void readInteger()
    {
        QFETCH(QString, stored);
        QFETCH(int, expected);
        QFETCH(bool, reported);
        test::RecordingMessageSink sink;
        // A store built without a file name is never saved, so these rows need no file.
        TZkIniFile ini;
        if (stored != kMissing)
            ini.WriteString(QStringLiteral("General"), QStringLiteral("Count"), stored);
        QCOMPARE(ini.ReadInteger(QStringLiteral("General"), QStringLiteral("Count"), -1, false),
                 expected);
        QVERIFY(sink.messages.isEmpty());
        QCOMPARE(ini.ReadInteger(QStringLiteral("General"), QStringLiteral("Count"), -1), expected);
        if (!reported) {
            QVERIFY(sink.messages.isEmpty());
            return;
        }
        // Exactly one message: section and key, then the quoted value, under the caption "Error!"
        // with the OK button flag.
        QCOMPARE(sink.messages.size(), 1);
        // A long value is quoted by its start.
        QCOMPARE(sink.messages[0].message,
                 QStringLiteral("General,Count = ") + quotedInput(stored));
        QCOMPARE(sink.messages[0].caption, QStringLiteral("Error!"));
        QCOMPARE(sink.messages[0].flags, kMbOk);
    }

    // Each value is read with both defaults: a recognised value gives the same result under both,
    // while an unrecognised or missing one returns the default, as "yes" shows with false and then
    // true.
    void readBool_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("byDefaultFalse");
        QTest::addColumn<bool>("byDefaultTrue");

        QTest::newRow("1") << "1" << true << true;
        QTest::newRow("0") << "0" << false << false;
        // Any number is accepted and any non-zero one is true, 2 and -1 included; "0.0" is zero
        // and so false.
        QTest::newRow("2 is a non-zero number") << "2" << true << true;
        QTest::newRow("-1 is a non-zero number") << "-1" << true << true;
        QTest::newRow("0.0 is zero") << "0.0" << false << false;
        // The words true and false match in any case.
        QTest::newRow("True") << "True" << true << true;
        QTest::newRow("lower-case true") << "true" << true << true;
        QTest::newRow("FALSE") << "FALSE" << false << false;
        QTest::newRow("mixed-case false") << "fAlSe" << false << false;
        QTest::newRow("yes is no boolean") << "yes" << false << true;
        QTest::newRow("empty counts as missing") << "" << false << true;
        QTest::newRow("missing") << "<missing>" << false << true;
        QTest::newRow("not a number") << "nan" << false << true;
    }
    // Unlike ReadInteger, ReadBool shows no message for a value it cannot read.
    void readBool()
    {
        QFETCH(QString, stored);
        QFETCH(bool, byDefaultFalse);
        QFETCH(bool, byDefaultTrue);
        test::RecordingMessageSink sink;
        TZkIniFile ini;
        if (stored != kMissing)
            ini.WriteString(QStringLiteral("S"), QStringLiteral("Flag"), stored);
        QCOMPARE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("Flag"), false), byDefaultFalse);
        QCOMPARE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("Flag"), true), byDefaultTrue);
        QVERIFY(sink.messages.isEmpty());
    }

    // Three stores opened in turn on the same file show that the save at destruction depends both
    // on Changed and on SaveWhenExit.
    void changedFlagDecidesTheSaveAtExit()
    {
        const QString file = path("changed.ini");
        const QByteArray original("[S]\r\nK=1\r\n");
        writeBytes(file, original);
        {
            TZkIniFile ini(file);
            // Writing the value already stored does not mark the store changed, so the file keeps
            // its exact bytes and gets no header.
            ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1"));
            QVERIFY(!ini.Changed());
        }
        QCOMPARE(readBytes(file), original);
        {
            TZkIniFile ini(file);
            // Clearing SaveWhenExit drops a real change at destruction.
            ini.SaveWhenExit = false;
            ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2"));
            QVERIFY(ini.Changed());
        }
        QCOMPARE(readBytes(file), original);
        {
            TZkIniFile ini(file);
            // With SaveWhenExit left as it is, the changed store rewrites the file, header
            // included, when it is destroyed.
            ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2"));
        }
        QCOMPARE(bodyAfterHeader(readBytes(file)), QByteArray("\r\n[S]\r\nK=2\r\n"));
    }

    // A store without a file name starts with SaveWhenExit false, so its destruction neither
    // writes nor shows an error about the missing name.
    void unboundStoreNeverSaves()
    {
        test::RecordingMessageSink sink;
        {
            TZkIniFile ini;
            ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1"));
            QVERIFY(!ini.SaveWhenExit);
        }
        QVERIFY(sink.messages.isEmpty());
    }

    // LoadNewIniFile with true first saves the unsaved record to the current file, then loads the
    // other one; afterwards the store names the new file and is not marked changed.
    void loadNewIniFileSavesTheCurrentOneFirst()
    {
        const QString first = path("first.ini");
        const QString second = path("second.ini");
        writeBytes(second, "[S]\r\nK=second\r\n");
        TZkIniFile ini(first);
        ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("first"));
        QVERIFY(ini.LoadNewIniFile(second, true));
        QVERIFY(!ini.Changed());
        QCOMPARE(ini.FileName(), second);
        QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("K")),
                 QStringLiteral("second"));
        // A fresh store on the first file proves that the record reached it.
        QCOMPARE(TZkIniFile(first).ReadString(QStringLiteral("S"), QStringLiteral("K")),
                 QStringLiteral("first"));
    }

    // Neither the file nor its two parent folders exist yet; the read gives the default, and the
    // save on destruction creates the folders as well as the file.
    void missingFileAndFoldersAreCreatedOnSave()
    {
        const QString file = path("new/INI/Velloquart.ini");
        {
            TZkIniFile ini(file);
            QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), kMissing), kMissing);
            ini.WriteInteger(QStringLiteral("S"), QStringLiteral("K"), 5);
        }
        QCOMPARE(TZkIniFile(file).ReadInteger(QStringLiteral("S"), QStringLiteral("K"), 0), 5);
    }

    // Limit 0 makes the first write fail; 1024 bytes lets part of the 4096-character value reach
    // the disk before a write fails.
    void failedSaveKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("sizeLimit");
        QTest::newRow("nothing can be written") << 0;
        QTest::newRow("only a part can be written") << 1024;
    }
    void failedSaveKeepsTheOldFile()
    {
        QFETCH(int, sizeLimit);
        const QString file = path("kept.ini");
        const QByteArray original("[S]\r\nK=old\r\n");
        writeBytes(file, original);
        test::RecordingMessageSink sink;
        TZkIniFile ini(file);
        ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QString(4096, QLatin1Char('x')));
        bool saved = true;
        {
            // Writes beyond the limit fail (and must not kill the process) while it holds.
            const auto previous = std::signal(SIGXFSZ, SIG_IGN);
            // RLIMIT_FSIZE caps the size of the files this process writes, so the save fails once
            // the file would grow past the limit.
            ResourceLimit limit(RLIMIT_FSIZE, rlim_t(sizeLimit));
            saved = ini.SaveAnyWay();
            std::signal(SIGXFSZ, previous);
        }
        // A failed save returns false and still clears Changed; the old bytes remain and no other
        // file matching "kept.ini*" is left in the folder.
        QVERIFY(!saved);
        QVERIFY(!ini.Changed());
        QCOMPARE(readBytes(file), original);
        QCOMPARE(QDir(mDir.path()).entryList({QStringLiteral("kept.ini*")}, QDir::Files),
                 QStringList{QStringLiteral("kept.ini")}); // no temporary file left behind
        // One message names the file after "Error write to file: " and CRLF, with the system-error
        // flag; the rest of its text is not compared.
        QCOMPARE(sink.messages.size(), 1);
        QVERIFY(sink.messages[0].message.startsWith(QStringLiteral("Error write to file: ") + file +
                                                    QStringLiteral("\r\n")));
        QCOMPARE(sink.messages[0].caption, QStringLiteral("Error!"));
        QCOMPARE(sink.messages[0].flags, kMbSystemError);
    }

    // Both rows make the save fail before anything is written: no folder can be created under an
    // existing plain file, and a store without a name has nowhere to write.
    void saveFailures_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("message");
        QTest::newRow("folder under a file")
            << path("plain.txt/Velloquart.ini")
            << "Error write to file: " + path("plain.txt/Velloquart.ini") + "\r\n";
        QTest::newRow("no file name") << QString() << "WriteToFile: File name is empty!";
    }
    void saveFailures()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, message);
        writeBytes(path("plain.txt"), "plain");
        test::RecordingMessageSink sink;
        // SaveAnyWay is called directly, so even the unnamed store tries to save and reports the
        // empty name.
        TZkIniFile ini(fileName);
        ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1"));
        QVERIFY(!ini.SaveAnyWay());
        QVERIFY(!ini.Changed());
        QCOMPARE(sink.messages.size(), 1);
        QVERIFY2(sink.messages[0].message.startsWith(message),
                 qPrintable(sink.messages[0].message));
        QCOMPARE(sink.messages[0].flags, kMbSystemError);
        // The plain file that blocks the folder must keep its content.
        QCOMPARE(readBytes(path("plain.txt")), QByteArray("plain"));
    }

    // A file that exists but could not be loaded must survive the store, since saving the store's
    // records would replace the file's content with them.
    void unreadableFileIsNeverOverwritten()
    {
        const QString file = path("unreadable.ini");
        const QByteArray original("[S]\r\nK=precious\r\n");
        writeBytes(file, original);
        test::RecordingMessageSink sink;
        {
            std::unique_ptr<TZkIniFile> ini;
            {
                // No descriptor left: opening the file fails although it exists.
                const int lowestFree = dup(0);
                close(lowestFree);
                ResourceLimit limit(RLIMIT_NOFILE, rlim_t(lowestFree));
                // The store is built on the heap inside the limit's scope, so it can be used after
                // the limit is restored.
                ini = std::make_unique<TZkIniFile>(file);
            }
            QCOMPARE(ini->ReadString(QStringLiteral("S"), QStringLiteral("K"), kMissing), kMissing);
            // The failed read turns off the save at exit, so the destructor cannot overwrite the
            // file.
            QVERIFY(!ini->SaveWhenExit);
            // The caller gets the reason shown, to stop a run that needs these settings.
            QCOMPARE(ini->errorString(), sink.messages.value(0).message);
            // LoadNewIniFile with true would save this record first; with false it is discarded,
            // and the reload now succeeds and clears errorString.
            ini->WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("default"));
            QVERIFY(ini->LoadNewIniFile(file, false));
            QCOMPARE(ini->errorString(), QString());
            QCOMPARE(ini->ReadString(QStringLiteral("S"), QStringLiteral("K")),
                     QStringLiteral("precious"));
        }
        QCOMPARE(readBytes(file), original);
        // Only the failed load reported, and its reason starts with "Too many ".
        QCOMPARE(sink.messages.size(), 1);
        QVERIFY2(sink.messages[0].message.startsWith(QStringLiteral("Error read from file: ") +
                                                     file + QStringLiteral("\r\nToo many ")),
                 qPrintable(sink.messages[0].message));
    }

    // Settings named by a folder, FIFO or device are refused with the reason, as a file that
    // cannot be read is, and never by waiting in the open of a FIFO.
    void settingsThatAreNoFileAreRefused_data() { test::addNotAFileRows(); }
    // The store is opened on the kind of node makeNotAFile made for the row, and must hold the
    // expected reason, show that one message and have its save turned off; runLimited with a
    // 20-second wall limit turns a blocking open into a failed row instead of a hung run.
    void settingsThatAreNoFileAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString name = test::makeNotAFile(kind, mDir.path());
        test::RecordingMessageSink sink;
        QVERIFY(test::runLimited(
            [&] {
                const TZkIniFile ini(name);
                const QString message = "Error read from file: " + name + "\r\n" + reason;
                return ini.errorString() == message && sink.texts() == QStringList{message} &&
                       !ini.SaveWhenExit;
            },
            {.wallSeconds = 20}));
    }

    // Run overrides are returned by reads in place of stored values, also for keys the file lacks,
    // yet they never set Changed and never reach the saved file.
    void runOverridesAreReadButNeverSaved()
    {
        const QString file = path("override.ini");
        writeBytes(file, "[General]\r\nQSOCountOnQSL=1\r\n");
        {
            TZkIniFile ini(file);
            ini.SetRunOverride(QStringLiteral("General"), QStringLiteral("QSOCountOnQSL"),
                               QStringLiteral("3"));
            ini.SetRunOverride(QStringLiteral("ADIF"), QStringLiteral("SortOption"),
                               QStringLiteral("2"));
            QVERIFY(!ini.Changed());
            QCOMPARE(ini.ReadInteger(QStringLiteral("General"), QStringLiteral("QSOCountOnQSL"), 1),
                     3);
            QCOMPARE(ini.ReadInteger(QStringLiteral("ADIF"), QStringLiteral("SortOption"), 0), 2);
            // This real write makes the store save on destruction, so the reload shows the
            // overrides were left out of that save.
            ini.WriteString(QStringLiteral("General"), QStringLiteral("Other"),
                            QStringLiteral("x"));
        }
        const TZkIniFile saved(file);
        QCOMPARE(saved.ReadString(QStringLiteral("General"), QStringLiteral("QSOCountOnQSL")),
                 QStringLiteral("1"));
        QCOMPARE(saved.ReadString(QStringLiteral("ADIF"), QStringLiteral("SortOption"), kMissing),
                 kMissing);
    }

    // The test itself takes no lock around the shared store, so the final check passes only if the
    // store keeps every insert made while other threads read and write.
    void concurrentReadsAndWritesKeepEveryRecord()
    {
        TZkIniFile ini;
        constexpr int kThreads = 4;
        constexpr int kKeys = 3000;
        // The latch holds all threads until each has arrived, so their work overlaps instead of
        // running one after another.
        std::latch start(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // The threads insert into one section, their keys interleaved, while reading.
            threads.emplace_back([&ini, &start, t] {
                start.arrive_and_wait();
                // Thread t writes keys t, t+4, t+8 and so on; thread 1, for example, writes 1, 5,
                // ..., 11997, 3000 keys in all.
                for (int k = t; k < kKeys * kThreads; k += kThreads) {
                    ini.WriteInteger(QStringLiteral("S"), QString::number(k), k);
                    // Key k-1 belongs to another thread and may not exist yet, so this read only
                    // adds reading during the inserts; its result is not checked.
                    ini.ReadInteger(QStringLiteral("S"), QString::number(k - 1), 0);
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        // Every key from 0 to 11999 must be present with its own number as value.
        for (int k = 0; k < kKeys * kThreads; ++k)
            QCOMPARE(ini.ReadInteger(QStringLiteral("S"), QString::number(k), -1), k);
    }
};

// QTEST_GUILESS_MAIN runs the slots without a GUI application; the moc include supplies the
// meta-object code for a Q_OBJECT class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
