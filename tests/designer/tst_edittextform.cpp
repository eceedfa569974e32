// The text and macro editor driven like a user: macro clicks, OK and Cancel per kind, the Format
// tab per kind, and the font and picture buttons that act at once.
#include "config/LanguageFile.h"
#include "designer/DesignerDocument.h"
#include "designer/LabelSize.h"
#include "designer/ui/EditTextForm.h"
#include "support/FakeDialogService.h"
#include "support/FigureBuilder.h"
#include "support/RecordingMessageSink.h"
#include "utils/CodePage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace vq;

namespace {

// The box runs from 20,20 to 120,60, with all four sides on, centred text and a fixed font. This
// gives the form known values to show and to write back.
TFigureObj figureOf(TFigureType type)
{
    TFigureObj figure = test::figureAt(type, 20, 20, 120, 60);
    if (type == TFigureType::ftLabel) {
        // A label starts as a 5 by 5 box, so a later resize shows up clearly.
        figure.XEnd = figure.XBegin + 5; // as drawn: a 5 by 5 box
        figure.YEnd = figure.YBegin + 5;
    }
    figure.FontName = "DejaVu Sans";
    figure.FontSize = 12;
    figure.HAlign = THAlign::haCentre;
    figure.LeftLine = figure.RightLine = figure.TopLine = figure.BottomLine = true;
    return figure;
}

// Buttons are found by object name, not by caption, so a lookup still works when the captions are
// translated.
QPushButton* button(QWidget& form, const QString& name)
{
    return form.findChild<QPushButton*>(name);
}

// A group is found by its visible title, and the result is null when no title matches.
QGroupBox* group(QWidget& form, const QString& title)
{
    for (QGroupBox* box : form.findChildren<QGroupBox*>()) {
        if (box->title() == title)
            return box;
    }
    return nullptr;
}

QRadioButton* radio(QWidget& form, const QString& groupTitle, const QString& text)
{
    // A radio button is found by its text, searching only inside the named group, because "Top",
    // "Left" and "Centre" appear in more than one group.
    for (QRadioButton* r : group(form, groupTitle)->findChildren<QRadioButton*>()) {
        if (r->text() == text)
            return r;
    }
    return nullptr;
}

QCheckBox* side(QWidget& form, const QString& text)
{
    // A side check box is found by its caption anywhere in the form. The first match wins.
    for (QCheckBox* box : form.findChildren<QCheckBox*>()) {
        if (box->text() == text)
            return box;
    }
    return nullptr;
}

} // namespace

class TestEditTextForm : public QObject
{
    Q_OBJECT

private:
    // A new document and dialog service are created in init and deleted in cleanup, so no test
    // sees what another one left behind.
    DesignerDocument* mDocument = nullptr;
    // Tests set the answers on this object before clicking a button that opens a dialog.
    test::FakeDialogService* mDialogs = nullptr;

    void select(const TFigureObj& figure)
    {
        // The page is left holding only this figure, so index 0 selects it.
        mDocument->editPage([&figure](PageDocument& page) { page.figures = {figure}; });
        mDocument->setSelectedFigureObj(0);
        // The changed flag is cleared after setup, so a later ProjectChanged() can only come from
        // the form.
        mDocument->setProjectChanged(false);
    }
    // This returns the figure as the document holds it, which is where the form writes on OK or on
    // its instant buttons.
    const TFigureObj& selected() const { return *mDocument->selectedFigure(); }
    QPlainTextEdit* textBox(QWidget& form) const
    {
        return form.findChild<QPlainTextEdit*>("TextMemo");
    }
    void clickMacro(QWidget& form, const QString& name) const
    {
        // first() requires the name to be in the list.
        auto* macros = form.findChild<QListWidget*>("MacrosList");
        QListWidgetItem* item = macros->findItems(name, Qt::MatchExactly).first();
        // The list is scrolled first so that the item's rectangle lies inside the viewport. Only
        // then does a click at its centre land on the item the way a user's click would.
        macros->scrollToItem(item);
        QTest::mouseClick(macros->viewport(), Qt::LeftButton, {},
                          macros->visualItemRect(item).center());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(setCodePage(QStringLiteral("windows-1251"))); }
    void init()
    {
        mDocument = new DesignerDocument;
        mDialogs = new test::FakeDialogService;
    }
    void cleanup()
    {
        // The objects are deleted in the reverse order of their creation in init.
        delete mDialogs;
        delete mDocument;
    }

    void windowAndControls()
    {
        select(figureOf(TFigureType::ftSquare));
        TEditTextForm form(*mDocument, nullptr);
        QCOMPARE(form.windowTitle(), "Editor");
        // The form opens at a fixed size, and the Macros group has a fixed width.
        QCOMPARE(form.size(), QSize(479, 262));
        auto* tabs = form.findChild<QTabWidget*>();
        QCOMPARE(tabs->tabText(0), "Text");
        QCOMPARE(tabs->tabText(1), "Format");
        for (const char* name : {"OK", "Cancel", "Font", "Font color"})
            QVERIFY2(button(form, name), qPrintable(name));
        auto* macros = form.findChild<QListWidget*>("MacrosList");
        // The 117 macros, then the QR code entries.
        QCOMPARE(macros->count(), 122);
        QCOMPARE(macros->item(0)->text(), "CALL");
        QCOMPARE(macros->item(117)->text(), "QRCODE");
        QCOMPARE(group(form, "Macros")->width(), 133);
        QCOMPARE(textBox(form)->lineWrapMode(), QPlainTextEdit::NoWrap);
    }

    void macrosAreAppendedAtTheEnd()
    {
        TFigureObj figure = figureOf(TFigureType::ftSquare);
        figure.Text = "TNX\r\nQSO ";
        select(figure);
        TEditTextForm form(*mDocument, nullptr);
        form.show();
        QPlainTextEdit* text = textBox(form);
        text->moveCursor(QTextCursor::Start); // the caret does not matter
        clickMacro(form, "CALL");
        clickMacro(form, "QSO_DATE");
        // Each click appends its name in brackets straight after the existing text, with no
        // separator. The stored \r\n shows as \n in the box.
        QCOMPARE(text->toPlainText(), "TNX\nQSO [CALL][QSO_DATE]");
        // The caret ends after the last inserted macro.
        QCOMPARE(text->textCursor().position(), text->toPlainText().size());
        // The form writes nothing until OK.
        QCOMPARE(selected().Text, QByteArray("TNX\r\nQSO ")); // nothing written before OK
        button(form, "OK")->click();
        QCOMPARE(selected().Text, QByteArray("TNX\r\nQSO [CALL][QSO_DATE]"));
        // The flag was cleared in select, so it can only be set here by OK.
        QVERIFY(mDocument->ProjectChanged());
    }

    void qrCodeEntriesAndErrorLevel()
    {
        TFigureObj figure = figureOf(TFigureType::ftSquare);
        figure.Text = "To: [CALL]";
        select(figure);
        TEditTextForm form(*mDocument, nullptr);
        form.show();
        QPlainTextEdit* text = textBox(form);
        auto* level = form.findChild<QComboBox*>("QrLevelBox");
        // The level box is enabled only once the text carries a QR code marker.
        QVERIFY(!level->isEnabled()); // not a QR code yet
        clickMacro(form, "QRCODE");   // in front, on a line of its own
        // QRCODE goes in front of the text on its own line, while ordinary macros go at the end.
        QCOMPARE(text->toPlainText(), "[QRCODE]\nTo: [CALL]");
        QVERIFY(level->isEnabled());
        // A new marker starts at index 1.
        QCOMPARE(level->currentIndex(), 1); // M
        level->setCurrentIndex(3);
        // setCurrentIndex does not emit activated, so the signal is sent by hand the way a user's
        // choice would send it. Index 3 turns the marker into [QRCODE:H].
        emit level->activated(3);
        QCOMPARE(text->toPlainText(), "[QRCODE:H]\nTo: [CALL]");
        clickMacro(form, "QR code for bureau sorting (proposal)");
        // A ready-made entry brings its own plain [QRCODE] marker, so the :H choice is not carried
        // into the new text.
        QVERIFY(text->toPlainText().startsWith("[QRCODE]\nFrom: [STATION_CALLSIGN]\n"));
        text->undo(); // the box's undo takes the ready content back in one step
        QCOMPARE(text->toPlainText(), "[QRCODE:H]\nTo: [CALL]");
        button(form, "OK")->click();
        QCOMPARE(selected().Text, QByteArray("[QRCODE:H]\r\nTo: [CALL]"));
    }

    void okWritesTextAlignmentAndSides()
    {
        select(figureOf(TFigureType::ftSquare));
        TEditTextForm form(*mDocument, nullptr);
        textBox(form)->setPlainText(QString::fromUtf8("Спасибо\n[QSL]"));
        // The controls are changed without showing the form. OK reads whatever state they hold.
        radio(form, "Vertical align", "Bottom")->setChecked(true);
        radio(form, "Horizontal align", "Right")->setChecked(true);
        side(form, "Top")->setChecked(false);
        button(form, "OK")->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(selected().Text, QByteArray("\xd1\xef\xe0\xf1\xe8\xe1\xee\r\n[QSL]"));
        QCOMPARE(selected().VAlign, TVAlign::vaBottom);
        QCOMPARE(selected().HAlign, THAlign::haRight);
        // Only Top was cleared, so Left and the other sides keep the figure's true value.
        QVERIFY(selected().LeftLine && !selected().TopLine);
    }

    void cancelWritesNothing()
    {
        select(figureOf(TFigureType::ftSquare));
        TEditTextForm form(*mDocument, nullptr);
        textBox(form)->setPlainText("changed");
        radio(form, "Horizontal align", "Left")->setChecked(true);
        side(form, "Left")->setChecked(false);
        button(form, "Cancel")->click();
        QCOMPARE(form.result(), int(QDialog::Rejected));
        // The expected figure is rebuilt from scratch. Selected is set because
        // setSelectedFigureObj marks the figure, so comparing whole figures proves that no field
        // was written.
        TFigureObj unchanged = figureOf(TFigureType::ftSquare);
        unchanged.Selected = true;
        QCOMPARE(selected(), unchanged);
        // Cancel also leaves the changed flag as select cleared it.
        QVERIFY(!mDocument->ProjectChanged());
    }

    void formatTabPerKind_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("formatTab");
        QTest::addColumn<bool>("sides");
        QTest::addColumn<bool>("vAlign");
        QTest::newRow("square") << int(TFigureType::ftSquare) << true << true << true;
        QTest::newRow("round rect: sides disabled")
            << int(TFigureType::ftRoundRect) << true << false << true;
        QTest::newRow("label: no format tab") << int(TFigureType::ftLabel) << false << true << true;
        QTest::newRow("group field: vertical align disabled")
            << int(TFigureType::ftField) << true << true << false;
    }
    void formatTabPerKind()
    {
        QFETCH(int, type);
        QFETCH(bool, formatTab);
        QFETCH(bool, sides);
        QFETCH(bool, vAlign);
        TFigureObj figure = figureOf(TFigureType(type));
        // RightLine is turned off and the alignment set to vaCentre, which differ from figureOf's
        // setup. That way the checks below show the controls mirror this figure and not fixed
        // defaults.
        figure.RightLine = false;
        figure.VAlign = TVAlign::vaCentre;
        select(figure);
        TEditTextForm form(*mDocument, nullptr);
        // Tab 1 is the Format tab. It is hidden for labels, not removed.
        QCOMPARE(form.findChild<QTabWidget*>()->isTabVisible(1), formatTab);
        QCOMPARE(group(form, "Visible line")->isEnabled(), sides);
        QCOMPARE(group(form, "Vertical align")->isEnabled(), vAlign);
        QVERIFY(group(form, "Horizontal align")->isEnabled());
        QVERIFY(radio(form, "Vertical align", "Centre")->isChecked());
        QVERIFY(!side(form, "Right")->isChecked());
        // OK writes alignment and sides for every kind; hidden and disabled controls carry the
        // values the figure had.
        textBox(form)->setPlainText("x");
        button(form, "OK")->click();
        QCOMPARE(selected().VAlign, TVAlign::vaCentre);
        QCOMPARE(selected().HAlign, THAlign::haCentre);
        QVERIFY(selected().LeftLine && !selected().RightLine);
    }

    void labelBoxFollowsItsText()
    {
        select(figureOf(TFigureType::ftLabel));
        {
            TEditTextForm cancelled(*mDocument, nullptr);
            cancelled.reject();
        }
        QCOMPARE(selected().Text, QByteArray());
        QCOMPARE(selected().XEnd - selected().XBegin, 5);
        QCOMPARE(selected().YEnd - selected().YBegin, 5);

        TEditTextForm form(*mDocument, nullptr);
        textBox(form)->setPlainText("abc\nde");
        // On a label, OK also resizes the box to fit the new text.
        button(form, "OK")->click();
        TFigureObj oneLine = selected();
        oneLine.Text = "abc";
        // The expected size is worked out with the same sizing function and the document's font
        // DPI, for a single line holding the longest line, "abc".
        SetXEndYEndForLabel(oneLine, mDocument->fontDpi());
        QCOMPARE(selected().XEnd, oneLine.XEnd); // the width of "abc"
        // The box is as wide as "abc" and twice as tall as one line, because the text has two
        // lines.
        QCOMPARE(selected().YEnd - selected().YBegin, 2 * (oneLine.YEnd - oneLine.YBegin));
    }

    void translatedCaptionsKeepMacrosAndChoices()
    {
        // The folder and its language file are removed when the folder goes out of scope at the
        // end of the test.
        QTemporaryDir folder;
        const QString path = folder.filePath("Deutsch.lng");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is a UTF-8 byte order mark followed by key=value lines ending in \r\n.
        file.write("\xEF\xBB\xBF"
                   "Editor=Bearbeiten\r\nLeft=Links\r\nTop=Oben\r\n"
                   "CALL=RUFZEICHEN\r\nFont color=Schriftfarbe\r\n");
        file.close();
        // Captions are translated while the form is being built, so the language is reset right
        // after construction. This keeps the file from affecting later tests, while the form keeps
        // its German captions.
        setCurrentLanguageFile(path);
        select(figureOf(TFigureType::ftSquare));
        TEditTextForm form(*mDocument, nullptr);
        setCurrentLanguageFile(QString());
        QCOMPARE(form.windowTitle(), "Bearbeiten");
        QVERIFY(side(form, "Links"));
        QVERIFY(button(form, "Font color")); // found by its name; its caption is translated
        QCOMPARE(button(form, "Font color")->text(), "Schriftfarbe");
        // The macro names and the alignment choices are data and stay as they are.
        QCOMPARE(form.findChild<QListWidget*>("MacrosList")->item(0)->text(), "CALL");
        // "Top" still appears among the alignment choices even though the file translates Top,
        // because only the side check box caption is translated.
        QVERIFY(radio(form, "Vertical align", "Top"));
        QVERIFY(radio(form, "Horizontal align", "Left"));
    }

    void fontAndPictureActAtOnceAndStayAfterCancel()
    {
        TFigureObj figure = figureOf(TFigureType::ftSquare);
        // The figure starts with a 2 by 2 picture, so clearing it can be seen.
        figure.BkgPicture = QImage(2, 2, QImage::Format_RGB32);
        select(figure);
        TEditTextForm form(*mDocument, nullptr);
        // The Font button writes the dialog's font to the figure at once, without waiting for OK.
        mDialogs->fontAnswer = FontChoice{QFont(QStringLiteral("DejaVu Serif"), 20), Qt::red};
        button(form, "Font")->click();
        QCOMPARE(selected().FontSize, 20);
        mDialogs->colorAnswer = QColor(0, 255, 0);
        button(form, "Font color")->click();
        // Green 0,255,0 becomes 0x00FF00. The green byte sits in the middle whichever order red
        // and blue take.
        QCOMPARE(selected().FontColor, TColor(0x00FF00));
        button(form, "ClearImageButton")->click();
        QVERIFY(selected().BkgPicture.isNull());
        // The path does not exist, so loading fails. The failure gives exactly one message, and
        // the cleared picture stays null.
        mDialogs->openAnswer = QStringLiteral("/nonexistent/picture.bmp");
        test::RecordingMessageSink messages;
        button(form, "LoadImageButton")->click();
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY(selected().BkgPicture.isNull());
        // Cancel does not undo what the instant buttons wrote, and those writes also set the
        // changed flag.
        button(form, "Cancel")->click();
        QCOMPARE(selected().FontName, QByteArray("DejaVu Serif"));
        QCOMPARE(selected().FontColor, TColor(0x00FF00));
        QVERIFY(mDocument->ProjectChanged());
    }
};

// QTEST_MAIN is used because this case builds real widgets.
QTEST_MAIN(TestEditTextForm)
#include "tst_edittextform.moc"
