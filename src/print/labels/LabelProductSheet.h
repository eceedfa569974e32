// What a label product gives the label sheet setup: the paper and the sheet values, or why the
// product cannot be set up as a sheet of equal labels.
#pragma once

#include "print/LabelSheetSetup.h"
#include "print/labels/LabelProduct.h"

namespace vq {

struct LabelProductSheet
{
    LabelSheetPaper paper;
    LabelSheetValues values;
    // Why the product cannot be chosen, in the interface language; empty when it can.
    QString reason;

    bool fits() const { return reason.isEmpty(); }
};

// The sheet of `product`: one rectangular label, one layout, and every value within the label
// setup's limits; otherwise `reason` says what is wrong ("not a regular sheet: round labels",
// "7 columns, the label setup holds at most 5"). Values are never clamped.
LabelProductSheet SheetOfLabelProduct(const LabelProduct& product);

// The product as a list shows it: brand, part, description, paper ("A4", "Other format"), label
// size ("63.5 x 38.1 mm") and grid ("3 x 7").
QStringList LabelProductColumns(const LabelProduct& product);

} // namespace vq
