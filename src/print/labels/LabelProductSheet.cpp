/*
 * Turns a catalogue label product into what the label sheet setup takes: a paper, the sheet
 * values, and a translated reason when the product cannot be used. SheetOfLabelProduct first
 * checks the structure: exactly one rectangular label frame with exactly one layout. Only when
 * that check passes does it fill the paper and values from the frame and layout, then gather
 * reasons from the sheet's geometry and from the setup's field limits and join them with "; ". The
 * values are never adjusted to fit. LabelProductColumns formats the same product as one list row.
 */
#include "LabelProductSheet.h"

#include "config/TranslateText.h"
#include "model/PageRanges.h"
#include "print/PaperList.h"

#include <cmath>

namespace vq {
namespace {

// How far labels may reach past the sheet's edge, in millimetres: catalogue values are rounded.
constexpr double kSheetTolerance = 0.5;

QString mmText(double mm)
{
    // The value is rounded to two decimals and printed without trailing zeros: 63.504 gives "63.5"
    // and 38.1 stays "38.1".
    return QString::number(std::round(mm * 100) / 100);
}

QString shapeReason(LabelShape shape)
{
    switch (shape) {
    case LabelShape::Round:
        return TranslateText(QStringLiteral("not a regular sheet: round labels"));
    case LabelShape::Ellipse:
        return TranslateText(QStringLiteral("not a regular sheet: elliptical labels"));
    case LabelShape::Cd:
        return TranslateText(QStringLiteral("not a regular sheet: CD labels"));
    case LabelShape::Rectangle:
        // Rectangles give no reason, and layoutReason only calls this for other shapes.
        break;
    }
    return {};
}

// Why the product has no single grid of rectangular labels; empty when it has one.
QString layoutReason(const LabelProduct& product)
{
    // Zero frames and several frames both give this reason.
    if (product.frames.size() != 1)
        return TranslateText(QStringLiteral("not a regular sheet: several kinds of label"));
    const LabelFrame& frame = product.frames.first();
    if (frame.shape != LabelShape::Rectangle)
        return shapeReason(frame.shape);
    if (frame.layouts.size() != 1)
        return TranslateText(QStringLiteral("not a regular sheet: several layouts"));
    return {};
}

// The step of a layout: its own, or the label's size when it has a single label on that axis.
double step(int count, double ownStep, double labelSize)
{
    // With one label on an axis the catalogue's step means nothing (dx defaults to 0), so the
    // label size is used: nx 1, dx 0 and width 63.5 give a step of 63.5.
    return count > 1 ? ownStep : labelSize;
}

// The values the label setup would hold that lie outside its fields' limits.
QStringList limitReasons(const LabelSheetValues& v)
{
    struct Length
    {
        const char* name;
        double value;
        LabelFieldLimits limits;
    };
    // The names stay untranslated literals until a reason is built.
    const Length lengths[] = {
        {"Left margin:", v.leftMargin, kLabelMarginLimits},
        {"Top margin:", v.topMargin, kLabelMarginLimits},
        {"Hogizontal step:", v.horzStep, kLabelStepLimits},
        {"Vertical step:", v.vertStep, kLabelStepLimits},
        {"Label width:", v.labelWidth, kLabelWidthLimits},
        {"Label height:", v.labelHeight, kLabelHeightLimits},
    };
    const QString outside = TranslateText(QStringLiteral("%1 %2 mm is outside %3 to %4 mm"));
    QStringList reasons;
    for (const Length& length : lengths) {
        // Both limits are inclusive, so a value equal to min or max is accepted.
        if (length.value < length.limits.min || length.value > length.limits.max)
            reasons << outside.arg(TranslateText(QString::fromLatin1(length.name)),
                                   mmText(length.value), mmText(length.limits.min),
                                   mmText(length.limits.max));
    }
    const QString tooMany =
        TranslateText(QStringLiteral("%1 %2, the label setup holds at most %3"));
    // Columns and rows are checked only against their upper bounds.
    if (v.columns > kMaxLabelColumns)
        reasons << tooMany.arg(TranslateText(QStringLiteral("Columns:")))
                       .arg(v.columns)
                       .arg(kMaxLabelColumns);
    if (v.rows > kMaxLabelRows)
        reasons
            << tooMany.arg(TranslateText(QStringLiteral("Rows:"))).arg(v.rows).arg(kMaxLabelRows);
    return reasons;
}

// Why the labels do not lie on the sheet; empty when they do.
QStringList sheetReasons(const LabelProduct& product, const LabelFrame& frame)
{
    const LabelLayout& layout = frame.layouts.first();
    QStringList reasons;
    if (!IsPrintablePageLength(product.pageWidth) || !IsPrintablePageLength(product.pageHeight))
        reasons << TranslateText(QStringLiteral("the sheet has no printable size"));
    // Overlap is checked only on an axis with more than one label, and with a 0.5 mm allowance:
    // width 63.5 with dx 63.2 passes, while dx 62.9 overlaps.
    const bool overlap = (layout.nx > 1 && layout.dx < frame.width - kSheetTolerance) ||
                         (layout.ny > 1 && layout.dy < frame.height - kSheetTolerance);
    if (overlap)
        reasons << TranslateText(QStringLiteral("the labels overlap"));
    // The last label's far edge is x0 + (nx - 1) * dx + width; x0 7.2, nx 3, dx 66 and width 63.5
    // give 202.7 mm, within a 210 mm sheet.
    const double right = layout.x0 + (layout.nx - 1) * layout.dx + frame.width;
    const double bottom = layout.y0 + (layout.ny - 1) * layout.dy + frame.height;
    if (right > product.pageWidth + kSheetTolerance ||
        bottom > product.pageHeight + kSheetTolerance)
        reasons << TranslateText(QStringLiteral("the labels run off the sheet"));
    return reasons;
}

} // namespace

LabelProductSheet SheetOfLabelProduct(const LabelProduct& product)
{
    LabelProductSheet sheet;
    // The structural check comes first, because the code below takes frames.first() and
    // layouts.first(), which exist only when it passes.
    sheet.reason = layoutReason(product);
    if (!sheet.fits())
        return sheet;
    const LabelFrame& frame = product.frames.first();
    const LabelLayout& layout = frame.layouts.first();
    // A product with its own size has no paper name and is shown under kOtherFormat.
    sheet.paper = {product.paperName.isEmpty() ? kOtherFormat : product.paperName,
                   product.pageWidth, product.pageHeight};
    sheet.values = {layout.x0,
                    layout.y0,
                    step(layout.nx, layout.dx, frame.width),
                    step(layout.ny, layout.dy, frame.height),
                    frame.width,
                    frame.height,
                    layout.nx,
                    layout.ny};
    // Geometry reasons come before limit reasons, and with none the joined text is empty, so
    // fits() is true.
    sheet.reason =
        (sheetReasons(product, frame) + limitReasons(sheet.values)).join(QStringLiteral("; "));
    return sheet;
}

QStringList LabelProductColumns(const LabelProduct& product)
{
    QStringList columns{product.brand, product.part, product.description,
                        product.paperName.isEmpty() ? kOtherFormat : product.paperName};
    // A product without frames still gives six columns, with the size and grid left empty.
    const LabelFrame* frame = product.frames.isEmpty() ? nullptr : &product.frames.first();
    columns << (frame ? mmText(frame->width) + QStringLiteral(" x ") + mmText(frame->height) +
                            QStringLiteral(" mm")
                      : QString());
    // Only the first frame's first layout is shown, even when the product has several.
    columns << (frame && !frame->layouts.isEmpty() ? QStringLiteral("%1 x %2")
                                                         .arg(frame->layouts.first().nx)
                                                         .arg(frame->layouts.first().ny)
                                                   : QString());
    return columns;
}

} // namespace vq
