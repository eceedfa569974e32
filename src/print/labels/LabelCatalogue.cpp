/*
 * Loads label products from the catalogue folder's *-templates.xml files, then the built-in
 * sheets, then the user's file. A file that cannot be opened or read adds one line to problems
 * instead of stopping the load. Paper sizes come from paper-sizes.xml, or from a two-paper
 * fallback when that file is absent or faulty. The folder comes from the environment, then the
 * setting, then the installed path.
 */
#include "LabelCatalogue.h"

#include "config/Settings.h"
#include "config/TranslateText.h"
#include "config/ZkIniFile.h"
#include "print/labels/BuiltInLabelProducts.h"
#include "print/labels/LabelProductReader.h"
#include "utils/InputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vq {
namespace {

const QString kPaperSizesFile = QStringLiteral("paper-sizes.xml");
const QString kProductFilesPattern = QStringLiteral("*-templates.xml");

// Papers a user file may name when the catalogue's list is missing.
LabelPapers fallbackPapers()
{
    // Keyed by the id a file names; each value holds the paper's display name and its size in
    // millimetres.
    return {{QStringLiteral("A4"), {QStringLiteral("A4"), QSizeF(210, 297)}},
            {QStringLiteral("US-Letter"), {QStringLiteral("US Letter"), QSizeF(215.9, 279.4)}}};
}

// Opens `fileName`, or says why it cannot be read.
bool openCatalogueFile(QFile& file, QStringList& problems)
{
    QString reason;
    if (openInputFile(file, &reason))
        return true;
    problems << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.fileName()), reason);
    return false;
}

LabelPapers readPapers(const QString& folder, QStringList& problems)
{
    QFile file(QDir(folder).filePath(kPaperSizesFile));
    // An absent paper file is not listed as a problem (a missing catalogue is reported through
    // `missing`); an unreadable one is.
    if (!file.exists() || !openCatalogueFile(file, problems))
        return fallbackPapers();
    QString error;
    LabelPapers papers = ReadLabelPapers(file, &error);
    // Any error drops the whole paper list, not just the faulty entries.
    if (!error.isEmpty()) {
        problems << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.fileName()), error);
        return fallbackPapers();
    }
    return papers;
}

// Adds the products of `fileName` to `catalogue`, or names the file among its problems.
void readProducts(const QString& fileName, const LabelPapers& papers, LabelCatalogue& catalogue)
{
    QFile file(fileName);
    if (!openCatalogueFile(file, catalogue.problems))
        return;
    const LabelFileResult result = ReadLabelProducts(file, papers, catalogue.products);
    // A failed file's products are never appended, so a faulty file contributes nothing.
    if (!result.ok()) {
        catalogue.problems << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName),
                                                           result.error);
        return;
    }
    catalogue.products += result.products;
}

QString missingText(const QString& folder)
{
    return TranslateText(
               QStringLiteral("The label catalogue was not found in %1 (Debian package "
                              "glabels-data): only the built-in and your own products are listed."))
        .arg(QDir::toNativeSeparators(folder));
}

} // namespace

QString LabelCatalogueFolder(const QString& setting)
{
    const QString variable = qEnvironmentVariable(qPrintable(kLabelCatalogueVariable));
    if (!variable.isEmpty())
        return variable;
    return setting.isEmpty() ? kInstalledLabelCatalogue : setting;
}

LabelCatalogue LoadLabelCatalogue(const QString& folder, const QString& userFile)
{
    LabelCatalogue catalogue;
    const QDir dir(folder);
    // Name order fixes the product order, and with it which duplicate FindLabelProduct returns.
    const QStringList files = dir.entryList({kProductFilesPattern}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        catalogue.missing = missingText(folder);
    // Papers are read even when there are no product files, because the user's file may name them
    // too.
    const LabelPapers papers = readPapers(folder, catalogue.problems);
    for (const QString& name : files)
        readProducts(dir.filePath(name), papers, catalogue);
    // Built-ins sit between the catalogue and the user file. By name, a user product replaces
    // both, and a built-in replaces a catalogue product.
    catalogue.products += BuiltInLabelProducts();
    if (QFileInfo::exists(userFile))
        readProducts(userFile, papers, catalogue);
    return catalogue;
}

LabelCatalogue LoadConfiguredLabelCatalogue(const TZkIniFile& settings, const QString& dataFolder)
{
    const QString setting = settings.ReadString(kSectionGeneral, kKeyLabelCatalogue);
    return LoadLabelCatalogue(LabelCatalogueFolder(setting),
                              QDir(dataFolder).filePath(kUserLabelProductsFile));
}

QString LabelProductName(const LabelProduct& product)
{
    return product.brand + QLatin1Char(' ') + product.part;
}

QList<int> FilterLabelProducts(const QList<LabelProduct>& products, const QString& filter)
{
    // An empty filter yields no words, and all_of over no words is true, so every index is
    // returned.
    const QStringList words = filter.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<int> found;
    for (int i = 0; i < products.size(); ++i) {
        const LabelProduct& product = products[i];
        const QString text = LabelProductName(product) + QLatin1Char(' ') + product.description;
        const bool all = std::all_of(words.cbegin(), words.cend(), [&text](const QString& word) {
            return text.contains(word, Qt::CaseInsensitive);
        });
        if (all)
            found << i;
    }
    return found;
}

int FindLabelProduct(const QList<LabelProduct>& products, const QString& name)
{
    // Scanning from the end makes the last product with a name win. The requested name is
    // simplified, but product names are compared as they stand.
    for (int i = products.size() - 1; i >= 0; --i) {
        if (LabelProductName(products[i]).compare(name.simplified(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace vq
