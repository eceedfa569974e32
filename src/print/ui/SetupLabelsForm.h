// The label sheet setup dialog: margins, steps, label size and counts, applied as they change.
#pragma once

#include "print/LabelSheetSetup.h"

#include <QDialog>

class QSpinBox;

namespace vq {

class LabelProductPicker;
class TFloatSpinEditZk;
struct LabelCatalogue;

// Every change runs its rule at once through LabelSheetSetup, which applies the values to the
// designer's page; the fields then show the values the rules left. "Close" keeps every change.
// A label product fills the fields (and the page's paper) at once; they stay editable.
class TSetupLabelsForm : public QDialog
{
    Q_OBJECT

public:
    // `page` gives the starting values; `geometry` (the designer's, at its page scale) must
    // outlive the dialog; `apply` takes each change to the designer's page.
    TSetupLabelsForm(const PageDocument& page, const PageGeometry& geometry,
                     std::function<void(const LabelSheetEdit&)> apply, QWidget* parent = nullptr);

    TFloatSpinEditZk* LeftMarginEdit;
    TFloatSpinEditZk* TopMarginEdit;
    TFloatSpinEditZk* HorzStepEdit;
    TFloatSpinEditZk* VertStepEdit;
    TFloatSpinEditZk* LabelWidthEdit;
    TFloatSpinEditZk* LabelHeightEdit;
    QSpinBox* ColumnsEdit;
    QSpinBox* RowsEdit;
    LabelProductPicker* ProductPicker;

    // The label products the "Product" field offers.
    void setCatalogue(const LabelCatalogue& catalogue);
    void AutosizeButtonClick();
    // Fills every field from product `index` of the picker in one application.
    void ProductChosen(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    TFloatSpinEditZk* lengthField(const LabelFieldLimits& limits,
                                  void (LabelSheetSetup::*rule)(double));
    QSpinBox* countField(int min, int max, void (LabelSheetSetup::*rule)(int));
    // Shows the values the rules left, without running the rules again.
    void showValues();

    LabelSheetSetup mSetup;
    bool mShown = false;
};

} // namespace vq
