// The outputs the windows write (PDF, JPEG pages, template, settings) keep what stands at their
// name when they cannot write a whole new file there: an old file, a device, a FIFO, a link.
#include "config/ZkIniFile.h"
#include "model/TemplateProject.h"
#include "print/PdfPageSink.h"
#include "print/PrintJob.h"
#include "support/OutputTargets.h"
#include "support/RecordingMessageSink.h"

#include "render/FakeCards.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

using namespace vq;
using namespace vq::test;

namespace {

// Writes one output to `file`; false with `message` set to what the user is told.
using Output = std::function<bool(const QString& file, QString& message)>;

// Builds a QSL card document at 96 dpi with one label whose [CALL] macro is read from cards.
PrintDocument oneCard(const CardSource& cards)
{
    PageDocument page;
    ResetPage(page, PageType::QslCard, PageDefaults{});
    TFigureObj text;
    text.FType = TFigureType::ftLabel;
    text.XBegin = text.YBegin = 30;
    text.Text = "QSL [CALL]";
    text.FontName = "DejaVu Sans";
    text.FontSize = 12;
    page.figures = {text};
    MacroContext macros;
    macros.cards = &cards;
    return MakePrintDocument(page, false, macros, 96);
}

// Joins every recorded message with newlines, so one search covers them all.
QString recorded(const RecordingMessageSink& messages)
{
    return messages.texts().join('\n');
}

} // namespace

// Registers the Output function type with the meta-type system, which addColumn and QFETCH need
// for it.
Q_DECLARE_METATYPE(Output)

class TestOutputTargets : public QObject
{
    Q_OBJECT

private slots:
    void outputKeepsWhatIsThere_data();
    void outputKeepsWhatIsThere();

private:
    // Holds a subfolder for each data row for as long as the test object lives; the
    // read-only-folder rows use kReadOnlyFolder instead.
    QTemporaryDir mDir;
};

void TestOutputTargets::outputKeepsWhatIsThere_data()
{
    // Prints two cards to a PDF; the sink's error string becomes the message.
    const Output pdf = [](const QString& file, QString& message) {
        FakeCards cards;
        cards.add(1, {{"CALL", "DL1ABC"}}).add(1, {{"CALL", "DL2ABC"}});
        PdfPageSink sink(file, 140, 90);
        const bool printed = PrintPages(oneCard(cards), {0, 1}, sink);
        message = sink.errorString();
        return printed;
    };
    // The page of DL1ABC goes to "DL1ABC.jpg" in the file's folder.
    const Output jpeg = [](const QString& file, QString& message) {
        FakeCards cards;
        // Taking the card's call from the file's base name makes SaveJpegPages aim page 0, the
        // only page saved, at the target name itself.
        cards.add(1, {{"CALL", QFileInfo(file).baseName().toLatin1()}});
        return SaveJpegPages(oneCard(cards), {0, 0}, QFileInfo(file).path(), &message);
    };
    const Output templateFile = [](const QString& file, QString& message) {
        RecordingMessageSink messages;
        TemplateProject project;
        ResetPage(project.page, PageType::QslCard, PageDefaults{});
        TFigureObj box; // a picture makes the file larger than the size limit
        box.FType = TFigureType::ftSquare;
        box.XEnd = box.YEnd = 100;
        box.BkgPicture = QImage(100, 100, QImage::Format_RGB32);
        box.BkgPicture.fill(Qt::darkCyan);
        project.page.figures = {box};
        // The message is whatever the recording sink collected during the save.
        const bool saved = SaveProject(project, file, 96);
        message = recorded(messages);
        return saved;
    };
    const Output settings = [](const QString& file, QString& message) {
        RecordingMessageSink messages;
        // Bound to the name while nothing stands there (a first start), then saved as at exit.
        const QString aside = file + QStringLiteral(".aside");
        // The target is moved aside so that TZkIniFile is constructed while the name is free, then
        // moved back before the save meets it.
        QFile::rename(file, aside);
        TZkIniFile ini(file);
        QFile::rename(aside, file);
        for (int i = 0; i < 1000; ++i) // more than the size limit
            ini.WriteString(QStringLiteral("Recent"), QStringLiteral("File%1").arg(i),
                            QStringLiteral("/home/op/cards/template%1.vqt").arg(i));
        // SaveAnyWay writes the 1000 Recent entries to the target.
        const bool saved = ini.SaveAnyWay();
        message = recorded(messages);
        return saved;
    };
    QTest::addColumn<Output>("output");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<Target>("target");
    const QList<std::tuple<const char*, Output, QString>> outputs{
        {"PDF", pdf, "cards.pdf"},
        {"JPEG page", jpeg, "DL1ABC.jpg"},
        {"template", templateFile, "card.vqt"},
        {"settings", settings, "Velloquart.ini"},
    };
    // Crosses each output with every entry in kTargets, giving one row per pair, named like "PDF
    // onto ...".
    for (const auto& [name, output, fileName] : outputs) {
        for (const auto& [targetName, target] : kTargets)
            QTest::addRow("%s onto %s", name, targetName) << output << fileName << target;
    }
}

void TestOutputTargets::outputKeepsWhatIsThere()
{
    QFETCH(Output, output);
    QFETCH(QString, fileName);
    QFETCH(Target, target);
    // Every row except the read-only one writes into its own subfolder named after the data tag,
    // so no row sees what another left behind.
    const QString folder = target == Target::ReadOnlyFolder
                               ? kReadOnlyFolder
                               : mDir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    const QString file = folder + '/' + fileName;
    QVERIFY(target == Target::ReadOnlyFolder || QDir().mkpath(folder));
    // The FIFO path lies beside the folder, not in it, so the listing check below still expects
    // only fileName; only the device target may fail to be made, since that needs root.
    if (!makeTarget(target, file, folder + QStringLiteral("-fifo"))) {
        QVERIFY(target == Target::Device);
        QSKIP("no device can be made here (not root)");
    }
    // The file type is recorded before the output runs, so the check below can show that the
    // output left it unchanged.
    const mode_t before = fileType(file);
    QString message;
    bool written = false;
    {
        // The limit object exists only inside this block: it is made only for the old-file row and
        // destroyed at the closing brace, before any check runs.
        std::optional<FileSizeLimit> limit;
        if (target == Target::OldFileUnderSizeLimit)
            limit.emplace(8 * 1024);
        written = output(file, message);
    }
    QVERIFY(!written);
    // For the read-only folder the message must name the folder, and for every other target it
    // must name the file; a read-only folder has nothing more to check.
    QVERIFY2(message.contains(target == Target::ReadOnlyFolder ? folder : file),
             qPrintable(message));
    if (target == Target::ReadOnlyFolder)
        return;
    QCOMPARE(fileType(file), before);
    // QDir::System also lists FIFOs, devices and broken links, so a single entry shows that no
    // temporary or partial file was left beside the target.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList{fileName});
    if (target == Target::OldFileUnderSizeLimit) {
        QVERIFY2(message.contains("File too large"), qPrintable(message));
        QFile old(file);
        QVERIFY(old.open(QIODevice::ReadOnly));
        // The old file still holds the content it had before the output ran.
        QCOMPARE(old.readAll(), QByteArray("earlier run"));
    } else {
        // Every other target is not a regular file, and the message says so.
        QVERIFY2(message.contains("not a file"), qPrintable(message));
    }
}

QTEST_MAIN(TestOutputTargets)
#include "tst_outputtargets.moc"
