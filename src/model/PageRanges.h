// The ranges a template's page settings are held to when a template is read.
#pragma once

#include "model/PageDocument.h"

namespace vq {

// The longest page side, margin, label step or label size in millimetres (the page setup
// dialog's limit).
inline constexpr double kMaxPageLengthMM = 1000;
// The most label columns and rows: ten-millimetre steps (the smallest the label dialog allows)
// across the largest page.
inline constexpr qint32 kMaxLabelCells = 100;

// Holds the page's geometry and counts to what the dialogs can produce, so that no later
// conversion to pixels or cell arithmetic overflows: every length to 0..kMaxPageLengthMM (a value
// that is not a number to 0), label columns and rows to 1..kMaxLabelCells, QSOCountOnQSL to
// 1..15 and QSOCountOnPaper to 1..100. Values within the ranges are left exactly as they are.
void HoldPageToRanges(PageDocument& page);

// The shortest page side that can be printed: one point (1/72 inch), the unit PDF pages are
// measured in. A shorter side comes out as a page of no size, or a page one point long.
inline constexpr double kMinPageLengthMM = 25.4 / 72;

// Whether a page side of `mm` can be printed: kMinPageLengthMM to kMaxPageLengthMM.
bool IsPrintablePageLength(double mm);

// Whether the page has a size that can be drawn and printed: both sides printable lengths.
bool HasPrintablePageSize(const PageDocument& page);

} // namespace vq
