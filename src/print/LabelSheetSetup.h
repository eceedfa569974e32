// The label sheet setup's change rules: every edit of the sheet geometry applied to the page at
// once, with the steps, counts and figures kept consistent.
#pragma once

#include "model/PageDocument.h"
#include "model/PageGeometry.h"

#include <functional>
#include <optional>

namespace vq {

// Limits of the sheet fields when the user types or spins; values the rules set are taken as
// they come, except the counts, which always stay within their limits.
struct LabelFieldLimits
{
    double min;
    double max;
};
inline constexpr LabelFieldLimits kLabelMarginLimits{0, 100};
inline constexpr LabelFieldLimits kLabelStepLimits{10, 1000};
inline constexpr LabelFieldLimits kLabelWidthLimits{10, 1000};
inline constexpr LabelFieldLimits kLabelHeightLimits{10, 500};
inline constexpr int kMinLabelColumns = 1;
inline constexpr int kMaxLabelColumns = 5;
inline constexpr int kMinLabelRows = 1;
inline constexpr int kMaxLabelRows = 100;
// The row count the dialog's field holds before it shows the page's.
inline constexpr int kLabelRowsFormValue = 5;

// The eight sheet values as the dialog's fields hold them; lengths in millimetres.
struct LabelSheetValues
{
    double leftMargin = 10;
    double topMargin = 10;
    double horzStep = 95;
    double vertStep = 30;
    double labelWidth = 95;
    double labelHeight = 30;
    int columns = 2;
    int rows = 5;

    static LabelSheetValues of(const PageDocument& page);
    friend bool operator==(const LabelSheetValues&, const LabelSheetValues&) = default;
};

// A paper the sheet is printed on: its form name ("Other format" for a size of its own) and its
// portrait size in millimetres.
struct LabelSheetPaper
{
    QString formName;
    double widthMM = 0;
    double heightMM = 0;

    friend bool operator==(const LabelSheetPaper&, const LabelSheetPaper&) = default;
};

// One application of the sheet values to the page: the values, how far every figure moves in
// page pixels because a margin changed, and the paper when a label product brings one.
struct LabelSheetEdit
{
    LabelSheetValues values;
    qint32 moveX = 0;
    qint32 moveY = 0;
    std::optional<LabelSheetPaper> paper;
};

// Copies the values into the page's label fields, moves its figures, and puts the paper (in
// portrait) on the page when the edit has one.
void ApplyLabelSheetEdit(PageDocument& page, const LabelSheetEdit& edit);

// The sheet dialog's rules over the values of a page. Every setter runs its field's rule, which
// ends by applying: `apply` gets the values and the figure move (the designer applies them to
// its page, marks the project changed and redraws). `geometry` is the designer's, at its
// current page scale, and must outlive this object.
class LabelSheetSetup
{
public:
    LabelSheetSetup(const PageDocument& page, const PageGeometry& geometry,
                    std::function<void(const LabelSheetEdit&)> apply);

    const LabelSheetValues& values() const { return mValues; }

    // The dialog has just shown the page's values: a row count other than the field's form value
    // runs the row rule, as filling that field does.
    void shown();

    void setLabelWidth(double mm);
    void setLabelHeight(double mm);
    void setHorzStep(double mm);
    void setVertStep(double mm);
    // Moves every figure by the change in page pixels, so the label follows its cell.
    void setLeftMargin(double mm);
    void setTopMargin(double mm);
    void setColumns(int columns);
    void setRows(int rows);
    // Labels touching each other, as many whole labels as fit the page within the count limits.
    void autosize();
    // A label product's sheet, taken as it is in one application (no field rule runs): the
    // figures follow the first label's new place, the page takes the product's paper.
    void applyProduct(const LabelSheetPaper& paper, const LabelSheetValues& values);

private:
    void columnRule();
    void rowRule();
    void labelWidthRule();
    void labelHeightRule();
    void apply(std::optional<LabelSheetPaper> paper = std::nullopt);

    const PageGeometry& mGeometry;
    std::function<void(const LabelSheetEdit&)> mApply;
    LabelSheetValues mValues;
    LabelSheetValues mApplied; // as last applied: the margins figures were moved for
    qint32 mMoveX = 0;         // figure moves not yet applied
    qint32 mMoveY = 0;
};

} // namespace vq
