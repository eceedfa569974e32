// Reading the label makers' catalogue: paper sizes and product files in its XML schema.
#pragma once

#include "print/labels/LabelProduct.h"

#include <QHash>
#include <QSizeF>

class QIODevice;

namespace vq {

// A paper of the catalogue's paper list.
struct LabelPaper
{
    QString name;
    QSizeF sizeMM;
};
// Papers by their id ("A4", "US-Letter").
using LabelPapers = QHash<QString, LabelPaper>;

// The most a catalogue file may hold: larger files are refused before they are parsed.
inline constexpr qint64 kMaxLabelFileBytes = 4 * 1024 * 1024;
// The most products of one file, and label elements and layouts of one product.
inline constexpr int kMaxProductsPerFile = 5000;
inline constexpr int kMaxFramesPerProduct = 16;
inline constexpr int kMaxLayoutsPerFrame = 16;
// The most labels across or down one layout.
inline constexpr int kMaxLayoutCount = 1000;

// What a file gave, or why it gave nothing: with an error, `products` is empty (a file is taken
// whole or not at all).
struct LabelFileResult
{
    QList<LabelProduct> products;
    QString error; // "line 12: Label-rectangle without width"

    bool ok() const { return error.isEmpty(); }
};

// Reads the paper list of "paper-sizes.xml". An error leaves `papers` empty.
LabelPapers ReadLabelPapers(QIODevice& device, QString* error);

// Reads the products of one file. An equivalent ("equiv") copies the sheet of a product of the
// same brand read before it, in this file or in `earlier`; a size names a paper of `papers`,
// or "Other" (or none) with the product's own width and height. Unknown elements are skipped.
LabelFileResult ReadLabelProducts(QIODevice& device, const LabelPapers& papers,
                                  const QList<LabelProduct>& earlier);

} // namespace vq
