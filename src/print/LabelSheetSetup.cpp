/*
 * Keeps the label sheet values being edited and holds them to two rules: the column and row counts
 * fit the page from the margin on, and each step is never smaller than its label. Every setter
 * stores its value and then runs one or more rules, and each rule path ends in apply. apply passes
 * the values, together with the pixel distance the figures must move, to the callback;
 * ApplyLabelSheetEdit writes such an edit into a page. mApplied is the last set passed on, and the
 * move fields collect shifts since then. A margin change therefore moves the figures by its
 * difference from the applied margin.
 */
#include "LabelSheetSetup.h"

#include "model/FigureArrayOps.h"

#include <algorithm>
#include <limits>

namespace vq {
namespace {

// Clamps to the int range, so a count from 64-bit pixel arithmetic is bounded rather than wrapped.
int toInt(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

// `count` cells of `step` pixels from `start` when they end within `extent`, else as many as
// fit (integer division). A step of 0 or less fits any count: it never divides by 0.
int fittingCount(qint64 start, qint64 step, int count, qint64 extent)
{
    // Start 100, step 500, count 4 ends at pixel 2099; with an extent of 2000 this gives (2000 -
    // 100) / 500 = 3.
    if (step <= 0 || start + step * count - 1 <= extent)
        return count;
    return toInt((extent - start) / step);
}

// Whole labels of `size` pixels in `space` pixels; none for a label without size.
int wholeLabels(qint64 space, qint64 size)
{
    // For example, 2000 pixels of space and 600-pixel labels give 3.
    return size > 0 ? toInt(space / size) : 0;
}

} // namespace

LabelSheetValues LabelSheetValues::of(const PageDocument& page)
{
    return {page.LabelLeftMarginMM, page.LabelTopMarginMM, page.LabelHorzStepMM,
            page.LabelVertStepMM,   page.LabelWidthMM,     page.LabelHeightMM,
            page.LabelColumns,      page.LabelRows};
}

void ApplyLabelSheetEdit(PageDocument& page, const LabelSheetEdit& edit)
{
    const LabelSheetValues& v = edit.values;
    page.LabelLeftMarginMM = v.leftMargin;
    page.LabelTopMarginMM = v.topMargin;
    page.LabelHorzStepMM = v.horzStep;
    page.LabelVertStepMM = v.vertStep;
    page.LabelWidthMM = v.labelWidth;
    page.LabelHeightMM = v.labelHeight;
    page.LabelColumns = v.columns;
    page.LabelRows = v.rows;
    MoveAllFigureX(page.figures, edit.moveX);
    MoveAllFigureY(page.figures, edit.moveY);
    if (edit.paper) {
        page.PageFormName = edit.paper->formName;
        // The new paper's width and height are taken as they stand, so the orientation is reset to
        // 0 along with them.
        page.PageOrientation = 0;
        page.PageWidthMM = edit.paper->widthMM;
        page.PageHeightMM = edit.paper->heightMM;
    }
}

LabelSheetSetup::LabelSheetSetup(const PageDocument& page, const PageGeometry& geometry,
                                 std::function<void(const LabelSheetEdit&)> apply)
    : mGeometry(geometry)
    , mApply(std::move(apply))
    , mValues(LabelSheetValues::of(page))
{
    // The count fields hold only values within their limits.
    mValues.columns = std::clamp(mValues.columns, kMinLabelColumns, kMaxLabelColumns);
    // mApplied starts out equal to the page's values, so the first margin edit moves the figures
    // by its difference from the stored margin.
    mValues.rows = std::clamp(mValues.rows, kMinLabelRows, kMaxLabelRows);
    mApplied = mValues;
}

void LabelSheetSetup::shown()
{
    // A row count equal to kLabelRowsFormValue is left as it is. Any other count is refitted to
    // the page, and that refit also applies it.
    if (mValues.rows != kLabelRowsFormValue)
        rowRule();
}

void LabelSheetSetup::setLabelWidth(double mm)
{
    mValues.labelWidth = mm;
    labelWidthRule();
}

void LabelSheetSetup::setLabelHeight(double mm)
{
    mValues.labelHeight = mm;
    labelHeightRule();
}

void LabelSheetSetup::setHorzStep(double mm)
{
    mValues.horzStep = mm;
    // Columns are refitted to the new step first; the width rule may then raise the step back to
    // the label width.
    columnRule();
    labelWidthRule();
}

void LabelSheetSetup::setVertStep(double mm)
{
    mValues.vertStep = mm;
    rowRule();
    labelHeightRule();
}

void LabelSheetSetup::setLeftMargin(double mm)
{
    mValues.leftMargin = mm;
    // The shift is measured against the applied margin, not the previous value, because apply
    // zeroes it. Going from an applied 10 mm to 12 mm moves the figures by 2 mm in pixels.
    mMoveX += mGeometry.FromMMToPixelsX(mm - mApplied.leftMargin);
    columnRule();
}

void LabelSheetSetup::setTopMargin(double mm)
{
    mValues.topMargin = mm;
    mMoveY += mGeometry.FromMMToPixelsY(mm - mApplied.topMargin);
    rowRule();
}

void LabelSheetSetup::setColumns(int columns)
{
    mValues.columns = std::clamp(columns, kMinLabelColumns, kMaxLabelColumns);
    columnRule();
}

void LabelSheetSetup::setRows(int rows)
{
    mValues.rows = std::clamp(rows, kMinLabelRows, kMaxLabelRows);
    rowRule();
}

void LabelSheetSetup::autosize()
{
    // With the steps at 0, the label rules raise each step to its label size whenever that size is
    // positive, so the labels abut.
    setHorzStep(0);
    setVertStep(0);
    const qint64 left = mGeometry.FromMMToPixelsXScale(mValues.leftMargin);
    const qint64 top = mGeometry.FromMMToPixelsYScale(mValues.topMargin);
    // For example, a 2480-pixel page with a 100-pixel margin and 600-pixel labels gives 3 columns,
    // then clamped by setColumns.
    setColumns(wholeLabels(mGeometry.PageWidthPixels - left,
                           mGeometry.FromMMToPixelsXScale(mValues.labelWidth)));
    setRows(wholeLabels(mGeometry.PageHeightPixels - top,
                        mGeometry.FromMMToPixelsYScale(mValues.labelHeight)));
}

void LabelSheetSetup::applyProduct(const LabelSheetPaper& paper, const LabelSheetValues& values)
{
    // The product's margins move the figures relative to the applied ones. The values are then
    // replaced as given, without the rules.
    mMoveX += mGeometry.FromMMToPixelsX(values.leftMargin - mApplied.leftMargin);
    mMoveY += mGeometry.FromMMToPixelsY(values.topMargin - mApplied.topMargin);
    mValues = values;
    apply(paper);
}

void LabelSheetSetup::columnRule()
{
    const int columns = fittingCount(mGeometry.FromMMToPixelsXScale(mValues.leftMargin),
                                     mGeometry.FromMMToPixelsXScale(mValues.horzStep),
                                     mValues.columns, mGeometry.PageWidthPixels);
    mValues.columns = std::clamp(columns, kMinLabelColumns, kMaxLabelColumns);
    apply();
}

void LabelSheetSetup::rowRule()
{
    const int rows = fittingCount(mGeometry.FromMMToPixelsYScale(mValues.topMargin),
                                  mGeometry.FromMMToPixelsYScale(mValues.vertStep), mValues.rows,
                                  mGeometry.PageHeightPixels);
    mValues.rows = std::clamp(rows, kMinLabelRows, kMaxLabelRows);
    apply();
}

void LabelSheetSetup::labelWidthRule()
{
    // setHorzStep runs this rule again, which then finds the width no longer above the step and
    // applies, so the recursion ends after one round.
    if (mValues.labelWidth > mValues.horzStep)
        setHorzStep(mValues.labelWidth);
    else
        apply();
}

void LabelSheetSetup::labelHeightRule()
{
    if (mValues.labelHeight > mValues.vertStep)
        setVertStep(mValues.labelHeight);
    else
        apply();
}

void LabelSheetSetup::apply(std::optional<LabelSheetPaper> paper)
{
    // The edit is built before the reset, so it carries the shifts that were collected.
    const LabelSheetEdit edit{mValues, mMoveX, mMoveY, std::move(paper)};
    mApplied = mValues;
    mMoveX = mMoveY = 0;
    // Without a callback the values still count as applied and the shifts are dropped.
    if (mApply)
        mApply(edit);
}

} // namespace vq
