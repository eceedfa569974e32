// The text and macro editor window.
#include "designer/ui/EditTextForm.h"

#include "config/LanguageFile.h"
#include "config/TranslateText.h"
#include "config/ui/FormTexts.h"
#include "config/ui/TranslateForm.h"
#include "designer/DesignerDocument.h"
#include "designer/LabelSize.h"
#include "designer/QrCodeEditing.h"
#include "designer/ui/FigureDialogs.h"
#include "designer/ui/ToolWindowFlags.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vq {
namespace {

// The editor opens at this size; kMacrosWidth fixes the Macros group's width, so the Text group
// takes whatever width is left in the Text tab's row.
constexpr QSize kInitialSize(479, 262);
constexpr int kMacrosWidth = 133;

// The window is small: its boxes keep narrow margins so the text and lists get the room.
constexpr int kMargin = 4;

// Creates a Layout installed on `owner` with kMargin on all four sides; the tabs, the group boxes
// and the dialog use it, while the button strip and the QR level box set zero margins themselves.
template<class Layout> Layout* compactLayout(QWidget* owner)
{
    auto* layout = new Layout(owner);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    return layout;
}

// Appends a push button to `layout`; the caption also becomes the object name, so each button
// keeps a fixed name given by its caption.
QPushButton* addButton(QHBoxLayout* layout, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(caption);
    layout->addWidget(button);
    return button;
}

} // namespace

// Every widget is built before TranslateForm runs, and showFigure comes after it, so the widgets
// hold the figure's values only once the translation is done.
TEditTextForm::TEditTextForm(DesignerDocument& document, QWidget* mainWindow)
    : QDialog(mainWindow, kToolWindowFlags)
    , mDocument(document)
{
    setObjectName(QStringLiteral("EditTextForm"));
    setWindowTitle(QStringLiteral("Editor"));
    mTabs = new QTabWidget(this);
    mTabs->addTab(createTextTab(), QStringLiteral("Text"));
    mTabs->addTab(createFormatTab(), QStringLiteral("Format"));
    auto* layout = compactLayout<QVBoxLayout>(this);
    layout->addWidget(mTabs);
    layout->addWidget(createButtons());
    resize(kInitialSize);
    TranslateForm(this, CurrentLanguageFile());
    // By this time createQrLevel has connected the text box's textChanged, so putting in the
    // figure's text also sets the QR level box.
    showFigure();
    mMacros->setFocus();
}

QWidget* TEditTextForm::createTextTab()
{
    auto* tab = new QWidget;
    auto* textGroup = new QGroupBox(QStringLiteral("Text"));
    mText = new QPlainTextEdit;
    mText->setObjectName(QStringLiteral("TextMemo"));
    mText->setLineWrapMode(QPlainTextEdit::NoWrap);
    mText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    compactLayout<QVBoxLayout>(textGroup)->addWidget(mText);
    auto* macrosGroup = new QGroupBox(QStringLiteral("Macros"));
    macrosGroup->setFixedWidth(kMacrosWidth);
    mMacros = new QListWidget;
    mMacros->setObjectName(QStringLiteral("MacrosList"));
    // Each entry keeps its untranslated text under Qt::UserRole and only kQrPresetEntry is shown
    // translated; MacrosListClick reads the UserRole value, so the inserted text never depends on
    // the shown caption.
    for (const QString& entry : EditorMacroNames() + EditorQrEntries()) {
        auto* item =
            new QListWidgetItem(entry == kQrPresetEntry ? TranslateText(entry) : entry, mMacros);
        item->setData(Qt::UserRole, entry);
    }
    // itemClicked fires on each click, so clicking the same macro twice inserts it twice.
    connect(mMacros, &QListWidget::itemClicked, this, &TEditTextForm::MacrosListClick);
    auto* macrosLayout = compactLayout<QVBoxLayout>(macrosGroup);
    macrosLayout->addWidget(mMacros);
    // createQrLevel connects to mText's textChanged, so mText must already exist here, which it
    // does since it is created above.
    macrosLayout->addWidget(createQrLevel());
    auto* layout = compactLayout<QHBoxLayout>(tab);
    layout->addWidget(textGroup);
    layout->addWidget(macrosGroup);
    return tab;
}

QWidget* TEditTextForm::createFormatTab()
{
    auto* tab = new QWidget;
    mSidesGroup = new QGroupBox(QStringLiteral("Visible line"));
    auto* sides = new QVBoxLayout(mSidesGroup);
    const QString sideNames[] = {QStringLiteral("Left"), QStringLiteral("Right"),
                                 QStringLiteral("Top"), QStringLiteral("Bottom")};
    // The boxes are stored in the order Left, Right, Top, Bottom; showFigure and values() index
    // mSides in that same order, so the three must stay in step.
    for (int i = 0; i < 4; ++i) {
        mSides[i] = new QCheckBox(sideNames[i]);
        sides->addWidget(mSides[i]);
    }
    sides->addStretch();
    // createRadioGroup stores the new QButtonGroup in mVAlign or mHAlign through its reference
    // parameter; the button ids are the entries' indexes in VAlignNames() or HAlignNames().
    mVAlignGroup = createRadioGroup(QStringLiteral("Vertical align"), VAlignNames(), mVAlign);
    QGroupBox* hAlignGroup =
        createRadioGroup(QStringLiteral("Horizontal align"), HAlignNames(), mHAlign);
    auto* pictureButtons = new QVBoxLayout;
    auto* load = new QPushButton(QStringLiteral("Load image"));
    auto* clear = new QPushButton(QStringLiteral("Clear image"));
    load->setObjectName(QStringLiteral("LoadImageButton"));
    clear->setObjectName(QStringLiteral("ClearImageButton"));
    // The picture buttons change the document at once rather than through OK, so a loaded or
    // cleared picture stays after Cancel; an empty QImage clears it.
    connect(load, &QPushButton::clicked, this, [this] { loadFigurePicture(this, mDocument); });
    connect(clear, &QPushButton::clicked, this, [this] { mDocument.setFigurePicture(QImage()); });
    pictureButtons->addWidget(load);
    pictureButtons->addWidget(clear);
    pictureButtons->addStretch();
    auto* layout = compactLayout<QHBoxLayout>(tab);
    layout->addWidget(mSidesGroup);
    layout->addWidget(mVAlignGroup);
    layout->addWidget(hAlignGroup);
    layout->addLayout(pictureButtons);
    return tab;
}

QGroupBox* TEditTextForm::createRadioGroup(const QString& title, const QStringList& entries,
                                           QButtonGroup*& group)
{
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    // The group is a child of the box, so it is released with it; each radio gets its entry's
    // index as id, which showFigure checks by and values() reads back through checkedId().
    group = new QButtonGroup(box);
    for (int i = 0; i < entries.size(); ++i) {
        auto* radio = new QRadioButton(entries.at(i));
        markListItem(radio); // a choice of the group, not a caption
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    layout->addStretch();
    return box;
}

QWidget* TEditTextForm::createButtons()
{
    auto* strip = new QWidget;
    auto* layout = new QHBoxLayout(strip);
    // Zero margins, because the strip already sits inside the dialog's compact layout.
    layout->setContentsMargins(0, 0, 0, 0);
    connect(addButton(layout, QStringLiteral("OK")), &QPushButton::clicked, this,
            &TEditTextForm::accept);
    connect(addButton(layout, QStringLiteral("Cancel")), &QPushButton::clicked, this,
            &TEditTextForm::reject);
    // The stretch keeps OK and Cancel at the left and pushes Font and Font color to the right end;
    // those two change the figure at once, not on OK.
    layout->addStretch();
    connect(addButton(layout, QStringLiteral("Font")), &QPushButton::clicked, this,
            [this] { SetFontForSelectedObject(this, mDocument); });
    connect(addButton(layout, QStringLiteral("Font color")), &QPushButton::clicked, this,
            [this] { SetFontColorForSelectedObject(this, mDocument); });
    return strip;
}

void TEditTextForm::showFigure()
{
    const TFigureObj* figure = mDocument.selectedFigure();
    // Without a selected figure the widgets keep their empty defaults.
    if (!figure)
        return;
    const EditorValues shown = EditorValuesOf(*figure);
    mText->setPlainText(shown.text);
    // A button is checked only when the figure's alignment id has one; otherwise the group stays
    // unchecked and values() then reads -1 from checkedId().
    if (QAbstractButton* v = mVAlign->button(shown.vAlign))
        v->setChecked(true);
    if (QAbstractButton* h = mHAlign->button(shown.hAlign))
        h->setChecked(true);
    const bool sides[] = {shown.leftLine, shown.rightLine, shown.topLine, shown.bottomLine};
    for (int i = 0; i < 4; ++i)
        mSides[i]->setChecked(sides[i]);
    // The rules for the figure's type decide whether the sides and the vertical align can be
    // changed and whether the Format tab (index 1) shows at all; values() reads these widgets
    // whether they are enabled or not.
    const EditorLayout layout = EditorLayoutFor(figure->FType);
    mSidesGroup->setEnabled(layout.sidesEnabled);
    mVAlignGroup->setEnabled(layout.vAlignEnabled);
    mTabs->setTabVisible(1, layout.formatTab);
}

QWidget* TEditTextForm::createQrLevel()
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("QR error correction:")));
    mQrLevel = new QComboBox;
    mQrLevel->setObjectName(QStringLiteral("QrLevelBox"));
    // The entries follow QrErrorLevel's order, L, M, Q, H, because showQrLevel and QrLevelChange
    // convert between index and level by plain casts.
    mQrLevel->addItems({QStringLiteral("L 7%"), QStringLiteral("M 15%"), QStringLiteral("Q 25%"),
                        QStringLiteral("H 30%")});
    markListItem(mQrLevel); // level names, not captions
    layout->addWidget(mQrLevel);
    // activated fires only on the user's choice, not on setCurrentIndex, so showQrLevel's own
    // index changes never rewrite the text.
    connect(mQrLevel, &QComboBox::activated, this, &TEditTextForm::QrLevelChange);
    connect(mText, &QPlainTextEdit::textChanged, this, &TEditTextForm::showQrLevel);
    showQrLevel();
    return box;
}

void TEditTextForm::showQrLevel()
{
    // Text that is not a QR code gives no level: the box is disabled and shows M as a placeholder,
    // index int(QrErrorLevel::M).
    const std::optional<QrErrorLevel> level = QrLevelOfText(mText->toPlainText());
    mQrLevel->setEnabled(level.has_value());
    const QSignalBlocker blocker(mQrLevel);
    mQrLevel->setCurrentIndex(int(level.value_or(QrErrorLevel::M)));
}

void TEditTextForm::QrLevelChange(int index)
{
    // The rewritten text sends textChanged, which runs showQrLevel again, and that shows the level
    // just chosen.
    replaceText(TextWithQrLevel(mText->toPlainText(), QrErrorLevel(index)));
}

void TEditTextForm::MacrosListClick(QListWidgetItem* item)
{
    if (!item)
        return;
    // The entry's UserRole value, not its shown caption, decides the new text; focus then goes
    // back to the text box so typing can go on.
    replaceText(TextAfterListEntry(mText->toPlainText(), item->data(Qt::UserRole).toString()));
    mText->setFocus();
}

void TEditTextForm::replaceText(const QString& text)
{
    // A macro goes at the end of the text, not at the caret; the box's own undo keeps working.
    const QString old = mText->toPlainText();
    // When the new text starts with the old one, only the tail is inserted at the end, e.g. old
    // "CQ" and new "CQ DE" inserts " DE"; otherwise the whole document is selected and replaced.
    // Either way it is a single cursor edit.
    QTextCursor cursor = mText->textCursor();
    cursor.movePosition(QTextCursor::End);
    if (text.startsWith(old)) {
        cursor.insertText(text.mid(old.size()));
    } else {
        cursor.select(QTextCursor::Document);
        cursor.insertText(text);
    }
    // Setting the cursor back leaves the caret after the inserted text.
    mText->setTextCursor(cursor);
}

EditorValues TEditTextForm::values() const
{
    // Reads every widget whether enabled or hidden; an alignment group with nothing checked gives
    // -1.
    EditorValues values;
    values.text = mText->toPlainText();
    values.vAlign = mVAlign->checkedId();
    values.hAlign = mHAlign->checkedId();
    values.leftLine = mSides[0]->isChecked();
    values.rightLine = mSides[1]->isChecked();
    values.topLine = mSides[2]->isChecked();
    values.bottomLine = mSides[3]->isChecked();
    return values;
}

void TEditTextForm::accept()
{
    // The values are read before editSelectedFigure; inside it the lambda writes them and then
    // sets the Label's end coordinates with the document's font DPI, and only after that does the
    // dialog close.
    const EditorValues edited = values();
    const int fontDpi = mDocument.fontDpi();
    mDocument.editSelectedFigure([&edited, fontDpi](TFigureObj& figure) {
        ApplyEditorValues(figure, edited);
        SetXEndYEndForLabel(figure, fontDpi);
    });
    QDialog::accept();
}

bool runTextEditor(DesignerDocument& document, QWidget* mainWindow)
{
    // Returns false before any window is built, so the editor never opens without a figure.
    if (!document.selectedFigure())
        return false;
    TEditTextForm editor(document, mainWindow);
    // Moves the editor so its centre lies on the centre of the main window's geometry; without a
    // main window the window system places it.
    if (mainWindow)
        editor.move(mainWindow->geometry().center() - editor.rect().center());
    return editor.exec() == QDialog::Accepted;
}

} // namespace vq
