/*
 * Builds the setup dialog: three tabs of named widgets, translated once in the constructor with
 * the language file chosen in the ini. Each time the dialog is shown, the widgets are filled from
 * setupDialogValues(mIni, mFields). OK reads them back into a Settings value, writes it to the ini
 * and the field set, then saves the ini. Cancel only rejects. The dialog holds mIni and mFields by
 * reference, so both must outlive it. The language list is read again from the program folder each
 * time it is shown and each time it drops down.
 */
#include "config/ui/SetupForm.h"

#include "config/LanguageFile.h"
#include "config/ZkIniFile.h"
#include "config/ui/DropDownComboBox.h"
#include "config/ui/FormTexts.h"
#include "config/ui/TranslateForm.h"
#include "utils/ui/DialogService.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <limits>

namespace vq {
namespace {

// Sets the object name and returns the same pointer, so a widget can be created and named in one
// expression.
template<typename Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QSpinBox* spinField(const char* name, int minimum, int maximum)
{
    auto* spin = named(new QSpinBox, name);
    spin->setRange(minimum, maximum);
    return spin;
}

// Adds every sample text and fixes the height to exactly N rows, so no row is hidden and no scroll
// space is left.
template<std::size_t N> QListWidget* listBox(const char* name, const std::array<QString, N>& items)
{
    auto* list = named(new QListWidget, name);
    for (const QString& item : items)
        list->addItem(item);
    // Row 0's height is used for every row, plus the frame at top and bottom: for example, rows of
    // 16 and a frame of 1 with four items give 16*4+2 = 66.
    list->setFixedHeight(list->sizeHintForRow(0) * int(N) + 2 * list->frameWidth());
    return list;
}

// The selected row, or -1 when no row is selected.
int selectedRow(const QListWidget* list)
{
    // Only the first selected item is used.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.constFirst());
}

void selectRow(QListWidget* list, int row)
{
    // Clearing first means a row outside the list, such as -1 or a bad stored index, leaves
    // nothing selected, because item() then returns null.
    list->clearSelection();
    if (QListWidgetItem* item = list->item(row))
        item->setSelected(true);
}

// Checks the button with `id`; none when no button has it.
void checkButton(QButtonGroup* group, int id)
{
    // An exclusive group keeps one button checked, so exclusivity is lifted while the states are
    // set. This lets an unknown id leave every button unchecked; exclusivity is then restored.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons())
        button->setChecked(group->id(button) == id);
    group->setExclusive(true);
}

QGroupBox* groupBox(const QString& title, QLayout* layout)
{
    auto* box = new QGroupBox(title);
    box->setLayout(layout);
    return box;
}

} // namespace

// A tool window that stays above the others.
TSetupForm::TSetupForm(TZkIniFile& ini, const QString& programFolder,
                       MainWindowSettingFields& fields, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , mIni(ini)
    , mProgramFolder(programFolder)
    , mFields(fields)
{
    setObjectName(QStringLiteral("SetupForm"));
    setWindowTitle(QStringLiteral("Setup"));
    auto* tabs = named(new QTabWidget, "PageControl");
    tabs->addTab(createGeneralTab(), QStringLiteral("General"));
    tabs->addTab(createFormatsTab(), QStringLiteral("Formats"));
    tabs->addTab(createTemplateTab(), QStringLiteral("QSO Template"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(createButtons());
    // The dialog takes its layout's size and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Runs after all tabs and buttons exist, so every caption created above is seen by the
    // translation. The language name comes from the ini.
    TranslateForm(this,
                  languageFilePath(programFolder, ini.ReadString(kSectionLanguage, kKeyLanguage)));
}

QWidget* TSetupForm::createGeneralTab()
{
    mQSLFormEdit = named(new QLineEdit, "QSLFormEdit");
    mBrowseVelloquartButton =
        named(new QPushButton(QStringLiteral("Open")), "BrowseVelloquartButton");
    connect(mBrowseVelloquartButton, &QPushButton::clicked, this,
            &TSetupForm::BrowseVelloquartButtonClick);
    auto* defaults = new QHBoxLayout;
    defaults->addWidget(new QLabel(QStringLiteral("Template")));
    defaults->addWidget(mQSLFormEdit, 1);
    defaults->addWidget(mBrowseVelloquartButton);

    auto* lanCombo = named(new DropDownComboBox, "LanComboBox");
    // The handler refreshes the item list just before it drops down, keeping the current choice
    // where the file still exists.
    lanCombo->setDropDownHandler([this] { LanComboBoxDropDown(); });
    mLanComboBox = lanCombo;
    auto* language = new QVBoxLayout;
    language->addWidget(new QLabel(QStringLiteral("Select language (need reload)")));
    language->addWidget(mLanComboBox);

    mQSOCountOnQSLEdit = spinField("QSOCountOnQSLEdit", kMinQSOCountOnQSL, kMaxQSOCountOnQSL);
    mQSOCountOnLogEdit = spinField("QSOCountOnLogEdit", kMinQSOCountOnPaper, kMaxQSOCountOnPaper);
    // No limit: the whole int range is allowed.
    mPointsBetweenQSOEdit = spinField("PointsBetweenQSOEdit", std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max());
    mDrawEmptyLinesCheckBox =
        named(new QCheckBox(QStringLiteral("Draw empty lines")), "DrawEmptyLinesCheckBox");
    auto* counts = new QFormLayout;
    counts->addRow(QStringLiteral("QSO count on QSL"), mQSOCountOnQSLEdit);
    counts->addRow(QStringLiteral("QSO count on log page"), mQSOCountOnLogEdit);
    counts->addRow(QStringLiteral("Points between QSOs"), mPointsBetweenQSOEdit);
    counts->addRow(mDrawEmptyLinesCheckBox);

    auto* page = named(new QWidget, "GeneralTabSheet");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(groupBox(QStringLiteral("Defaults"), defaults));
    layout->addWidget(groupBox(QStringLiteral("Language"), language));
    layout->addWidget(groupBox(QStringLiteral("QSO count"), counts));
    return page;
}

QWidget* TSetupForm::createFormatsTab()
{
    mDateFormatListBox = listBox("DateFormatListBox", kDateFormatSamples);
    mFreqFormatListBox = listBox("FreqFormatListBox", kFreqFormatSamples);
    auto* dates = new QVBoxLayout;
    dates->addWidget(mDateFormatListBox);
    auto* freqs = new QVBoxLayout;
    freqs->addWidget(mFreqFormatListBox);
    auto* lists = new QHBoxLayout;
    lists->addWidget(groupBox(QStringLiteral("Date format"), dates));
    lists->addWidget(groupBox(QStringLiteral("Freq format"), freqs));

    mSortByRadioGroup = new QButtonGroup(this);
    auto* sortItems = new QVBoxLayout;
    for (int i = 0; i < int(kSortOptionTexts.size()); ++i) {
        auto* item = new QRadioButton(kSortOptionTexts[i]);
        // The sort texts are data, so translation must leave them alone. The button id equals the
        // index i, so checkedId() gives back the stored sort option.
        markListItem(item);
        mSortByRadioGroup->addButton(item, i);
        sortItems->addWidget(item);
    }
    auto* sortBy = named(groupBox(QStringLiteral("Sort QSO by"), sortItems), "SortByRadioGroup");

    auto* page = named(new QWidget, "FormatsTabSheet");
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(lists);
    layout->addWidget(sortBy);
    layout->addStretch();
    return page;
}

QWidget* TSetupForm::createTemplateTab()
{
    mCallTempEdit = named(new QLineEdit, "CallTempEdit");
    mViaTempEdit = named(new QLineEdit, "ViaTempEdit");
    mModeTempEdit = named(new QLineEdit, "ModeTempEdit");
    mOperatorTempEdit = named(new QLineEdit, "OperatorTempEdit");
    mNoteTempEdit = named(new QLineEdit, "NoteTempEdit");
    mUseTempletCheckBox =
        named(new QCheckBox(QStringLiteral("Use template")), "UseTempletCheckBox");
    mViaDetermineCheckBox =
        named(new QCheckBox(QStringLiteral("Auto-determine field Via")), "ViaDetermineCheckBox");

    auto* page = named(new QWidget, "QSOTemplateTabSheet");
    auto* layout = new QFormLayout(page);
    layout->addRow(QStringLiteral("Call"), mCallTempEdit);
    layout->addRow(QStringLiteral("Via"), mViaTempEdit);
    layout->addRow(QStringLiteral("Mode"), mModeTempEdit);
    layout->addRow(QStringLiteral("Operator"), mOperatorTempEdit);
    layout->addRow(QStringLiteral("Note"), mNoteTempEdit);
    layout->addRow(mUseTempletCheckBox);
    layout->addRow(mViaDetermineCheckBox);
    return page;
}

QWidget* TSetupForm::createButtons()
{
    mOKButton = named(new QPushButton(QStringLiteral("OK")), "OKButton");
    // Enter in the dialog activates OK.
    mOKButton->setDefault(true);
    auto* cancel = named(new QPushButton(QStringLiteral("Cancel")), "CancelButton");
    connect(mOKButton, &QPushButton::clicked, this, &TSetupForm::OKButtonClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QWidget;
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(mOKButton);
    layout->addWidget(cancel);
    return buttons;
}

void TSetupForm::showEvent(QShowEvent* event)
{
    // The base handler runs first. The values are then reloaded on every show, so edits dropped
    // with Cancel do not reappear next time.
    QDialog::showEvent(event);
    FormShow();
}

void TSetupForm::FormShow()
{
    showValues(setupDialogValues(mIni, mFields));
    // Focus on OK, so Enter accepts the values at once.
    mOKButton->setFocus();
}

void TSetupForm::showValues(const Settings& values)
{
    mQSLFormEdit->setText(values.DefaultPrintForm);
    // The list is refilled before the stored language is looked up. A language whose file is gone
    // gives index -1, which shows no selection.
    fillLanguageList();
    mLanComboBox->setCurrentIndex(mLanComboBox->findText(values.Language, Qt::MatchFixedString));
    mQSOCountOnQSLEdit->setValue(values.QSOCountOnQSL);
    mPointsBetweenQSOEdit->setValue(values.PointsBetweenQSO);
    mQSOCountOnLogEdit->setValue(values.QSOCountOnPaper);
    // An out-of-range stored format index selects nothing rather than failing.
    selectRow(mDateFormatListBox, values.DateFormat);
    selectRow(mFreqFormatListBox, values.FreqFormat);
    mDrawEmptyLinesCheckBox->setChecked(values.DrawEmptyLines);
    // A sort option that matches no button leaves all of them unchecked.
    checkButton(mSortByRadioGroup, values.SortOption);
    mCallTempEdit->setText(values.SampleQso.Call);
    mViaTempEdit->setText(values.SampleQso.Via);
    mModeTempEdit->setText(values.SampleQso.Mode);
    mOperatorTempEdit->setText(values.SampleQso.Operator);
    mNoteTempEdit->setText(values.SampleQso.Note);
    mUseTempletCheckBox->setChecked(values.UseQsoTemplate);
    mViaDetermineCheckBox->setChecked(values.ViaDetermine);
}

Settings TSetupForm::chosenValues() const
{
    Settings values;
    values.DefaultPrintForm = mQSLFormEdit->text();
    // With no item chosen the language is stored empty, not as whatever text the box holds.
    values.Language = mLanComboBox->currentIndex() < 0 ? QString() : mLanComboBox->currentText();
    values.QSOCountOnQSL = mQSOCountOnQSLEdit->value();
    values.DrawEmptyLines = mDrawEmptyLinesCheckBox->isChecked();
    values.PointsBetweenQSO = mPointsBetweenQSOEdit->value();
    values.QSOCountOnPaper = mQSOCountOnLogEdit->value();
    // -1 when nothing is selected; checkedId() below also gives -1 when no button is checked.
    values.DateFormat = selectedRow(mDateFormatListBox);
    values.FreqFormat = selectedRow(mFreqFormatListBox);
    values.SortOption = mSortByRadioGroup->checkedId();
    values.SampleQso.Call = mCallTempEdit->text();
    values.SampleQso.Via = mViaTempEdit->text();
    values.SampleQso.Mode = mModeTempEdit->text();
    values.SampleQso.Operator = mOperatorTempEdit->text();
    values.SampleQso.Note = mNoteTempEdit->text();
    values.UseQsoTemplate = mUseTempletCheckBox->isChecked();
    values.ViaDetermine = mViaDetermineCheckBox->isChecked();
    return values;
}

void TSetupForm::fillLanguageList()
{
    // Clearing drops the current choice; callers select it again after the refill.
    mLanComboBox->clear();
    mLanComboBox->addItems(languageFileNames(mProgramFolder));
}

void TSetupForm::LanComboBoxDropDown()
{
    // The folder is read again: files added or removed since the dialog opened show up.
    const QString chosen = mLanComboBox->currentText();
    fillLanguageList();
    // The previous choice is found again by text; if its file was removed, the index is -1 and the
    // box shows nothing.
    mLanComboBox->setCurrentIndex(mLanComboBox->findText(chosen, Qt::MatchFixedString));
}

void TSetupForm::BrowseVelloquartButtonClick()
{
    const QString current = mQSLFormEdit->text();
    // The browse starts in the folder of the current form. An empty edit passes an empty folder,
    // and a bare file name gives ".".
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current).path();
    const QString chosen = dialogs().openFileName(this, QStringLiteral("Velloquart form"), folder,
                                                  QStringLiteral("Print form (*.vqt)"));
    // An empty result means the user cancelled, so the current form path is kept.
    if (!chosen.isEmpty())
        mQSLFormEdit->setText(chosen);
}

void TSetupForm::OKButtonClick()
{
    // The widgets still exist after accept() hides the dialog, so their values can be read
    // afterwards.
    accept();
    const Settings values = chosenValues();
    writeSetupSettings(mIni, values);
    // The same values go to the ini and to the field set the caller passed in, so both stay in
    // step.
    copySetupFields(values, mFields);
    // Saved now rather than at exit: a crash later must not lose what was just set.
    mIni.SaveIfChanged();
}

} // namespace vq
