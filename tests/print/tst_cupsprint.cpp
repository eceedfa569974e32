// End to end through CUPS: the preview prints pages 2 to 3 of a five-card document on a PDF
// queue, and the printed text holds their page numbers. Run by cups_print_test.sh, which starts
// a private cupsd with that queue; skipped without it.
#include "CardDocument.h"
#include "print/ui/PreviewForm.h"
#include "support/FakeDialogService.h"
#include "support/RecordingMessageSink.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTest>

using namespace vq;

namespace {

QString pdfText(const QString& fileName)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {fileName, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestCupsPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void printsPagesTwoToThree()
    {
        const QString queue = qEnvironmentVariable("VQ_CUPS_PRINTER");
        const QString output = qEnvironmentVariable("VQ_CUPS_OUTPUT");
        if (queue.isEmpty() || output.isEmpty())
            QSKIP("no private CUPS queue (run through cups_print_test.sh)");
        QVERIFY2(QPrinterInfo::availablePrinterNames().contains(queue),
                 qPrintable(QPrinterInfo::availablePrinterNames().join(", ")));

        test::CardDocument doc({"A1A", "B1B", "C1C", "D1D", "E1E"});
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
        QString text;
        QElapsedTimer waited;
        waited.start();
        while (!text.contains(QStringLiteral("3/5")) && waited.elapsed() < 60000) {
            QTest::qWait(250);
            if (QFile::exists(output))
                text = pdfText(output);
        }
        QVERIFY2(text.contains(QStringLiteral("B1B 2/5")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("C1C 3/5")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("1/5")));
        QVERIFY(!text.contains(QStringLiteral("4/5")));
    }
};

QTEST_MAIN(TestCupsPrint)
#include "tst_cupsprint.moc"
