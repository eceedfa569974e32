// Printing from a log: the start-label dialog, the conversion with its progress window (which
// blocks a second conversion), and the preview with the document's pages.
#include "print/ui/LoadProgressWindow.h"
#include "print/ui/PreviewForm.h"
#include "print/ui/PrintFromFile.h"
#include "print/ui/PrintFromLabelForm.h"
#include "print/ui/QsoSelectionForm.h"
#include "qso/CountryResolver.h"
#include "qso/QsoTable.h"
#include "qso/ZkTable.h"
#include "support/FakeDialogService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestPaths.h"
#include "support/WhenModal.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace vq;

namespace {

// Each record's CALL length prefix is computed from the call, so DL1ABC gets 6 and DL10ABC gets 7.
// Date, time, frequency and mode are the same for every record.
QByteArray adifLog(int cards)
{
    QByteArray log = "Test log <ADIF_VER:5>3.1.0 <PROGRAMID:4>Test <EOH>\n";
    for (int i = 0; i < cards; ++i) {
        const QByteArray call = "DL" + QByteArray::number(i + 1) + "ABC";
        log += "<CALL:" + QByteArray::number(call.size()) + ">" + call +
               " <QSO_DATE:8>20111109 <TIME_ON:4>1015 <FREQ:6>14.020 <MODE:2>CW <EOR>\n";
    }
    return log;
}

// Makes genuine PNG bytes, used as a file that holds no ADIF records.
QByteArray pngFile()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A message sink that runs `onShow` while the box would be shown.
class CallbackSink : public test::RecordingMessageSink
{
public:
    // onShow runs before recording, so the callback sees the application while the box is still
    // pending. An empty onShow is skipped.
    int show(const QString& text, const QString& caption, int flags) override
    {
        if (onShow)
            onShow();
        return RecordingMessageSink::show(text, caption, flags);
    }
    std::function<void()> onShow;
};

// input holds addresses of this fixture's own members, so a Fixture must not be copied or moved.
struct Fixture
{
    Fixture()
    {
        const QString data = test::dataPath(QStringLiteral("qso/"));
        // The country file and oblast.dat both come from the test data folder.
        resolver.LoadCountryFile(data + "resolver_cty.dat", 0);
        CreateQsoTable(table);
        ResetPage(page, PageType::QslCard, PageDefaults{});
        input.page = &page;
        input.programFolder = data; // holds oblast.dat
        input.resolver = &resolver;
        input.table = &table;
        input.printer = &printer;
    }

    // Returns an empty string if the file cannot be opened or written. Writing the same name again
    // replaces the log inside the temporary directory.
    QString writeLog(int cards, const QString& name = QStringLiteral("log.adi"))
    {
        const QString fileName = dir.filePath(name);
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(adifLog(cards)) < 0)
            return {};
        return fileName;
    }

    QTemporaryDir dir;
    CountryResolver resolver;
    TZkTable table;
    PageDocument page;
    QPrinter printer;
    PrintFromFileInput input;
};

} // namespace

class TestPrintFromFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // whenModal registers a handler that runs once the preview is shown modally; Escape closes it.
    // Three cards must give three preview pages, three table records and no messages.
    void cardsOpenThePreview()
    {
        Fixture f;
        test::RecordingMessageSink messages;
        int pages = -1;
        QString label;
        test::whenModal<TPreviewForm>(this, [&](TPreviewForm& preview) {
            pages = preview.Pages;
            label = preview.CurPageLabel->text();
            QTest::keyClick(&preview, Qt::Key_Escape);
        });
        QCOMPARE(PrintFromFile(f.writeLog(3), f.input, nullptr), 0);
        QCOMPARE(pages, 3);
        QCOMPARE(label, QStringLiteral("Page 1 of 3"));
        QCOMPARE(f.table.RecordCount(), 3);
        QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.texts().join('\n')));
    }

    void labelSheetStartsAtTheChosenLabel()
    {
        Fixture f;
        ResetPage(f.page, PageType::Labels, PageDefaults{}); // 2 x 5 labels
        test::RecordingMessageSink messages;
        int maximum = 0;
        int pages = -1;
        // The start-label field allows up to 10, the 2 × 5 cells of the default sheet. The preview
        // handler is registered inside, so it exists only after the start label has been chosen.
        test::whenModal<TPrintFromLabelForm>(this, [&](TPrintFromLabelForm& form) {
            QCOMPARE(form.windowTitle(), QStringLiteral("Print from..."));
            maximum = form.labelField()->maximum();
            form.labelField()->setValue(5);
            QTest::keyClick(form.labelField(), Qt::Key_Return);
            test::whenModal<TPreviewForm>(this, [&](TPreviewForm& preview) {
                pages = preview.Pages;
                preview.CloseButton->trigger();
            });
        });
        // 7 cards from label 5 of 10: 4 + 7 = 11 cells, two sheets.
        QCOMPARE(PrintFromFile(f.writeLog(7), f.input, nullptr), 4);
        QCOMPARE(maximum, 10);
        QCOMPARE(pages, 2);
    }

    void startLabelDialogClosedWithoutOk()
    {
        Fixture f;
        ResetPage(f.page, PageType::Labels, PageDefaults{});
        test::whenModal<TPrintFromLabelForm>(this, [&](TPrintFromLabelForm& form) {
            form.labelField()->setValue(7);
            // Leaving with Escape discards the typed label 7; the result stays 0. The preview
            // handler only closes a preview if one opens.
            QTest::keyClick(&form, Qt::Key_Escape);
            test::whenModal<TPreviewForm>(this, [](TPreviewForm& preview) { preview.reject(); });
        });
        QCOMPARE(PrintFromFile(f.writeLog(1), f.input, nullptr), 0);
    }

    void conversionBlocksASecondOne()
    {
        Fixture f;
        // Without oblast.dat the conversion reports an error, and the callback runs while the
        // worker waits on that message box.
        f.input.programFolder = f.dir.path() + QStringLiteral("/"); // no oblast.dat here
        CallbackSink messages;
        bool progressShown = false;
        bool modal = false;
        int second = 0;
        messages.onShow = [&] {
            // The worker waits for this box; the progress window stands meanwhile.
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* progress = qobject_cast<LoadProgressWindow*>(widget)) {
                    progressShown = progress->isVisible();
                    modal = progress->windowModality() == Qt::ApplicationModal;
                }
            }
            // A second conversion started while the first is still running must return −1 and
            // leave the first unaffected.
            second = PrintFromFile(f.writeLog(1, QStringLiteral("other.adi")), f.input, nullptr);
        };
        test::whenModal<TPreviewForm>(this, [](TPreviewForm& preview) { preview.reject(); });
        QCOMPARE(PrintFromFile(f.writeLog(2), f.input, nullptr), 0);
        QCOMPARE(messages.texts(), QStringList({"File not found: Oblast.dat!"}));
        QVERIFY(progressShown);
        QVERIFY(modal);
        QCOMPARE(second, -1);
        // The first conversion still finishes with its 2 records after the box is answered.
        QCOMPARE(f.table.RecordCount(), 2);
    }

    void progressTexts()
    {
        LoadProgressWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Load ADIF file"));
        QCOMPARE(window.captionText(), QStringLiteral("Load QSO:"));
        window.setCount(1234);
        QCOMPARE(window.countText(), QStringLiteral("1234 QSO"));
        window.setSorting();
        // The trailing space is part of the expected caption.
        QCOMPARE(window.captionText(), QStringLiteral("Sorting... "));
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void unreadableLogIsReported()
    {
        Fixture f;
        test::RecordingMessageSink messages;
        bool previewShown = false;
        // The watch ends with this test: no preview must open, and a later test's preview must
        // not reach this test's variables.
        QObject watchScope;
        // The handler is tied to watchScope, so it is removed when the test ends.
        test::whenModal<TPreviewForm>(&watchScope, [&](TPreviewForm& preview) {
            previewShown = true;
            preview.reject();
        });
        // A missing file gives −1 and a single "Cannot open file" message, and no preview opens.
        QCOMPARE(PrintFromFile(f.dir.filePath(QStringLiteral("missing.adi")), f.input, nullptr),
                 -1);
        QVERIFY(!previewShown);
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY(messages.messages[0].message.startsWith(QStringLiteral("Cannot open file")));
    }

    // A file without ADIF records says so instead of opening an empty preview.
    void logWithoutQsosIsReported_data()
    {
        // The rows are empty content, an ADIF header with no records, and binary picture bytes.
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("header only") << QByteArray("Exported <ADIF_VER:5>3.1.4 <EOH>\n");
        QTest::newRow("picture") << pngFile();
    }
    void logWithoutQsosIsReported()
    {
        QFETCH(QByteArray, content);
        Fixture f;
        ResetPage(f.page, PageType::Labels, PageDefaults{});
        const QString name = f.dir.filePath(QStringLiteral("nothing.adi"));
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        test::RecordingMessageSink messages;
        bool previewShown = false;
        QObject watchScope;
        // If the start-label form appears, it is accepted with its default value, so the run goes
        // on to the point where the lack of records is reported.
        test::whenModal<TPrintFromLabelForm>(&watchScope, [](TPrintFromLabelForm& form) {
            QTest::keyClick(form.labelField(), Qt::Key_Return);
        });
        test::whenModal<TPreviewForm>(&watchScope, [&](TPreviewForm& preview) {
            previewShown = true;
            preview.reject();
        });
        QCOMPARE(PrintFromFile(name, f.input, nullptr), -1);
        QVERIFY(!previewShown);
        // The message names the full path of the file.
        QCOMPARE(messages.texts(), QStringList{"No QSOs found in " + name});
    }

    void menuCommandAsksForTheLog()
    {
        Fixture f;
        test::FakeDialogService dialogs; // Cancel: nothing else happens
        PrintFromFileMenuClick(f.input, nullptr);
        // The fake dialog answers Cancel by default: one question is asked and nothing is loaded.
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(f.table.RecordCount(), 0);

        // A name typed without its extension finds the log.
        const QString log = f.writeLog(2);
        // chopped(4) removes ".adi", and the menu command must still find the log.
        dialogs.openAnswer = log.chopped(4);
        QString counts;
        test::whenModal<TQsoSelectionForm>(this, [&](TQsoSelectionForm& selection) {
            counts = selection.CountLabel->text();
            // The preview handler is registered before accept, so it is in place when the preview
            // opens.
            test::whenModal<TPreviewForm>(this, [](TPreviewForm& preview) { preview.reject(); });
            selection.accept();
        });
        PrintFromFileMenuClick(f.input, nullptr);
        QCOMPARE(counts, QStringLiteral("2 of 2 QSOs selected, on 2 cards"));
        QCOMPARE(f.table.RecordCount(), 2);
    }
};

QTEST_MAIN(TestPrintFromFile)
#include "tst_printfromfile.moc"
