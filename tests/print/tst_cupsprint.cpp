// End to end through CUPS: the preview prints pages 2 to 3 of a five-card document on a PDF
// queue, on the card's own paper (A6), and the printed text holds their page numbers; the
// command-line tool says when the queue lacks a card's paper (140 x 90 mm). Run by
// cups_print_test.sh, which starts a private cupsd with that queue; skipped without it.
#include "CardDocument.h"
#include "print/printer/QtPrinterInformation.h"
#include "print/ui/PreviewForm.h"
#include "support/FakeDialogService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace vq;

namespace {

QString toolOutput(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfText(const QString& fileName)
{
    return toolOutput(QStringLiteral("pdftotext"), {fileName, QStringLiteral("-")});
}

// The first page's size in millimetres, as pdfinfo reports it in points.
QSizeF pdfPageSizeMM(const QString& fileName)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
            .match(toolOutput(QStringLiteral("pdfinfo"), {fileName}));
    if (!match.hasMatch())
        return {};
    constexpr double kMMPerPoint = 25.4 / 72;
    return QSizeF(match.captured(1).toDouble() * kMMPerPoint,
                  match.captured(2).toDouble() * kMMPerPoint);
}

// Waits until the queue has written a file whose text holds `expected`; the text.
QString waitForOutput(const QString& output, const QString& expected)
{
    QString text;
    QElapsedTimer waited;
    waited.start();
    while (!text.contains(expected) && waited.elapsed() < 60000) {
        QTest::qWait(250);
        if (QFile::exists(output))
            text = pdfText(output);
    }
    return text;
}

// A6 in either orientation: the queue may turn a lying page onto upright paper.
bool isA6(QSizeF mm)
{
    const QSizeF upright = mm.width() > mm.height() ? mm.transposed() : mm;
    return qAbs(upright.width() - 105) < 0.5 && qAbs(upright.height() - 148) < 0.5;
}

} // namespace

class TestCupsPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unprintableBorderIsTheQueuesOwnFromTheStart()
    {
        const QString queue = qEnvironmentVariable("VQ_CUPS_PRINTER");
        if (queue.isEmpty())
            QSKIP("no private CUPS queue (run through cups_print_test.sh)");
        // The program's printer as it is before any printer dialog: Qt gives it margins of its
        // own, which are no border of the printer.
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(queue);
        const QPageLayout layout = printer.pageLayout();
        printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        const std::optional<PrinterCaps> caps = QtPrinterInformation(printer).capabilities();
        QVERIFY(caps);
        QPageLayout bordered = layout;
        bordered.setMargins(layout.minimumMargins());
        const QRect expected = bordered.paintRectPixels(printer.resolution());
        QCOMPARE(caps->offsetLeft, expected.left());
        QCOMPARE(caps->offsetTop, expected.top());
        QCOMPARE(caps->printableWidth, expected.width());
        QVERIFY(caps->offsetLeft < printer.resolution() * 20 / 25.4 - 1);
    }

    void printsPagesTwoToThree()
    {
        const QString queue = qEnvironmentVariable("VQ_CUPS_PRINTER");
        const QString output = qEnvironmentVariable("VQ_CUPS_OUTPUT");
        if (queue.isEmpty() || output.isEmpty())
            QSKIP("no private CUPS queue (run through cups_print_test.sh)");
        QVERIFY2(QPrinterInfo::availablePrinterNames().contains(queue),
                 qPrintable(QPrinterInfo::availablePrinterNames().join(", ")));

        test::CardDocument doc({"A1A", "B1B", "C1C", "D1D", "E1E"}, "A6", QSizeF(148, 105));
        test::FakeDialogService dialogs;
        dialogs.printPagesAnswer = [&](QPrinter& printer) {
            printer.setPrinterName(queue);
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(2, 3);
            return true;
        };
        test::RecordingMessageSink messages;
        QPrinter printer(QPrinter::HighResolution);
        TPreviewForm form(doc.document, printer);
        form.Pages = 5;
        form.show();
        form.PrintButton->trigger();
        QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.texts().join('\n')));

        // The queue writes the file when the job has gone through its filters.
        const QString text = waitForOutput(output, QStringLiteral("3/5"));
        QVERIFY2(text.contains(QStringLiteral("B1B 2/5")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("C1C 3/5")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("1/5")));
        QVERIFY(!text.contains(QStringLiteral("4/5")));
        // The card's own paper, not the queue's default: the card prints at its true size.
        const QSizeF sheet = pdfPageSizeMM(output);
        QVERIFY2(isA6(sheet),
                 qPrintable(QStringLiteral("%1 x %2 mm").arg(sheet.width()).arg(sheet.height())));
    }

    // The queue has no 140 x 90 mm paper and takes no custom size: the command-line tool prints
    // on the queue's own paper and says that the card is stretched over it.
    void toolSaysWhenTheQueueLacksThePaper()
    {
        const QString queue = qEnvironmentVariable("VQ_CUPS_PRINTER");
        const QString output = qEnvironmentVariable("VQ_CUPS_OUTPUT");
        if (queue.isEmpty() || output.isEmpty())
            QSKIP("no private CUPS queue (run through cups_print_test.sh)");
        QFile::remove(output);
        QProcess tool;
        tool.start(test::runtimePath(QStringLiteral("velloquart-cli")),
                   {"print", test::runtimePath("Labels/QslCard140x90.vqt"),
                    test::runtimePath("examples/example-log.adi"), "--printer", queue, "--pages",
                    "1-1"});
        QVERIFY(tool.waitForFinished(60000));
        const QString errors = QString::fromUtf8(tool.readAllStandardError());
        QVERIFY2(tool.exitCode() == 0, qPrintable(errors));
        QVERIFY2(errors.contains(QRegularExpression(
                     QStringLiteral("velloquart-cli: Paper .* is not the template's 140 x 90 mm: "
                                    "the page is stretched over the sheet."))),
                 qPrintable(errors));
        const QString text = waitForOutput(output, QStringLiteral("9A2QXN"));
        QVERIFY2(text.contains(QStringLiteral("9A2QXN")), qPrintable(text));
    }
};

QTEST_MAIN(TestCupsPrint)
#include "tst_cupsprint.moc"
