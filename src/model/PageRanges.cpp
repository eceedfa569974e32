// Holding a template's page settings to sane, finite ranges.
#include "model/PageRanges.h"

#include "config/Settings.h"

#include <algorithm>
#include <cmath>

namespace vq {
namespace {

void holdLength(double& mm)
{
    // NaN goes to 0 first, since std::clamp would leave NaN as it is; otherwise -5 becomes 0 and
    // 1500 becomes 1000.
    mm = std::isnan(mm) ? 0 : std::clamp(mm, 0.0, kMaxPageLengthMM);
}

} // namespace

void HoldPageToRanges(PageDocument& page)
{
    for (double* mm : {&page.PageWidthMM, &page.PageHeightMM, &page.MarginLeftMM, &page.MarginTopMM,
                       &page.MarginRightMM, &page.MarginBottomMM, &page.LabelLeftMarginMM,
                       &page.LabelTopMarginMM, &page.LabelHorzStepMM, &page.LabelVertStepMM,
                       &page.LabelWidthMM, &page.LabelHeightMM})
        holdLength(*mm);
    // At least one column and row, so a label sheet always has a cell.
    page.LabelColumns = std::clamp(page.LabelColumns, 1, kMaxLabelCells);
    page.LabelRows = std::clamp(page.LabelRows, 1, kMaxLabelCells);
    page.QSOCountOnQSL = std::clamp(page.QSOCountOnQSL, kMinQSOCountOnQSL, kMaxQSOCountOnQSL);
    page.QSOCountOnPaper =
        std::clamp(page.QSOCountOnPaper, kMinQSOCountOnPaper, kMaxQSOCountOnPaper);
}

bool IsPrintablePageLength(double mm)
{
    // Both comparisons are false for NaN, so NaN is never printable; 0.3 mm is below the one-point
    // minimum of about 0.353 mm.
    return mm >= kMinPageLengthMM && mm <= kMaxPageLengthMM; // false for NaN
}

bool HasPrintablePageSize(const PageDocument& page)
{
    return IsPrintablePageLength(page.PageWidthMM) && IsPrintablePageLength(page.PageHeightMM);
}

} // namespace vq
