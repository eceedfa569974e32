#include "BuiltInLabelProducts.h"

#include <cmath>

namespace vq {
namespace {

constexpr double kA4Width = 210;
constexpr double kA4Height = 297;

// An A4 sheet of `columns` x `rows` labels of `width` x `height` mm that touch each other across
// the whole width; the rows lie centred, so the top margin is what the rows leave, halved.
LabelProduct fullWidthA4(const QString& part, int columns, int rows, double width, double height)
{
    LabelProduct product;
    product.brand = QStringLiteral("Zweckform");
    product.part = part;
    product.description = QStringLiteral("QSL labels %1 x %2 mm, %3 per sheet")
                              .arg(width)
                              .arg(height)
                              .arg(columns * rows);
    product.paperName = QStringLiteral("A4");
    product.pageWidth = kA4Width;
    product.pageHeight = kA4Height;
    const double top = std::round((kA4Height - rows * height) / 2 * 100) / 100;
    LabelLayout layout{columns, rows, 0, top, width, height};
    product.frames = {{LabelShape::Rectangle, width, height, 0, {layout}}};
    return product;
}

} // namespace

QList<LabelProduct> BuiltInLabelProducts()
{
    return {
        fullWidthA4(QStringLiteral("3664"), 3, 8, 70, 33.8),
        fullWidthA4(QStringLiteral("3422"), 3, 8, 70, 35),
        fullWidthA4(QStringLiteral("3423"), 2, 8, 105, 35),
        fullWidthA4(QStringLiteral("3424"), 2, 6, 105, 48),
        fullWidthA4(QStringLiteral("3425"), 2, 5, 105, 57),
    };
}

} // namespace vq
