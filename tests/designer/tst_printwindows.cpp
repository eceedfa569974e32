// The printing windows in the designer window: the command line's print run ends with the
// preview's Escape, page setup and label setup change the designer's page.
#include "designer/ui/MainWindow.h"
#include "designer/ui/PrintWindows.h"
#include "print/ui/LabelProductPicker.h"
#include "print/ui/PageSetupForm.h"
#include "print/ui/PreviewForm.h"
#include "print/ui/SetupLabelsForm.h"
#include "support/RecordingMessageSink.h"
#include "support/TestPaths.h"
#include "support/WhenModal.h"
#include "utils/ui/FloatSpinEditZk.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace vq;

namespace {

// Builds the designer window with the executable folder at the test runtime path and the data
// folder at `dataFolder`, a temporary directory in every test here, and passes `arguments` through
// as its command line.
std::unique_ptr<TQSLDesignerForm> designer(const QString& dataFolder, QStringList arguments)
{
    FolderInputs inputs;
    inputs.executableFolder = test::runtimePath(QString());
    inputs.dataFolderOverride = dataFolder;
    auto form = std::make_unique<TQSLDesignerForm>(inputs, arguments);
    // The PrintWindows object is made for the form before any caller runs FormCreate; this helper
    // keeps no pointer to it.
    new PrintWindows(*form);
    return form;
}

// The designer started with the shipped template `name`, its page shown; null when it did not
// start.
std::unique_ptr<TQSLDesignerForm> shownTemplate(const QString& dataFolder, const QString& name)
{
    // Only a template path is passed here, whereas commandLinePrintEndsWithThePreview also passes
    // a log and gets a print run.
    auto form = designer(dataFolder, {test::runtimePath(QStringLiteral("Labels/") + name)});
    // A failed FormCreate gives null, so the callers' QVERIFY(form) fails the test rather than
    // dereferencing a half-made window.
    if (!form->FormCreate())
        return nullptr;
    form->show();
    // qWaitFor keeps processing events until pageShown() turns true or its timeout ends, and the
    // helper returns null on timeout.
    if (!QTest::qWaitFor([&form] { return form->pageShown(); }))
        return nullptr;
    return form;
}

std::unique_ptr<TQSLDesignerForm> shownCard(const QString& dataFolder)
{
    return shownTemplate(dataFolder, QStringLiteral("QslCard140x90.vqt"));
}

} // namespace

class TestPrintWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Starts the designer with a template and an ADIF log on its command line; the preview that
    // comes up is read for its page count and closed with Escape, and the designer window is
    // expected to be gone afterwards.
    void commandLinePrintEndsWithThePreview()
    {
        QTemporaryDir data;
        test::RecordingMessageSink messages;
        auto form =
            designer(data.path(), {test::runtimePath(QStringLiteral("Labels/QslCard140x90.vqt")),
                                   test::runtimePath(QStringLiteral("examples/example-log.adi"))});
        // Stays 0 until the preview handler runs, so the QTRY_VERIFY below also fails if the
        // preview never shows.
        int pages = 0;
        // Registered before FormCreate and show because either of them may lead to the preview,
        // and a handler set up later could miss it.
        test::whenModal<TPreviewForm>(this, [&pages](TPreviewForm& preview) {
            pages = preview.Pages;
            QTest::keyClick(&preview, Qt::Key_Escape);
        });
        QVERIFY(form->FormCreate());
        form->show();
        // QTRY_VERIFY retries with events processed until a timeout; more than one page is
        // expected from the example log.
        QTRY_VERIFY(pages > 1);
        // After Escape closes the preview, the command-line run is expected to leave the designer
        // window itself hidden.
        QTRY_VERIFY(!form->isVisible());
        // The sink records every message the code shows; any message fails the test, with their
        // texts joined into the failure message.
        QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.texts().join('\n')));
    }

    void printFromFileShowsTheQsoCountInTheStatusBar()
    {
        QTemporaryDir data;
        test::RecordingMessageSink messages;
        auto form = shownCard(data.path());
        QVERIFY(form);
        auto* panel = form->findChild<QLabel*>(QStringLiteral("StatusPanel0"));
        // The status bar must be at least one text line of the panel's font high, so that the
        // count checked below can be seen.
        QVERIFY(form->statusBar()->height() >= panel->fontMetrics().height());
        // Rejecting the preview lets PrintFromFile return to the test.
        test::whenModal<TPreviewForm>(this, [](TPreviewForm& preview) { preview.reject(); });
        form->hooks().PrintFromFile(test::runtimePath(QStringLiteral("examples/example-log.adi")));
        // The count in the first status panel comes from the 40 records of the example log.
        QCOMPARE(panel->text(), QStringLiteral("40 QSOs convert")); // the log holds 40 records
        // Clears the changed mark so that destroying the form raises no save question.
        form->document().setProjectChanged(false);
    }

    void labelSetupMovesTheDesignedLabel()
    {
        QTemporaryDir data;
        test::RecordingMessageSink messages;
        auto form = shownTemplate(data.path(), QStringLiteral("AddressLabels3x8.vqt"));
        QVERIFY(form);
        DesignerDocument& document = form->document();
        QVERIFY(!document.page().figures.isEmpty());
        // The first figure's position and the label margin are read before the dialog, so the
        // expected values are relative to the template.
        const int x = document.page().figures[0].XBegin;
        const double left = document.page().LabelLeftMarginMM;
        test::whenModal<TSetupLabelsForm>(this, [left](TSetupLabelsForm& dialog) {
            // Widens the left label margin by 5 mm, then accepts the dialog.
            dialog.LeftMarginEdit->setValue(left + 5);
            dialog.accept();
        });
        form->actions().LabelSetupMenu->trigger();
        QCOMPARE(document.page().LabelLeftMarginMM, left + 5);
        // The 5 mm shift moves the figure by 19 page pixels; that is the same ratio as in
        // labelProductSetsUpTheSheetInOneUndoStep, where 10 mm gives 38 and 19.5 mm gives 74,
        // about 3.8 pixels per millimetre, rounded.
        QCOMPARE(document.page().figures[0].XBegin, x + 19);
        QVERIFY(document.ProjectChanged());
    }

    void labelProductSetsUpTheSheetInOneUndoStep()
    {
        QTemporaryDir data;
        test::RecordingMessageSink messages;
        // Writes a products.xml into the data folder's Labels folder with one sheet of 200 × 280
        // mm, carrying 3 × 8 labels of 60 × 30 mm, the first at 10 and 20 mm, with steps of 62 and
        // 30 mm.
        QVERIFY(QDir(data.path()).mkpath(QStringLiteral("Labels")));
        QFile products(data.filePath(QStringLiteral("Labels/products.xml")));
        QVERIFY(products.open(QIODevice::WriteOnly));
        products.write(
            "<Glabels-templates><Template brand=\"Mine\" part=\"Q24\" size=\"Other\" "
            "width=\"200mm\" height=\"280mm\"><Label-rectangle width=\"60mm\" "
            "height=\"30mm\"><Layout nx=\"3\" ny=\"8\" x0=\"10mm\" y0=\"20mm\" "
            "dx=\"62mm\" dy=\"30mm\"/></Label-rectangle></Template></Glabels-templates>");
        products.close();
        // Points the catalogue variable at a path the test never creates; it is unset again once
        // the dialog has run.
        qputenv("VELLOQUART_LABEL_CATALOGUE", data.filePath(QStringLiteral("none")).toUtf8());
        auto form = shownTemplate(data.path(), QStringLiteral("AddressLabels3x8.vqt"));
        QVERIFY(form);
        DesignerDocument& document = form->document();
        // A copy of the figures before the setup, compared after the single undo at the end.
        const TFigureArray figures = document.page().figures;
        QString note;
        test::whenModal<TSetupLabelsForm>(this, [&note](TSetupLabelsForm& dialog) {
            LabelProductPicker& picker = *dialog.ProductPicker;
            // The note is read before anything is typed, so it is the picker's first text.
            note = picker.ProductNote->text();
            // A lower-case, partial search text must still leave exactly the one written product
            // in the list.
            picker.ProductEdit->setText(QStringLiteral("mine q"));
            QCOMPARE(picker.ProductList->count(), 1);
            // Emitting itemClicked runs what a click on the row would, and that fills the dialog's
            // columns and margin from the product.
            emit picker.ProductList->itemClicked(picker.ProductList->item(0));
            QCOMPARE(dialog.ColumnsEdit->value(), 3);
            QCOMPARE(dialog.LeftMarginEdit->Value(), 10.0);
            dialog.accept();
        });
        form->actions().LabelSetupMenu->trigger();
        qunsetenv("VELLOQUART_LABEL_CATALOGUE");
        // The note shown by the picker must mention glabels-data.
        QVERIFY(note.contains(QStringLiteral("glabels-data")));
        const PageDocument& page = document.page();
        // A 200 × 280 mm sheet is set up as "Other format" rather than as a named paper.
        QCOMPARE(page.PageFormName, QStringLiteral("Other format"));
        QCOMPARE(page.PageWidthMM, 200.0);
        QCOMPARE(page.PageHeightMM, 280.0);
        // The expected values follow the written template in the order x0, y0, dx, dy, label
        // width, label height, nx, ny.
        QCOMPARE(LabelSheetValues::of(page), (LabelSheetValues{10, 20, 62, 30, 60, 30, 3, 8}));
        // From margins 0 and 0.5 mm to 10 and 20 mm: 38 and 74 page pixels.
        QCOMPARE(page.figures[0].XBegin, figures[0].XBegin + 38);
        QCOMPARE(page.figures[0].YBegin, figures[0].YBegin + 74);
        QVERIFY(document.ProjectChanged());
        // A single undo restores every figure, so the whole product setup was saved as one step.
        document.undo();
        QCOMPARE(document.page().figures, figures);
    }

    void pageSetupOkChangesThePage()
    {
        QTemporaryDir data;
        test::RecordingMessageSink messages;
        auto form = shownCard(data.path());
        QVERIFY(form);
        DesignerDocument& document = form->document();
        test::whenModal<TPageSetupForm>(this, [](TPageSetupForm& dialog) {
            // The index one past the last paper selects the entry after the paper list, which is
            // "Other format".
            dialog.PaperComboBox->setCurrentIndex(dialog.papers().size()); // "Other format"
            dialog.PageWidthEdit->setValue(150);
            dialog.TopEdit->setValue(7);
            dialog.accept();
        });
        form->actions().PageSetupMenu->trigger();
        QCOMPARE(document.page().PageFormName, QStringLiteral("Other format"));
        QCOMPARE(document.page().PageWidthMM, 150.0);
        // The height stays at 90 mm from the 140 × 90 card, since only the width was edited.
        QCOMPARE(document.page().PageHeightMM, 90.0);
        QCOMPARE(document.page().MarginTopMM, 7.0);
        QVERIFY(document.ProjectChanged());

        // A second run that edits the width and then rejects must leave the page as the first run
        // set it.
        test::whenModal<TPageSetupForm>(this, [](TPageSetupForm& dialog) {
            dialog.PageWidthEdit->setValue(100);
            dialog.reject();
        });
        form->actions().PageSetupMenu->trigger();
        QCOMPARE(document.page().PageWidthMM, 150.0);
        document.setProjectChanged(false); // no question at the end of the test
    }
};

QTEST_MAIN(TestPrintWindows)
#include "tst_printwindows.moc"
