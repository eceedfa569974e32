// The preview window: page buttons and label, the zoom list and tools, two-page view, the wheel,
// go to page, printing a range and saving images through the dialog service.
#include "CardDocument.h"
#include "print/PreviewLayout.h"
#include "print/ui/GoToPageDialog.h"
#include "print/ui/PreviewForm.h"
#include "print/ui/PreviewPageView.h"
#include "support/FakeDialogService.h"
#include "support/FigureBuilder.h"
#include "support/RecordingMessageSink.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace vq;

namespace {

// A shown preview of `pages` pages in a window of a fixed size.
struct Preview
{
    // The pages count is set before show. A normal window state at a fixed 1000 x 700 makes the
    // fit zooms, panel positions and scroll values repeatable.
    Preview(const PrintDocument& document, int pages)
        : form(document, printer)
    {
        form.Pages = pages;
        form.setWindowState(Qt::WindowNoState);
        form.resize(1000, 700);
        form.show();
    }

    // Declared before form: members are constructed in declaration order, and the form is
    // constructed from this printer.
    QPrinter printer;
    TPreviewForm form;
};

// Counts page objects by "/Type /Page" followed by newline, space, '>' or '/', so "/Type /Pages"
// is not counted. Returns -1 when no file was written.
int pdfPageCount(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    return int(bytes.count("/Type /Page\n") + bytes.count("/Type /Page ") +
               bytes.count("/Type /Page>") + bytes.count("/Type /Page/"));
}

// The first page's size in millimetres from its MediaBox (in points).
QSizeF pdfPageSizeMM(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Takes the first MediaBox starting at 0 0 and turns its points into millimetres: 396.85 pt x
    // 25.4 / 72 = 140 mm. An empty size means no file or no match, as when printing is declined.
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
            .match(QString::fromLatin1(file.readAll()));
    constexpr double kMMPerPoint = 25.4 / 72;
    return box.hasMatch() ? QSizeF(box.captured(1).toDouble() * kMMPerPoint,
                                   box.captured(2).toDouble() * kMMPerPoint)
                          : QSizeF();
}

} // namespace

class TestPreviewForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The page label is one-based while CurPage is zero-based. At 100% the panel is 529 x 340
    // pixels, the same size as the JPEG written in saveWritesOneImagePerCard.
    void opensAtPageOneAt100Percent()
    {
        test::CardDocument doc({"DL1AA", "DL2BB", "DL3CC"});
        Preview preview(doc.document, 3);
        TPreviewForm& form = preview.form;
        QCOMPARE(form.CurPageLabel->text(), QStringLiteral("Page 1 of 3"));
        QCOMPARE(form.ZoomBox->currentText(), QStringLiteral("100%"));
        QCOMPARE(form.Zoom(), 1.0);
        QCOMPARE(form.ZoomLabel->text(), QStringLiteral("100%"));
        QVERIFY(form.ZoomToolButton->isChecked());
        QVERIFY(form.OnePageButton->isChecked());
        QCOMPARE(form.PB1->size(), QSize(529, 340));
        QVERIFY(!form.PB2->isVisible());
        QVERIFY(!form.PrevButton->isEnabled());
        QVERIFY(form.NextButton->isEnabled());
    }

    void pageButtons()
    {
        test::CardDocument doc({"DL1AA", "DL2BB", "DL3CC"});
        Preview preview(doc.document, 3);
        TPreviewForm& form = preview.form;
        form.NextButton->trigger();
        QCOMPARE(form.CurPage(), 1);
        QVERIFY(form.PrevButton->isEnabled() && form.FirstPageButton->isEnabled());
        form.LastPageButton->trigger();
        QCOMPARE(form.CurPageLabel->text(), QStringLiteral("Page 3 of 3"));
        QVERIFY(!form.NextButton->isEnabled() && !form.NextPageButton->isEnabled() &&
                !form.LastPageButton->isEnabled());
        // Triggering the disabled action leaves CurPage at 2, the last of three.
        form.NextButton->trigger(); // disabled: stays on the last page
        QCOMPARE(form.CurPage(), 2);
        form.PriorPageButton->trigger();
        form.FirstPageButton->trigger();
        QCOMPARE(form.CurPage(), 0);
        QVERIFY(!form.PrevButton->isEnabled());
    }

    // With no pages, every navigation and print action is disabled. The fake dialog would accept,
    // yet it is never asked.
    void noPages()
    {
        test::CardDocument doc({});
        test::FakeDialogService dialogs;
        dialogs.printPagesAnswer = [](QPrinter&) { return true; };
        Preview preview(doc.document, 0);
        TPreviewForm& form = preview.form;
        QCOMPARE(form.CurPageLabel->text(), QStringLiteral("Page 1 of 0"));
        for (QAction* button : {form.NextButton, form.PrevButton, form.FirstPageButton,
                                form.LastPageButton, form.GoToPageButton, form.PrintButton})
            QVERIFY2(!button->isEnabled(), qPrintable(button->text()));
        form.PrintButton->trigger();
        QVERIFY(dialogs.asked.isEmpty()); // no print job for "1 to 0"
    }

    void twoPageView()
    {
        test::CardDocument doc({"DL1AA", "DL2BB", "DL3CC"});
        Preview preview(doc.document, 3);
        TPreviewForm& form = preview.form;
        form.TwoPageButton->trigger();
        // Two-page view switches the zoom to fit-to-page and shows a second panel of the same
        // size, 20 pixels right of the first.
        QCOMPARE(form.ZoomBox->currentIndex(), kZoomFitToPage);
        QVERIFY(form.FitPageButton->isChecked());
        QVERIFY(form.PB2->isVisible());
        QCOMPARE(form.PB2->size(), form.PB1->size());
        QCOMPARE(form.PB2->x(), form.PB1->x() + form.PB1->width() + 20);
        // On page 3 the second panel has no page to show.
        form.LastPageButton->trigger();
        QCOMPARE(form.PB1->pageIndex(), 2);
        // On the last page, index 2, the second panel holds index 3, one past the last page.
        QCOMPARE(form.PB2->pageIndex(), 3);
        // Any zoom but "Fit To Page" returns to one page.
        form.ZoomBox->setCurrentIndex(9);
        QCOMPARE(form.Zoom(), 2.0);
        QVERIFY(form.OnePageButton->isChecked());
        QVERIFY(!form.PB2->isVisible());
        QVERIFY(!form.FitPageButton->isChecked());
    }

    void fitButtons()
    {
        test::CardDocument doc({"DL1AA"});
        Preview preview(doc.document, 1);
        TPreviewForm& form = preview.form;
        const QSize client = form.PreviewScrollBox->viewport()->size();
        form.FitWidthButton->trigger();
        QCOMPARE(form.ZoomBox->currentIndex(), kZoomFitToWidth);
        // Fit width divides the viewport width less 20 by the 529-pixel page width at 100%.
        QCOMPARE(form.Zoom(), double(client.width() - 20) / 529);
        QVERIFY(form.FitWidthButton->isChecked() && !form.FitPageButton->isChecked());
        form.FitPageButton->trigger();
        // Fit page instead uses the viewport height less 20 over the 340-pixel page height, read
        // after the fit-width zoom.
        QCOMPARE(form.Zoom(), double(form.PreviewScrollBox->viewport()->height() - 20) / 340);
    }

    void zoomTool_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("to");
        // Index 3 is 25% and index 4 is 50%: a left click steps to the next entry. A right click
        // goes to Custom and keeps the zoom it had. At kZoomLast, 400%, a left click changes
        // nothing.
        QTest::newRow("left click 25% to 50%") << 3 << int(Qt::LeftButton) << 4;
        QTest::newRow("right click 25% to Custom") << 3 << int(Qt::RightButton) << kZoomCustom;
        QTest::newRow("left click at 400% stays") << kZoomLast << int(Qt::LeftButton) << kZoomLast;
    }

    void zoomTool()
    {
        QFETCH(int, from);
        QFETCH(int, button);
        test::CardDocument doc({"DL1AA"});
        Preview preview(doc.document, 1);
        TPreviewForm& form = preview.form;
        form.ZoomBox->setCurrentIndex(from);
        const double zoom = form.Zoom();
        QTest::mouseClick(form.PB1, Qt::MouseButton(button), {}, QPoint(5, 5));
        QTEST(form.ZoomBox->currentIndex(), "to");
        if (form.ZoomBox->currentIndex() == kZoomCustom)
            QCOMPARE(form.Zoom(), zoom);
    }

    void handToolPans()
    {
        test::CardDocument doc({"DL1AA"});
        Preview preview(doc.document, 1);
        TPreviewForm& form = preview.form;
        // At 400% the page is larger than the viewport, so both scroll bars have room to move.
        form.ZoomBox->setCurrentIndex(kZoomLast);
        form.HandToolButton->trigger();
        QCOMPARE(form.PB1->cursor().shape(), Qt::PointingHandCursor);
        QTest::mousePress(form.PB1, Qt::LeftButton, {}, QPoint(300, 300));
        // The move carries the left button as held, as a drag does, without a button change.
        QMouseEvent move(QEvent::MouseMove, QPointF(260, 270),
                         form.PB1->mapToGlobal(QPointF(260, 270)), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(form.PB1, &move);
        QTest::mouseRelease(form.PB1, Qt::LeftButton, {}, QPoint(260, 270));
        // Dragging 40 pixels left and 30 up scrolls the view by those same amounts.
        QCOMPARE(form.PreviewScrollBox->horizontalScrollBar()->value(), 40);
        QCOMPARE(form.PreviewScrollBox->verticalScrollBar()->value(), 30);
        QCOMPARE(form.ZoomBox->currentIndex(), kZoomLast); // the hand does not zoom
    }

    void wheelScrollsLines_data()
    {
        QTest::addColumn<QList<QPoint>>("turns");
        QTest::addColumn<int>("lines");
        // Each 120 of delta is a notch of 3 lines, and a negative y scrolls down. At the top, a
        // turn away cannot scroll further, and a horizontal or zero delta moves the vertical bar
        // not at all.
        QTest::newRow("one notch towards the user") << QList<QPoint>{{0, -120}} << 3;
        QTest::newRow("a notch away at the top") << QList<QPoint>{{0, 120}} << 0;
        QTest::newRow("horizontal turn") << QList<QPoint>{{-120, 0}} << 0;
        QTest::newRow("zero delta") << QList<QPoint>{{0, 0}} << 0;
        // Smaller deltas scale and add up: 40 of 120 is 1 line, and six steps of 20 make one
        // notch, 3 lines.
        QTest::newRow("one small touchpad step") << QList<QPoint>{{0, -40}} << 1;
        QTest::newRow("small steps add up to a notch")
            << QList<QPoint>{{0, -20}, {0, -20}, {0, -20}, {0, -20}, {0, -20}, {0, -20}} << 3;
    }

    void wheelScrollsLines()
    {
        QFETCH(QList<QPoint>, turns);
        QFETCH(int, lines);
        test::CardDocument doc({"DL1AA"});
        Preview preview(doc.document, 1);
        TPreviewForm& form = preview.form;
        form.ZoomBox->setCurrentIndex(kZoomLast);
        // Fixes the lines per notch so the expected values do not depend on the desktop setting.
        QApplication::setWheelScrollLines(3);
        QScrollBar* bar = form.PreviewScrollBox->verticalScrollBar();
        QWidget* viewport = form.PreviewScrollBox->viewport();
        for (const QPoint turn : turns) {
            QWheelEvent wheel(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), QPoint(),
                              turn, Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        // Lines are measured in the bar's single steps.
        QCOMPARE(bar->value(), lines * bar->singleStep());
    }

    void acceleratorsWorkAndShow()
    {
        test::CardDocument doc({"A1A", "B1B", "C1C"});
        Preview preview(doc.document, 3);
        TPreviewForm& form = preview.form;
        // Shortcuts reach only an active window, so the test waits for activation.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // The tool button shows the whole caption with its underlined letter.
        QCOMPARE(form.PrintButton->iconText(), QStringLiteral("&Print..."));
        // A button's letter clicks it as a mouse click would, shown pressed for a moment.
        QTest::keyClick(&form, Qt::Key_N, Qt::AltModifier);
        // QTRY waits because the keyed button is shown pressed briefly before its action fires.
        QTRY_COMPARE(form.CurPage(), 1);
        QTest::keyClick(&form, Qt::Key_V, Qt::AltModifier);
        QTRY_COMPARE(form.CurPage(), 0);
        QTest::keyClick(&form, Qt::Key_2, Qt::AltModifier);
        QTRY_VERIFY(form.TwoPageButton->isChecked());
        QTest::keyClick(&form, Qt::Key_1, Qt::AltModifier);
        QTRY_VERIFY(form.OnePageButton->isChecked());
    }

    void goToPage()
    {
        test::CardDocument doc({"A1A", "B1B", "C1C", "D1D"});
        Preview preview(doc.document, 4);
        TPreviewForm& form = preview.form;
        // The dialog runs modally inside the trigger call. The zero-delay timer answers it from
        // within that event loop: the maximum is the page count of 4, the field starts on page 1,
        // and 3 is entered.
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<GoToPageDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->pageField()->maximum(), 4);
            QCOMPARE(dialog->pageField()->value(), 1);
            // Wide enough for its title beside the title bar's buttons.
            QVERIFY(dialog->width() >=
                    dialog->fontMetrics().horizontalAdvance(dialog->windowTitle()) + 100);
            dialog->pageField()->setValue(3);
            dialog->accept();
        });
        form.GoToPageButton->trigger();
        // Page 3 entered in the dialog is CurPage 2, so both directions are enabled.
        QCOMPARE(form.CurPage(), 2);
        QVERIFY(form.NextButton->isEnabled() && form.PrevButton->isEnabled());
    }

    void printsTheChosenRange_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("printed");
        // from and to are one-based page numbers: pages 2 to 3 print 2 pages, the current page
        // prints 1, and all pages print the 5 cards.
        QTest::newRow("all pages") << int(QPrinter::AllPages) << 0 << 0 << 5;
        QTest::newRow("pages 2 to 3") << int(QPrinter::PageRange) << 2 << 3 << 2;
        QTest::newRow("current page") << int(QPrinter::CurrentPage) << 0 << 0 << 1;
    }

    void printsTheChosenRange()
    {
        QFETCH(int, range);
        QFETCH(int, from);
        QFETCH(int, to);
        test::CardDocument doc({"A1A", "B1B", "C1C", "D1D", "E1E"});
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
        test::FakeDialogService dialogs;
        // The fake dialog sends the job to a PDF file and sets the range, as a user would.
        dialogs.printPagesAnswer = [&](QPrinter& printer) {
            printer.setOutputFileName(pdf);
            printer.setPrintRange(QPrinter::PrintRange(range));
            printer.setFromTo(from, to);
            return true;
        };
        Preview preview(doc.document, 5);
        preview.form.PrintButton->trigger();
        // The dialog was told the preview's 5 pages.
        QCOMPARE(dialogs.lastPages, 5);
        QTEST(pdfPageCount(pdf), "printed");
    }

    // The print dialog opens with the template's own paper; another paper chosen there is printed
    // on only when the user agrees to the page being stretched over it.
    void printsOnTheTemplatesPaper_data()
    {
        QTest::addColumn<bool>("chooseA4");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QSizeF>("printedMM");
        QTest::newRow("template's paper kept") << false << int(kIdYes) << QSizeF(140, 90);
        QTest::newRow("A4 chosen, printed anyway") << true << int(kIdYes) << QSizeF(210, 297);
        QTest::newRow("A4 chosen, declined") << true << int(kIdNo) << QSizeF();
    }
    void printsOnTheTemplatesPaper()
    {
        QFETCH(bool, chooseA4);
        QFETCH(int, answer);
        QFETCH(QSizeF, printedMM);
        test::CardDocument doc({"A1A"});
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
        test::FakeDialogService dialogs;
        QSizeF offeredMM;
        dialogs.printPagesAnswer = [&](QPrinter& printer) {
            // Records the paper the dialog was opened with, before any change, so the 140 x 90 mm
            // template paper can be checked.
            offeredMM = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
            printer.setOutputFileName(pdf);
            if (chooseA4)
                printer.setPageLayout(
                    QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
            return true;
        };
        test::RecordingMessageSink messages;
        messages.answer = answer;
        Preview preview(doc.document, 1);
        preview.form.PrintButton->trigger();
        QCOMPARE(offeredMM.toSize(), QSize(140, 90));
        // The warning is shown only when A4 was chosen, with the question added after a CR LF. The
        // answer decides whether anything is printed.
        QCOMPARE(messages.texts(),
                 chooseA4
                     ? QStringList{"Paper A4, 210 x 297 mm is not the template's 140 x 90 "
                                   "mm: the page is stretched over the sheet.\r\nPrint anyway?"}
                     : QStringList());
        const QSizeF printed = pdfPageSizeMM(pdf);
        // Declining writes no file, so the read size is empty and matches the empty expected size.
        QCOMPARE(printed.toSize(), printedMM.toSize());
    }

    void printCancelled()
    {
        test::CardDocument doc({"A1A"});
        // With no answer set, the fake dialog cancels: it is asked once and no message follows.
        test::FakeDialogService dialogs; // choosePrint unset: Cancel
        test::RecordingMessageSink messages;
        Preview preview(doc.document, 1);
        preview.form.PrintButton->trigger();
        QCOMPARE(dialogs.asked.size(), 1);
        QVERIFY(messages.messages.isEmpty());
    }

    void saveWritesOneImagePerCard()
    {
        test::CardDocument doc({"DL1AA", "DL2BB/P", "DL1AA"});
        QTemporaryDir dir;
        test::FakeDialogService dialogs;
        dialogs.folderAnswer = dir.path();
        test::RecordingMessageSink messages;
        Preview preview(doc.document, 3);
        preview.form.SaveButton->trigger();
        // One JPEG per card, named by call: '/' becomes '_', and the repeated call gets a "_2"
        // suffix. The list is sorted by name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
                 QStringList({"DL1AA.jpg", "DL1AA_2.jpg", "DL2BB_P.jpg"}));
        QVERIFY(messages.messages.isEmpty());
        const QImage image(dir.filePath(QStringLiteral("DL1AA.jpg")));
        QCOMPARE(image.size(), QSize(529, 340));
    }

    void saveFailureIsReported()
    {
        test::CardDocument doc({"DL1AA"});
        QTemporaryDir dir;
        test::FakeDialogService dialogs;
        // The folder does not exist, so writing fails. A single "Error!" message names the file.
        dialogs.folderAnswer = dir.filePath(QStringLiteral("missing/folder"));
        test::RecordingMessageSink messages;
        Preview preview(doc.document, 1);
        preview.form.SaveButton->trigger();
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY2(messages.messages[0].message.contains(QStringLiteral("DL1AA.jpg")),
                 qPrintable(messages.messages[0].message));
        QCOMPARE(messages.messages[0].caption, QStringLiteral("Error!"));
    }

    void saveCancelledWritesNothing()
    {
        test::CardDocument doc({"DL1AA"});
        // An empty folder answer cancels after the one question, and nothing is written.
        test::FakeDialogService dialogs; // folder empty: Cancel
        Preview preview(doc.document, 1);
        preview.form.SaveButton->trigger();
        QCOMPARE(dialogs.asked.size(), 1);
    }

    void escapeCloses()
    {
        test::CardDocument doc({"DL1AA"});
        Preview preview(doc.document, 1);
        QTest::keyClick(&preview.form, Qt::Key_Escape);
        QVERIFY(!preview.form.isVisible());
        // Escape closes the preview as a rejected dialog.
        QCOMPARE(preview.form.result(), int(QDialog::Rejected));
    }
};

// QTEST_MAIN creates a QApplication, which the shown windows and dialogs need.
QTEST_MAIN(TestPreviewForm)
#include "tst_previewform.moc"
