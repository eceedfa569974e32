/*
 * Runs a dialog over a LabelSheetSetup built from the page, geometry and apply callback before any
 * field exists. Each length and count field is bound to one setter of that setup. A change runs
 * the setter, then showValues rewrites every field from the values the setup now holds. That
 * rewrite is done with signals blocked, so it does not run the setters again. Product choice,
 * Autosize and the first show all go through the setup the same way and then refresh the fields.
 */
#include "SetupLabelsForm.h"

#include "config/LanguageFile.h"
#include "config/ui/TranslateForm.h"
#include "print/labels/LabelProductSheet.h"
#include "print/ui/LabelProductPicker.h"
#include "utils/ui/FloatSpinEditZk.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace vq {

TSetupLabelsForm::TSetupLabelsForm(const PageDocument& page, const PageGeometry& geometry,
                                   std::function<void(const LabelSheetEdit&)> apply,
                                   QWidget* parent)
    : QDialog(parent)
    , mSetup(page, geometry, std::move(apply))
{
    setWindowTitle(QStringLiteral("Setup for labels"));
    // All eight fields are created here, before the layout and before showValues, which writes to
    // every one of them.
    LeftMarginEdit = lengthField(kLabelMarginLimits, &LabelSheetSetup::setLeftMargin);
    TopMarginEdit = lengthField(kLabelMarginLimits, &LabelSheetSetup::setTopMargin);
    HorzStepEdit = lengthField(kLabelStepLimits, &LabelSheetSetup::setHorzStep);
    VertStepEdit = lengthField(kLabelStepLimits, &LabelSheetSetup::setVertStep);
    LabelWidthEdit = lengthField(kLabelWidthLimits, &LabelSheetSetup::setLabelWidth);
    LabelHeightEdit = lengthField(kLabelHeightLimits, &LabelSheetSetup::setLabelHeight);
    ColumnsEdit = countField(kMinLabelColumns, kMaxLabelColumns, &LabelSheetSetup::setColumns);
    RowsEdit = countField(kMinLabelRows, kMaxLabelRows, &LabelSheetSetup::setRows);

    ProductPicker = new LabelProductPicker(this);
    connect(ProductPicker, &LabelProductPicker::productChosen, this,
            &TSetupLabelsForm::ProductChosen);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Product:"), ProductPicker);
    fields->addRow(QStringLiteral("Left margin:"), LeftMarginEdit);
    fields->addRow(QStringLiteral("Top margin:"), TopMarginEdit);
    fields->addRow(QStringLiteral("Hogizontal step:"), HorzStepEdit);
    fields->addRow(QStringLiteral("Vertical step:"), VertStepEdit);
    fields->addRow(QStringLiteral("Label width:"), LabelWidthEdit);
    fields->addRow(QStringLiteral("Label height:"), LabelHeightEdit);
    fields->addRow(QStringLiteral("Columns:"), ColumnsEdit);
    fields->addRow(QStringLiteral("Rows:"), RowsEdit);
    auto* autosize = new QPushButton(QStringLiteral("Autosize"), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    connect(autosize, &QPushButton::clicked, this, &TSetupLabelsForm::AutosizeButtonClick);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(autosize);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // Fills the fields with the setup's starting values before the dialog is shown; showEvent
    // refreshes them again after the first show.
    showValues();
    TranslateForm(this, CurrentLanguageFile());
}

TFloatSpinEditZk* TSetupLabelsForm::lengthField(const LabelFieldLimits& limits,
                                                void (LabelSheetSetup::*rule)(double))
{
    auto* field = new TFloatSpinEditZk(this);
    // One decimal place, stepping by 1 per arrow click, within the limits of each field.
    field->setDecimal(1);
    field->setIncrement(1);
    field->setMinValue(limits.min);
    field->setMaxValue(limits.max);
    // The lambda captures the member-function pointer, so one helper serves all six lengths;
    // showValues follows because the rule may leave other values than the one typed.
    connect(field, &TFloatSpinEditZk::valueChanged, this, [this, rule](double value) {
        (mSetup.*rule)(value);
        showValues();
    });
    return field;
}

QSpinBox* TSetupLabelsForm::countField(int min, int max, void (LabelSheetSetup::*rule)(int))
{
    auto* field = new QSpinBox(this);
    field->setRange(min, max);
    connect(field, &QSpinBox::valueChanged, this, [this, rule](int value) {
        (mSetup.*rule)(value);
        showValues();
    });
    return field;
}

void TSetupLabelsForm::showValues()
{
    const LabelSheetValues& v = mSetup.values();
    const std::pair<TFloatSpinEditZk*, double> lengths[] = {
        {LeftMarginEdit, v.leftMargin}, {TopMarginEdit, v.topMargin},
        {HorzStepEdit, v.horzStep},     {VertStepEdit, v.vertStep},
        {LabelWidthEdit, v.labelWidth}, {LabelHeightEdit, v.labelHeight}};
    for (const auto& [field, value] : lengths) {
        // Without the blocker, setValue would emit valueChanged and rerun the rule, which calls
        // showValues again and rewrites fields mid-loop.
        const QSignalBlocker blocker(field);
        field->setValue(value);
    }
    // Columns and rows are refreshed the same way, also with their signals blocked.
    for (const auto& [field, value] : {std::pair{ColumnsEdit, v.columns}, {RowsEdit, v.rows}}) {
        const QSignalBlocker blocker(field);
        field->setValue(value);
    }
}

void TSetupLabelsForm::setCatalogue(const LabelCatalogue& catalogue)
{
    ProductPicker->setCatalogue(catalogue);
}

void TSetupLabelsForm::ProductChosen(int index)
{
    const LabelProductSheet sheet = SheetOfLabelProduct(ProductPicker->products().at(index));
    // A product whose sheet does not fit is ignored: the page and the fields keep their current
    // values.
    if (!sheet.fits())
        return;
    // Paper and label values go to the setup in one call, then every field shows the result.
    mSetup.applyProduct(sheet.paper, sheet.values);
    showValues();
}

void TSetupLabelsForm::AutosizeButtonClick()
{
    mSetup.autosize();
    showValues();
}

void TSetupLabelsForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // mSetup.shown() runs on the first show only; later shows only do the base handling.
    if (mShown)
        return;
    mShown = true;
    mSetup.shown();
    showValues();
}

} // namespace vq
