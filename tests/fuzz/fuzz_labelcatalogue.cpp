// Fuzz target: the label makers' catalogue reader on any bytes, as a products file and as a
// paper list, and the sheets of whatever products it takes.
#include "print/labels/LabelLength.h"
#include "print/labels/LabelProductReader.h"
#include "print/labels/LabelProductSheet.h"

#include <QBuffer>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Aborts on NaN, infinity, a negative length or one above kMaxLabelLengthMM; zero and the maximum
// itself pass.
void checkLength(double mm)
{
    if (!std::isfinite(mm) || mm < 0 || mm > vq::kMaxLabelLengthMM)
        std::abort();
}

// Every value of a product the reader took lies within the reader's bounds.
void checkProduct(const vq::LabelProduct& product)
{
    checkLength(product.pageWidth);
    checkLength(product.pageHeight);
    // A product the reader accepted must hold at least one frame and at most kMaxFramesPerProduct;
    // each frame in turn must hold 1 to kMaxLayoutsPerFrame layouts.
    if (product.frames.isEmpty() || product.frames.size() > vq::kMaxFramesPerProduct)
        std::abort();
    for (const vq::LabelFrame& frame : product.frames) {
        checkLength(frame.width);
        checkLength(frame.height);
        if (frame.layouts.isEmpty() || frame.layouts.size() > vq::kMaxLayoutsPerFrame)
            std::abort();
        for (const vq::LabelLayout& layout : frame.layouts) {
            // Label counts across and down must each lie between 1 and kMaxLayoutCount.
            if (layout.nx < 1 || layout.ny < 1 || layout.nx > vq::kMaxLayoutCount ||
                layout.ny > vq::kMaxLayoutCount)
                std::abort();
            for (double mm : {layout.x0, layout.y0, layout.dx, layout.dy})
                checkLength(mm);
        }
    }
    // Sheet and column building run only once every bound above has held, so they see only
    // products within the reader's limits.
    vq::SheetOfLabelProduct(product);
    vq::LabelProductColumns(product);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    static const vq::LabelPapers papers{
        {QStringLiteral("A4"), {QStringLiteral("A4"), QSizeF(210, 297)}}};
    // A fixed, well-formed product on the A4 paper above, with one rectangular frame, handed to
    // the reader alongside the fuzzed bytes.
    static const vq::LabelProduct earlier{
        QStringLiteral("B"),
        QStringLiteral("1"),
        QString(),
        QStringLiteral("A4"),
        210,
        297,
        {{vq::LabelShape::Rectangle, 70, 35, 0, {{3, 8, 0, 8.5, 70, 35}}}},
        QString()};
    // Each reader gets its own QBuffer over the same bytes, so the paper list is read from the
    // start.
    QBuffer products;
    products.setData(bytes);
    products.open(QIODevice::ReadOnly);
    const vq::LabelFileResult result = vq::ReadLabelProducts(products, papers, {earlier});
    // A failed read must give back no products; a successful one may still give none.
    if (!result.ok() && !result.products.isEmpty())
        std::abort();
    for (const vq::LabelProduct& product : result.products)
        checkProduct(product);

    QBuffer paperList;
    paperList.setData(bytes);
    paperList.open(QIODevice::ReadOnly);
    QString error;
    const vq::LabelPapers read = vq::ReadLabelPapers(paperList, &error);
    // An error and a non-empty paper list must not come back together.
    if (!error.isEmpty() && !read.isEmpty())
        std::abort();
    // The whole input read as UTF-8 also goes through the length parser; any length it accepts
    // must meet the same bounds.
    if (const std::optional<double> mm = vq::ParseLabelLength(QString::fromUtf8(bytes)))
        checkLength(*mm);
    return 0;
}
