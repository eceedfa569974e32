/*
 * Parses the label catalogue's XML into two things: a paper-size list keyed by id, and product
 * files made of LabelProduct records with their frames and layouts. Both entry points read at most
 * one byte past the size limit, so an oversized file is refused before any parsing. CatalogueXml
 * wraps one QXmlStreamReader. It turns attributes into lengths, counts and required texts, and
 * keeps only the first failure together with its line. ProductParser walks the tree from Template
 * to label frame to Layout, and each reader consumes its element's children so the stream stays in
 * step. It keeps every product read so far, plus the caller's earlier ones, by brand and part so
 * that equivalents can copy them; any failure empties the result.
 */
#include "LabelProductReader.h"

#include "print/labels/LabelLength.h"

#include <QIODevice>
#include <QXmlStreamReader>

#include <optional>

namespace vq {
namespace {

// A size of "Other" means the product gives its own width and height instead of naming a paper.
const QString kSizeOther = QStringLiteral("Other");

QString productKey(const QString& brand, const QString& part)
{
    // The newline keeps the two parts apart, so brand "AB" with part "C" gives "AB\nC" and brand
    // "A" with part "BC" gives "A\nBC".
    return brand + QLatin1Char('\n') + part;
}

// The file's bytes, or nothing when it is larger than a catalogue file may be.
std::optional<QByteArray> readBounded(QIODevice& device)
{
    // Reading one byte past the limit separates a file of exactly 4194304 bytes, which is kept,
    // from a larger one, which is refused, without reading the rest of the device.
    QByteArray bytes = device.read(kMaxLabelFileBytes + 1);
    if (bytes.size() > kMaxLabelFileBytes)
        return std::nullopt;
    return bytes;
}

QString tooLargeText()
{
    return QStringLiteral("the file is larger than %1 bytes").arg(kMaxLabelFileBytes);
}

// The element-by-element reading shared by both files: attributes as lengths and numbers, and
// the first failure with its line.
class CatalogueXml
{
public:
    explicit CatalogueXml(const QByteArray& bytes)
        : mXml(bytes)
    {}

    QXmlStreamReader& xml() { return mXml; }
    const QString& error() const { return mError; }

    // Records the first failure at the current line; returns false so callers can return it.
    bool fail(const QString& what)
    {
        // Later failures are often consequences of the first, so they leave the message unchanged;
        // the line number is the reader's position when the failure is recorded.
        if (mError.isEmpty())
            mError = QStringLiteral("line %1: %2").arg(mXml.lineNumber()).arg(what);
        return false;
    }

    // Whether the document's root element is `name`.
    bool enterRoot(const QString& name)
    {
        // readNextStartElement returns false on an empty document or a parse error, and both count
        // as having no root.
        if (!mXml.readNextStartElement())
            return fail(QStringLiteral("no XML element"));
        if (mXml.name() != name)
            return fail(QStringLiteral("the root element is %1, not %2").arg(mXml.name(), name));
        return true;
    }

    // The XML parser's own failure, if there was one and none before.
    bool finish()
    {
        // A parse error such as malformed XML is reported only when no earlier failure was
        // recorded; the result is true only when neither happened.
        if (mXml.hasError())
            return fail(mXml.errorString());
        return mError.isEmpty();
    }

    QString text(const QString& name) const { return attributes().value(name).toString(); }
    bool has(const QString& name) const { return attributes().hasAttribute(name); }

    // A length attribute in millimetres; `fallback` when it is absent and not required.
    std::optional<double> length(const QString& name, std::optional<double> fallback = {})
    {
        // An absent attribute with no fallback records a failure and returns the empty fallback;
        // with a fallback it returns that value without a failure, for example 40 for a round
        // label's width when its radius is 20.
        if (!has(name)) {
            if (!fallback)
                fail(missing(name));
            return fallback;
        }
        // A value that does not parse records a failure that quotes the raw text, and the empty
        // result goes back to the caller either way.
        const std::optional<double> mm = ParseLabelLength(attributes().value(name));
        if (!mm)
            fail(QStringLiteral("%1=\"%2\" is not a length from 0 to %3 mm")
                     .arg(name, text(name))
                     .arg(kMaxLabelLengthMM));
        return mm;
    }

    // A count attribute from 1 to kMaxLayoutCount (decimal, 0x hexadecimal or 0 octal).
    std::optional<int> count(const QString& name)
    {
        if (!has(name)) {
            fail(missing(name));
            return std::nullopt;
        }
        bool ok = false;
        // Base 0 lets toInt choose the base from the prefix, so "0x10" gives 16, "010" gives 8 and
        // "10" gives 10.
        const int value = text(name).toInt(&ok, 0);
        // A text that is not a number fails on ok, and zero or negative values fail on the lower
        // bound.
        if (!ok || value < 1 || value > kMaxLayoutCount) {
            fail(QStringLiteral("%1=\"%2\" is not a count from 1 to %3")
                     .arg(name, text(name))
                     .arg(kMaxLayoutCount));
            return std::nullopt;
        }
        return value;
    }

    // A text attribute that must be present and not empty.
    std::optional<QString> required(const QString& name)
    {
        // An absent attribute and an empty one both give empty text, so both are reported as
        // missing.
        const QString value = text(name);
        if (value.isEmpty()) {
            fail(missing(name));
            return std::nullopt;
        }
        return value;
    }

private:
    // These are the attributes of the current start element, so each attribute helper must be
    // called before the reader moves on.
    QXmlStreamAttributes attributes() const { return mXml.attributes(); }
    QString missing(const QString& name) const
    {
        // The message names the current element, for example "Template without brand".
        return QStringLiteral("%1 without %2").arg(mXml.name().toString(), name);
    }

    QXmlStreamReader mXml;
    QString mError;
};

class ProductParser
{
public:
    ProductParser(const QByteArray& bytes, const LabelPapers& papers,
                  const QList<LabelProduct>& earlier)
        : mXml(bytes)
        , mPapers(papers)
    {
        // Products of earlier files are known from the start, so equivalents may refer across
        // files.
        for (const LabelProduct& product : earlier)
            mKnown.insert(productKey(product.brand, product.part), product);
    }

    LabelFileResult read()
    {
        LabelFileResult result;
        // With the wrong root, no templates are read, and finish then fails because of the
        // recorded failure.
        if (mXml.enterRoot(QStringLiteral("Glabels-templates")))
            readTemplates(result.products);
        if (!mXml.finish()) {
            // A failure anywhere discards every product already read, so the file is taken whole
            // or not at all.
            result.products.clear();
            result.error = mXml.error();
        }
        return result;
    }

private:
    QXmlStreamReader& xml() { return mXml.xml(); }

    void readTemplates(QList<LabelProduct>& products)
    {
        // The loop ends at the root's end element, so it sees only the root's direct children.
        while (xml().readNextStartElement()) {
            if (xml().name() != QStringLiteral("Template")) {
                xml().skipCurrentElement();
                continue;
            }
            // The count is checked before reading, so the 5001st Template fails the whole file.
            if (products.size() == kMaxProductsPerFile) {
                mXml.fail(QStringLiteral("more than %1 products").arg(kMaxProductsPerFile));
                return;
            }
            std::optional<LabelProduct> product = readTemplate();
            if (!product)
                return;
            // A product becomes known only after it has been read successfully, so a later
            // Template can name it in equiv; the same brand and part replaces the earlier entry in
            // the map.
            mKnown.insert(productKey(product->brand, product->part), *product);
            products.append(*product);
        }
    }

    std::optional<LabelProduct> readTemplate()
    {
        const std::optional<QString> brand = mXml.required(QStringLiteral("brand"));
        // "part" is read only when "brand" was found, so only the first missing attribute is
        // reported; otherwise part takes brand's empty value. The same chaining is used for
        // widths, heights and counts below.
        const std::optional<QString> part = brand ? mXml.required(QStringLiteral("part")) : brand;
        if (!part)
            return std::nullopt;
        const QString equiv = mXml.text(QStringLiteral("equiv"));
        // An equivalent consumes the rest of its element itself and reads no sheet or frames of
        // its own.
        if (!equiv.isEmpty())
            return equivalent(*brand, *part, equiv);
        LabelProduct product;
        product.brand = *brand;
        product.part = *part;
        product.description = description();
        // readSheet reads only the Template's attributes, so it must come before readFrames, which
        // moves the reader through the Template's children.
        if (!readSheet(product) || !readFrames(product.frames))
            return std::nullopt;
        // A Template whose children are all unknown elements ends here and fails.
        if (product.frames.isEmpty()) {
            mXml.fail(QStringLiteral("Template %1 %2 without a label").arg(*brand, *part));
            return std::nullopt;
        }
        return product;
    }

    QString description()
    {
        const QString translatable = mXml.text(QStringLiteral("_description"));
        // The "_description" attribute wins when it is not empty.
        return translatable.isEmpty() ? mXml.text(QStringLiteral("description")) : translatable;
    }

    // A copy of an earlier product of the same brand under another part number.
    std::optional<LabelProduct> equivalent(const QString& brand, const QString& part,
                                           const QString& equiv)
    {
        // The lookup uses this Template's brand with the equiv part, so an equivalent can only
        // copy a product of its own brand.
        const auto base = mKnown.constFind(productKey(brand, equiv));
        if (base == mKnown.cend()) {
            mXml.fail(QStringLiteral("%1 %2 is an equivalent of %3, which no earlier product is")
                          .arg(brand, part, equiv));
            return std::nullopt;
        }
        // The copy carries the base's paper, page size, frames and description; only the part, the
        // equivalence and a non-empty own description change.
        LabelProduct product = *base;
        product.part = part;
        product.equivalentOf = equiv;
        const QString own = description();
        if (!own.isEmpty())
            product.description = own;
        // The Template's children are skipped unread, because its sheet comes from the base; this
        // also leaves the reader at the Template's end for the next readNextStartElement.
        xml().skipCurrentElement();
        return product;
    }

    // The paper: a named size, or the product's own width and height.
    bool readSheet(LabelProduct& product)
    {
        const QString size = mXml.text(QStringLiteral("size"));
        // A named paper supplies the name and the size, and any width or height on the Template is
        // ignored; an empty size or "Other" needs both.
        if (!size.isEmpty() && size != kSizeOther) {
            const auto paper = mPapers.constFind(size);
            if (paper == mPapers.cend())
                return mXml.fail(QStringLiteral("unknown paper size %1").arg(size));
            product.paperName = paper->name;
            product.pageWidth = paper->sizeMM.width();
            product.pageHeight = paper->sizeMM.height();
            return true;
        }
        const std::optional<double> width = mXml.length(QStringLiteral("width"));
        const std::optional<double> height = width ? mXml.length(QStringLiteral("height")) : width;
        if (!height)
            return false;
        product.pageWidth = *width;
        product.pageHeight = *height;
        return true;
    }

    bool readFrames(QList<LabelFrame>& frames)
    {
        // This walks the Template's children, which are the label frames and elements such as
        // Meta.
        while (xml().readNextStartElement()) {
            const std::optional<LabelShape> shape = frameShape(xml().name());
            if (!shape) {
                xml().skipCurrentElement(); // Meta and anything newer
                continue;
            }
            // Only recognised frame elements count toward the limit.
            if (frames.size() == kMaxFramesPerProduct)
                return mXml.fail(QStringLiteral("more than %1 labels").arg(kMaxFramesPerProduct));
            std::optional<LabelFrame> frame = readFrame(*shape);
            if (!frame)
                return false;
            frames.append(*frame);
        }
        return true;
    }

    // Unrecognised names give nothing, and the caller then skips them.
    static std::optional<LabelShape> frameShape(QStringView element)
    {
        if (element == QStringLiteral("Label-rectangle"))
            return LabelShape::Rectangle;
        if (element == QStringLiteral("Label-round"))
            return LabelShape::Round;
        if (element == QStringLiteral("Label-ellipse"))
            return LabelShape::Ellipse;
        if (element == QStringLiteral("Label-cd"))
            return LabelShape::Cd;
        return std::nullopt;
    }

    std::optional<LabelFrame> readFrame(LabelShape shape)
    {
        LabelFrame frame;
        frame.shape = shape;
        // readFrameSize reads the attributes first; readLayouts then consumes the frame element's
        // children, up to its end element.
        if (!readFrameSize(frame) || !readLayouts(frame.layouts))
            return std::nullopt;
        if (frame.layouts.isEmpty()) {
            mXml.fail(QStringLiteral("a label without Layout"));
            return std::nullopt;
        }
        return frame;
    }

    bool readFrameSize(LabelFrame& frame)
    {
        // Round and CD labels are sized by their radius, and width and height default to the
        // diameter: radius 20 gives 40 x 40 mm unless they are given.
        if (frame.shape == LabelShape::Round || frame.shape == LabelShape::Cd) {
            const std::optional<double> radius = mXml.length(QStringLiteral("radius"));
            if (!radius)
                return false;
            const std::optional<double> width = mXml.length(QStringLiteral("width"), 2 * *radius);
            const std::optional<double> height =
                width ? mXml.length(QStringLiteral("height"), 2 * *radius) : width;
            // value_or(0) fills the frame even on failure; the false result makes the caller drop
            // it.
            frame.width = width.value_or(0);
            frame.height = height.value_or(0);
            return height.has_value();
        }
        // Rectangles and ellipses need an explicit width and height, while the corner "round"
        // defaults to 0 mm.
        const std::optional<double> width = mXml.length(QStringLiteral("width"));
        const std::optional<double> height = width ? mXml.length(QStringLiteral("height")) : width;
        const std::optional<double> round =
            height ? mXml.length(QStringLiteral("round"), 0.0) : height;
        if (!round)
            return false;
        frame.width = *width;
        frame.height = *height;
        frame.round = *round;
        return true;
    }

    bool readLayouts(QList<LabelLayout>& layouts)
    {
        while (xml().readNextStartElement()) {
            if (xml().name() != QStringLiteral("Layout")) {
                xml().skipCurrentElement(); // markup lines and margins
                continue;
            }
            // Only Layout elements count toward the limit.
            if (layouts.size() == kMaxLayoutsPerFrame)
                return mXml.fail(QStringLiteral("more than %1 layouts").arg(kMaxLayoutsPerFrame));
            std::optional<LabelLayout> layout = readLayout();
            if (!layout)
                return false;
            layouts.append(*layout);
            // readLayout reads only attributes, so the Layout's own children are skipped here to
            // reach its end element before the next sibling.
            xml().skipCurrentElement();
        }
        return true;
    }

    std::optional<LabelLayout> readLayout()
    {
        LabelLayout layout;
        const std::optional<int> nx = mXml.count(QStringLiteral("nx"));
        // nx and ny are both required counts from 1 to 1000.
        const std::optional<int> ny = nx ? mXml.count(QStringLiteral("ny")) : nx;
        if (!ny)
            return std::nullopt;
        layout.nx = *nx;
        layout.ny = *ny;
        // x0, y0, dx and dy each default to 0 mm when absent, and each parsed value is written
        // through its pointer into the layout; a present but invalid value ends the layout.
        for (auto [name, value] : {std::pair{QStringLiteral("x0"), &layout.x0},
                                   {QStringLiteral("y0"), &layout.y0},
                                   {QStringLiteral("dx"), &layout.dx},
                                   {QStringLiteral("dy"), &layout.dy}}) {
            const std::optional<double> mm = mXml.length(name, 0.0);
            if (!mm)
                return std::nullopt;
            *value = *mm;
        }
        return layout;
    }

    CatalogueXml mXml;
    // The paper list is referenced, not copied, so it must outlive the parser.
    const LabelPapers& mPapers;
    QHash<QString, LabelProduct> mKnown; // by brand and part
};

} // namespace

// On failure the message is written through `error`, so callers must pass a valid pointer.
LabelPapers ReadLabelPapers(QIODevice& device, QString* error)
{
    const std::optional<QByteArray> bytes = readBounded(device);
    if (!bytes) {
        *error = tooLargeText();
        return {};
    }
    CatalogueXml xml(*bytes);
    LabelPapers papers;
    // Each Paper-size child of the root becomes one paper, and other elements are skipped.
    if (xml.enterRoot(QStringLiteral("Glabels-paper-sizes"))) {
        while (xml.xml().readNextStartElement()) {
            if (xml.xml().name() == QStringLiteral("Paper-size")) {
                const std::optional<QString> id = xml.required(QStringLiteral("id"));
                const std::optional<double> width =
                    id ? xml.length(QStringLiteral("width")) : std::nullopt;
                const std::optional<double> height =
                    width ? xml.length(QStringLiteral("height")) : width;
                // The break leaves the loop with the failure recorded, so finish fails and every
                // paper is discarded.
                if (!height)
                    break;
                const QString name = xml.text(QStringLiteral("_name"));
                // "_name" is preferred over "name", and a repeated id replaces the earlier paper.
                papers.insert(*id, {name.isEmpty() ? xml.text(QStringLiteral("name")) : name,
                                    QSizeF(*width, *height)});
            }
            // This skips the Paper-size's children, or any other element, to reach its end before
            // the next sibling.
            xml.xml().skipCurrentElement();
        }
    }
    if (!xml.finish()) {
        *error = xml.error();
        return {};
    }
    return papers;
}

LabelFileResult ReadLabelProducts(QIODevice& device, const LabelPapers& papers,
                                  const QList<LabelProduct>& earlier)
{
    const std::optional<QByteArray> bytes = readBounded(device);
    if (!bytes)
        return {{}, tooLargeText()};
    // The temporary parser does the whole read in a single call.
    return ProductParser(*bytes, papers, earlier).read();
}

} // namespace vq
