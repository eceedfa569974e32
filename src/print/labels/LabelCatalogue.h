// The label products a user can choose from: the label makers' catalogue installed on the
// system, the built-in sheets, and the user's own products file.
#pragma once

#include "print/labels/LabelProduct.h"

#include <QStringList>

namespace vq {

class TZkIniFile;

// The installed catalogue (Debian package glabels-data); read at run time, never copied.
inline const QString kInstalledLabelCatalogue =
    QStringLiteral("/usr/share/libglabels-3.0/templates");
// The environment variable that names another catalogue folder; it wins over the setting.
inline const QString kLabelCatalogueVariable = QStringLiteral("VELLOQUART_LABEL_CATALOGUE");
// The setting (section General) that names another catalogue folder.
inline const QString kKeyLabelCatalogue = QStringLiteral("LabelCatalogue");
// The user's own products, relative to the data folder, in the catalogue's schema.
inline const QString kUserLabelProductsFile = QStringLiteral("Labels/products.xml");

// The catalogue folder: the environment variable when set, else `setting` when not empty, else
// the installed one.
QString LabelCatalogueFolder(const QString& setting);

struct LabelCatalogue
{
    // The catalogue's products (its files in name order), the built-in ones, then the user's.
    QList<LabelProduct> products;
    // Files left out, one line each: the file's name and why ("…: line 3: Layout without nx").
    QStringList problems;
    // Why the catalogue itself is missing; empty when it was found.
    QString missing;
};

// Reads the catalogue in `folder`, then the built-in products, then `userFile` (a missing user
// file is no problem). A file with a fault is left out whole and named in `problems`.
LabelCatalogue LoadLabelCatalogue(const QString& folder, const QString& userFile);

// The catalogue of the folder the settings (section General) or the environment name, with the
// user's products file in `dataFolder`.
LabelCatalogue LoadConfiguredLabelCatalogue(const TZkIniFile& settings, const QString& dataFolder);

// "Brand part", the name a product is chosen by.
QString LabelProductName(const LabelProduct& product);

// The products whose brand, part and description hold every blank-separated word of `filter`,
// ignoring case ("avery 71", "7160"); all for an empty filter. Indexes into `products`.
QList<int> FilterLabelProducts(const QList<LabelProduct>& products, const QString& filter);

// The product named `name` (LabelProductName, ignoring case); the last one wins, so the user's
// own products replace the catalogue's. -1 when there is none.
int FindLabelProduct(const QList<LabelProduct>& products, const QString& name);

} // namespace vq
