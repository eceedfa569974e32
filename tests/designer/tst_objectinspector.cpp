// The object inspector window driven like a user: typing into cells, picking list entries, the
// edit buttons and the Delete key, checked against the document and the saved template.
#include "config/TranslateText.h"
#include "designer/DesignerDocument.h"
#include "designer/LabelSize.h"
#include "designer/PictureFilter.h"
#include "designer/ui/EditTextForm.h"
#include "designer/ui/ObjectInspectorForm.h"
#include "model/TemplateFile.h"
#include "support/FakeDialogService.h"
#include "support/FigureBuilder.h"
#include "support/RecordingMessageSink.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace vq;

namespace {

// A square, a label with text and a round rect as drawn; the square is selected.
void fillPage(DesignerDocument& document)
{
    // The values set here are what later tests start from: the square's LineWidth of 2 is what a
    // rejected width leaves in place, and its LeftLine of true shows as the translated true word.
    // The three figures get indices 0, 1 and 2, which setSelectedFigureObj uses later.
    document.editPage([](PageDocument& page) {
        TFigureObj square = test::figureAt(TFigureType::ftSquare, 10, 20, 110, 70);
        square.LineWidth = 2;
        square.LeftLine = square.RightLine = true;
        page.figures.append(square);
        TFigureObj label = test::figureAt(TFigureType::ftLabel, 30, 30, 35, 35);
        label.FontName = "DejaVu Sans";
        label.FontSize = 12;
        label.Text = "abc";
        page.figures.append(label);
        page.figures.append(test::figureAt(TFigureType::ftRoundRect, 50, 50, 90, 80));
    });
    // The flag is cleared last, after the page edit and the selection, so every test starts with
    // ProjectChanged false. A later check of !ProjectChanged then measures only what the inspector
    // did.
    document.setSelectedFigureObj(0);
    document.setProjectChanged(false);
}

// A message sink that, like a real error box, takes the keyboard focus while it is shown.
class FocusTakingSink : public test::RecordingMessageSink
{
public:
    // The taker is not owned here, so it must outlive the sink; the test makes it a child of the
    // form.
    explicit FocusTakingSink(QWidget* taker)
        : mTaker(taker)
    {}
    int show(const QString& text, const QString& caption, int flags) override
    {
        // Moving the focus and then processing events delivers the cell editor's focus-out while
        // the message is being shown. A second validation run by that focus-out would record a
        // second message, and errorBoxTakingTheFocusComplainsOnce checks that it does not.
        mTaker->setFocus();
        QCoreApplication::processEvents();
        return RecordingMessageSink::show(text, caption, flags);
    }

private:
    QWidget* mTaker;
};

} // namespace

// Qt Test calls init before and cleanup after each private slot. Each test therefore gets a fresh
// document with the three figures, a fresh dialog service and a freshly shown inspector.
class TestObjectInspector : public QObject
{
    Q_OBJECT

private:
    // The three pointers are created in init and deleted in cleanup; between tests they point at
    // deleted objects.
    DesignerDocument* mDocument = nullptr;
    TObjectInspectorForm* mForm = nullptr;
    test::FakeDialogService* mDialogs = nullptr;

    // The pointer is dereferenced without a check, so this is valid only while some figure is
    // selected.
    const TFigureObj& selected() const { return *mDocument->selectedFigure(); }
    QTableWidget& list() const { return mForm->valueList(); }

    // Scans column 0 top to bottom and returns the first matching row, or -1 if no row has the
    // key. cell and editorOf pass the result on unchecked, so they assume the key exists.
    int rowOf(const QString& key) const
    {
        for (int row = 0; row < list().rowCount(); ++row) {
            if (list().item(row, 0)->text() == key)
                return row;
        }
        return -1;
    }
    // This is the text of the table item, which is separate from the text of the open editor
    // widget; tests check both.
    QString cell(const QString& key) const { return list().item(rowOf(key), 1)->text(); }
    // Returns the property names in row order, so comparing the joined string checks both which
    // rows a figure type has and their order.
    QStringList keys() const
    {
        QStringList result;
        for (int row = 0; row < list().rowCount(); ++row)
            result.append(list().item(row, 0)->text());
        return result;
    }
    // Makes the row current; its value editor opens as it always does.
    QWidget* editorOf(const QString& key) const
    {
        // Once the cell is current, the inspector keeps an editor as the index widget at the
        // current index, and that widget is returned.
        list().setCurrentCell(rowOf(key), 1);
        return list().indexWidget(list().currentIndex());
    }
    // selectAll makes the typed text replace the old value instead of adding to it. The editor is
    // returned so that it can be passed to enter.
    QLineEdit* typeInto(const QString& key, const QString& text) const
    {
        auto* edit = qobject_cast<QLineEdit*>(editorOf(key));
        edit->selectAll();
        QTest::keyClicks(edit, text);
        return edit;
    }
    // Enter commits on the next turn of the event loop; the value's editor then opens again.
    void enter(QWidget* editor) const
    {
        QTest::keyClick(editor, Qt::Key_Return);
        // The wait ends only when a different widget sits at the current index. That is why enter
        // needs the old editor: an unchanged pointer means the commit has not happened yet.
        QTRY_VERIFY(list().indexWidget(list().currentIndex()) &&
                    list().indexWidget(list().currentIndex()) != editor);
    }
    void pressEllipsis(const QString& key) const
    {
        // The button is found as a child QAction named "ellipsis" on the row's editor. trigger
        // runs its handler before returning, including any modal dialog.
        editorOf(key)->findChild<QAction*>(QStringLiteral("ellipsis"))->trigger();
    }

private Q_SLOTS:
    void init()
    {
        // The document is filled before the form is built, so the form's first list already shows
        // the selected square.
        mDocument = new DesignerDocument;
        fillPage(*mDocument);
        mDialogs = new test::FakeDialogService;
        mForm = new TObjectInspectorForm(*mDocument, nullptr);
        mForm->show();
        mForm->activateWindow();
        // Waiting for the window to become active gives it keyboard focus, which the key clicks
        // and the focus-out validation depend on.
        QVERIFY(QTest::qWaitForWindowActive(mForm));
    }
    void cleanup()
    {
        // The form is deleted before the document it was built on. The translator is reset so the
        // one set in translatedSidesAreReadByTheirPlace cannot reach later tests.
        delete mForm;
        delete mDialogs;
        delete mDocument;
        setTextTranslator({});
    }

    void windowAndList()
    {
        QCOMPARE(mForm->windowTitle(), "Object Inspector");
        QVERIFY(mForm->windowFlags() & Qt::Tool);
        QCOMPARE(list().horizontalHeaderItem(0)->text(), "Properties");
        QCOMPARE(list().horizontalHeaderItem(1)->text(), "Value");
        QCOMPARE(list().objectName(), "ObjectValueListEditor");
        QCOMPARE(keys().first(), "Type");
        QCOMPARE(cell("Type"), "Square");
        QVERIFY(editorOf("XBegin")); // the value's editor is always open
    }

    void notAnIntegerPutsTheOldValueBack()
    {
        test::RecordingMessageSink messages;
        // "12a" fails as an integer. The message, the stored value, the cell and the reopened
        // editor must all agree on the square's old 10, and the project stays unchanged.
        QLineEdit* edit = typeInto("XBegin", "12a");
        enter(edit);
        QCOMPARE(messages.texts(), QStringList{"12a is not valid integer value!"});
        QCOMPARE(messages.messages.first().caption, "Error!");
        QCOMPARE(selected().XBegin, 10);
        QCOMPARE(cell("XBegin"), "10");
        QCOMPARE(qobject_cast<QLineEdit*>(editorOf("XBegin"))->text(), "10");
        QVERIFY(!mDocument->ProjectChanged());
    }

    void errorBoxTakingTheFocusComplainsOnce()
    {
        // As a child of the form, the focus taker is deleted with it in cleanup.
        auto* focusTaker = new QLineEdit(mForm);
        focusTaker->show();
        FocusTakingSink messages(focusTaker);
        enter(typeInto("YEnd", "x9"));
        QCOMPARE(messages.texts(), QStringList{"x9 is not valid integer value!"});
        QCOMPARE(selected().YEnd, 70);
    }

    void leavingTheCellValidates()
    {
        // No Enter is pressed: making another row current is enough to commit 44.
        typeInto("YBegin", "44");
        editorOf("XEnd"); // another row becomes current
        QCOMPARE(selected().YBegin, 44);
        QCOMPARE(cell("YBegin"), "44");
        QVERIFY(mDocument->ProjectChanged());
    }

    void lineWidth_data()
    {
        // Columns: the text typed into the LineWidth editor, the LineWidth expected afterwards and
        // the number of error messages. The start value is 2.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("messages");
        QTest::newRow("0 becomes 1") << "0" << 1 << 0;
        QTest::newRow("9 is the largest") << "9" << 9 << 0;
        // Only the first digit gets into the editor, so "12" commits as 1. A letter never gets in,
        // so 2 stays with no message. An empty text reaches the integer check and gives one
        // message.
        QTest::newRow("only one digit can be typed") << "12" << 1 << 0;
        QTest::newRow("a letter cannot be typed") << "x" << 2 << 0;
        QTest::newRow("empty is no integer") << "" << 2 << 1;
    }
    void lineWidth()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(int, messages);
        test::RecordingMessageSink sink;
        auto* edit = qobject_cast<QLineEdit*>(editorOf("LineWidth"));
        // keyClicks with an empty string types nothing, so the old text is selected and erased
        // with Backspace instead.
        if (typed.isEmpty()) {
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else {
            typeInto("LineWidth", typed);
        }
        enter(edit);
        QCOMPARE(selected().LineWidth, stored);
        QCOMPARE(sink.messages.size(), messages);
    }

    void pickedLineStyleRestylesAtOnce()
    {
        auto* combo = qobject_cast<QComboBox*>(editorOf("LineStyle"));
        QCOMPARE(combo->count(), 5);
        // A combo commits as soon as the pick changes, with no Enter. The same widget stays in the
        // cell, unlike after a line edit commit.
        combo->setCurrentIndex(combo->findText("Dot"));
        QCOMPARE(selected().LineStyle, TLineStyle::lsDot);
        QVERIFY(mDocument->ProjectChanged());
        QCOMPARE(list().indexWidget(list().currentIndex()), combo); // still in the cell
    }

    void translatedSidesAreReadByTheirPlace()
    {
        // Only "True" and "False" are translated. Rebuilding the inspector makes its rows and
        // lists use the new words.
        setTextTranslator([](const QString& text) {
            return text == "True" ? QString("Wahr") : text == "False" ? QString("Falsch") : text;
        });
        mForm->CreateNewObjectInspector();
        QCOMPARE(cell("LeftLine"), "Wahr");
        auto* combo = qobject_cast<QComboBox*>(editorOf("LeftLine"));
        // Index 1 is read as false and index 0 as true, whatever words the translator put in the
        // list.
        combo->setCurrentIndex(1);
        QVERIFY(!selected().LeftLine);
        combo = qobject_cast<QComboBox*>(editorOf("TopLine"));
        combo->setCurrentIndex(0);
        QVERIFY(selected().TopLine);
        QCOMPARE(cell("TopLine"), "Wahr");
    }

    void deleteOnThePictureRow()
    {
        mDocument->setFigurePicture(QImage(8, 8, QImage::Format_RGB32));
        // The picture is set first and the flag cleared after, so the Delete key is the only thing
        // that can mark the project changed.
        mDocument->setProjectChanged(false);
        QCOMPARE(cell("Picture"), "(Picture)");
        QTest::keyClick(editorOf("Picture"), Qt::Key_Delete);
        QVERIFY(selected().BkgPicture.isNull());
        QCOMPARE(cell("Picture"), "(None)");
        QVERIFY(mDocument->ProjectChanged());

        // Without a picture Delete only redraws.
        mDocument->setProjectChanged(false);
        // Without a picture, Delete must still ask for one redraw but change nothing.
        QSignalSpy redraws(mDocument, &DesignerDocument::redrawWanted);
        QTest::keyClick(editorOf("Picture"), Qt::Key_Delete);
        QCOMPARE(redraws.size(), 1);
        QVERIFY(!mDocument->ProjectChanged());
        // On other rows Delete releases nothing.
        mDocument->setFigurePicture(QImage(8, 8, QImage::Format_RGB32));
        // Delete on the Font row must leave the newly set picture in place.
        QTest::keyClick(editorOf("Font"), Qt::Key_Delete);
        QVERIFY(!selected().BkgPicture.isNull());
    }

    void rowsFollowTheSelectionWhileHidden()
    {
        // The selection changes twice while the form is hidden. On show, the rows must match the
        // last selection, the label, which has seven rows and none for lines or colours.
        mForm->hide();
        mDocument->setSelectedFigureObj(2);
        mDocument->setSelectedFigureObj(1);
        mForm->show();
        QCOMPARE(keys().join(u' '), "Type XBegin YBegin Text Font HAlign Transparent");
        QCOMPARE(cell("XBegin"), "30");
        // Clearing the selection hides only the value list, not the form, and selecting again
        // shows it.
        mDocument->DeselectAll();
        QVERIFY(list().isHidden());
        mDocument->setSelectedFigureObj(2);
        QVERIFY(!list().isHidden());
        // A newly drawn round rect shows its curves as stored: 0 and 0.
        QCOMPARE(cell("Type"), "Round Rect");
        QCOMPARE(cell("XCurve"), "0");
        QCOMPARE(cell("YCurve"), "0");
    }

    void valuesFollowRedraws()
    {
        // The change is made through the document, not the inspector; both the cell and its open
        // editor must pick up 300.
        mDocument->editSelectedFigure([](TFigureObj& figure) { figure.XEnd = 300; });
        QCOMPARE(cell("XEnd"), "300");
        QCOMPARE(qobject_cast<QLineEdit*>(editorOf("XEnd"))->text(), "300");
    }

    void labelIsMeasuredAfterItsOrigin()
    {
        mDocument->setSelectedFigureObj(1);
        // The expected size is measured on a copy with the new YBegin and the document's fontDpi.
        // The check that the height exceeds 5 makes sure the measurement produced a real size.
        TFigureObj measured = selected();
        measured.YBegin = 40;
        SetXEndYEndForLabel(measured, mDocument->fontDpi());
        QVERIFY(measured.YEnd - measured.YBegin > 5);
        enter(typeInto("YBegin", "40"));
        QCOMPARE(selected().YBegin, 40);
        QCOMPARE(selected().XEnd, measured.XEnd);
        QCOMPARE(selected().YEnd, measured.YEnd);

        // Also after a text that was rejected.
        test::RecordingMessageSink messages;
        // XEnd is collapsed onto XBegin so that a label left unmeasured would show. A rejected "?"
        // must still measure it back to measured.XEnd.
        mDocument->editSelectedFigure([](TFigureObj& figure) { figure.XEnd = figure.XBegin; });
        enter(typeInto("XBegin", "?"));
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(selected().XEnd, measured.XEnd);
    }

    void colourButtons()
    {
        mDialogs->colorAnswer = QColor(255, 0, 0);
        pressEllipsis("PenColor");
        // Red (255, 0, 0) is stored as TColor 0x0000FF, with red in the lowest byte. The item also
        // keeps the picked QColor under UserRole + 2.
        QCOMPARE(selected().PenColor, TColor(0x0000FF));
        QCOMPARE(list().item(rowOf("PenColor"), 1)->data(Qt::UserRole + 2).value<QColor>(),
                 QColor(255, 0, 0));
        QVERIFY(mDocument->ProjectChanged());

        mDocument->setProjectChanged(false);
        // With no answer the fake dialog acts as Cancel. The colour dialog is still asked for a
        // second time, but the project stays unchanged.
        mDialogs->colorAnswer.reset(); // Cancel
        pressEllipsis("BrushColor");
        QCOMPARE(mDialogs->asked, QStringList({"color", "color"}));
        QVERIFY(!mDocument->ProjectChanged());
    }

    void fontButton()
    {
        mDocument->editSelectedFigure([](TFigureObj& figure) {
            figure.FontName = "DejaVu Sans";
            figure.FontSize = 12;
            figure.FontStyle = kFontItalic;
        });
        QFont chosen(QStringLiteral("DejaVu Serif"), 14);
        chosen.setBold(true);
        mDialogs->fontAnswer = FontChoice{chosen, QColor(0, 0, 255)};
        pressEllipsis("Font");
        // The dialog starts from the figure's font: family, size and italic. The answer then
        // replaces all of it. Style becomes bold only, and blue (0, 0, 255) is stored as 0xFF0000.
        QCOMPARE(mDialogs->lastFont.family(), "DejaVu Sans");
        QCOMPARE(mDialogs->lastFont.pointSize(), 12);
        QVERIFY(mDialogs->lastFont.italic());
        QCOMPARE(selected().FontName, QByteArray("DejaVu Serif"));
        QCOMPARE(selected().FontSize, 14);
        QCOMPARE(selected().FontStyle, kFontBold);
        QCOMPARE(selected().FontColor, TColor(0xFF0000));
    }

    void pictureButton()
    {
        QTemporaryDir folder;
        const QString good = folder.filePath("red.png");
        QImage red(4, 3, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(good));
        mDialogs->openAnswer = good;
        pressEllipsis("Picture");
        // The open dialog gets PictureDialogFilter, and the 4 by 3 image is loaded as the
        // background.
        QCOMPARE(mDialogs->lastFilter, PictureDialogFilter());
        QCOMPARE(selected().BkgPicture.size(), QSize(4, 3));
        QCOMPARE(cell("Picture"), "(Picture)");

        // A file that is no picture leaves the picture as it was and says why.
        const QString bad = folder.filePath("notes.gif");
        // The file has a picture extension but text content, so loading fails. The message names
        // the path, and the 4 by 3 picture stays.
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("no picture here");
        file.close();
        mDialogs->openAnswer = bad;
        test::RecordingMessageSink messages;
        pressEllipsis("Picture");
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY(messages.texts().first().contains(bad));
        QCOMPARE(selected().BkgPicture.size(), QSize(4, 3));
    }

    void textButtonOpensTheEditor()
    {
        bool editorShown = false;
        // The zero timer fires inside the modal editor's own event loop, because pressEllipsis
        // does not return while the dialog is open. Rejecting the dialog lets the test go on.
        QTimer::singleShot(0, this, [&editorShown] {
            auto* editor = qobject_cast<TEditTextForm*>(QApplication::activeModalWidget());
            editorShown = editor != nullptr;
            if (editor)
                editor->reject();
        });
        pressEllipsis("Text");
        QVERIFY(editorShown);
    }

    void savedTemplateHoldsTheEdit()
    {
        // The Transparent row writes FillTransparent.
        enter(typeInto("Transparent", "255"));
        QCOMPARE(selected().FillTransparent, 255);
        QTemporaryDir folder;
        const QString fileName = folder.filePath("card.vqt");
        QVERIFY(mDocument->saveProject(fileName));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        PageDocument read;
        // Loading back with the same fontDpi must give the three figures, with the square first
        // and its 255 kept.
        QVERIFY(LoadFromStream(file, read, mDocument->fontDpi(), PageDefaults()));
        QCOMPARE(read.figures.size(), 3);
        QCOMPARE(read.figures.first().FillTransparent, 255);
    }
};

// The test class is declared in this .cpp, so the moc output included after this line is needed
// for Q_OBJECT.
QTEST_MAIN(TestObjectInspector)
#include "tst_objectinspector.moc"
