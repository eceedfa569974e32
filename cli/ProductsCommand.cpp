// "products" and "template set-product": the label products and a label template set up by one.
#include "CliCommand.h"
#include "CliSession.h"

#include "model/TemplateProject.h"
#include "print/labels/LabelCatalogue.h"
#include "print/labels/LabelProductSheet.h"
#include "utils/ProgramFolders.h"
#include "utils/QuotedInput.h"
#include "utils/ScreenResolution.h"

#include <cstdio>
#include <optional>

namespace vq::cli {
namespace {

// The last column runProducts prints for a product whose sheet fits; for one that does not, the
// sheet's reason stands in that column instead.
const QString kFits = QStringLiteral("fits");

// The catalogue the settings name, its problems said on standard error; nothing when the
// settings cannot be read.
std::optional<LabelCatalogue> loadCatalogue(const GlobalOptions& options)
{
    CliSession session;
    // The session is opened for its settings only; when they cannot be read the caller gets
    // nothing and turns that into kExitInput.
    if (!session.openSettings(options))
        return std::nullopt;
    LabelCatalogue catalogue = LoadConfiguredLabelCatalogue(
        session.settings(), ProgramFolders(systemFolderInputs()).dataFolder());
    // Missing files and problems are only reported: the catalogue is still returned, so the
    // commands go on with the products that did load.
    if (!catalogue.missing.isEmpty())
        printError(catalogue.missing);
    for (const QString& problem : catalogue.problems)
        printError(problem);
    return catalogue;
}

// The label template `fileName` set up by `sheet`, written to `outName`.
int applySheet(const QString& fileName, const LabelProductSheet& sheet, const QString& outName)
{
    TemplateProject project;
    // Default PageDefaults are enough here, since the file's own page replaces the fresh one.
    if (!OpenProject(project, fileName, kHeadlessDpi, PageDefaults()))
        return kExitInput; // the reader has said why
    if (project.page.pageType != PageType::Labels) {
        printError(QStringLiteral("%1 is not a label sheet template").arg(fileName));
        return kExitInput;
    }
    // The geometry is computed from the page as read, before the setup uses it to work out the
    // product's layout.
    PageGeometry geometry;
    geometry.UpdatePageSetup(project.page);
    // The setup changes the page only through this callback, which applies each edit to
    // project.page, so the project saved below carries the product's paper and values.
    LabelSheetSetup setup(project.page, geometry, [&project](const LabelSheetEdit& edit) {
        ApplyLabelSheetEdit(project.page, edit);
    });
    setup.applyProduct(sheet.paper, sheet.values);
    // Without --output, outName is the template's own name, so the file is rewritten in place.
    return SaveProject(project, outName, kHeadlessDpi) ? kExitOk : kExitInput;
}

} // namespace

int runProducts(const QStringList& args, const GlobalOptions& options)
{
    const std::optional<LabelCatalogue> catalogue = loadCatalogue(options);
    if (!catalogue)
        return kExitInput;
    const QList<LabelProduct>& products = catalogue->products;
    // Every filter argument is joined by spaces, so "products a b" filters by "a b"; the filter
    // yields indexes into products, and no arguments gives an empty filter.
    for (int index : FilterLabelProducts(products, args.join(QLatin1Char(' ')))) {
        const LabelProductSheet sheet = SheetOfLabelProduct(products[index]);
        // One tab-separated line per product on standard output: the product's own columns, then
        // "fits" or the reason it does not.
        const QStringList columns = LabelProductColumns(products[index])
                                    << (sheet.fits() ? kFits : sheet.reason);
        std::printf("%s\n", qUtf8Printable(columns.join(QLatin1Char('\t'))));
    }
    return kExitOk;
}

int runSetProduct(const QStringList& arguments, const GlobalOptions& options)
{
    QStringList args = arguments;
    QString outName;
    // Only the first --output and the value after it are removed; a second --output, or one given
    // last with no value, stays in args and fails the check below.
    const qsizetype at = args.indexOf(QLatin1String("--output"));
    if (at >= 0 && at + 1 < args.size()) {
        outName = args[at + 1];
        args.remove(at, 2);
    }
    // After that removal exactly TEMPLATE and PRODUCT must remain.
    if (args.size() != 2 || args.contains(QLatin1String("--output"))) {
        printError(QStringLiteral("use: template set-product TEMPLATE PRODUCT [--output FILE]"));
        return kExitUsage;
    }
    if (outName.isEmpty())
        outName = args[0];
    else if (refuseOverwrite(outName, args[0]))
        return kExitUsage;
    const std::optional<LabelCatalogue> catalogue = loadCatalogue(options);
    if (!catalogue)
        return kExitInput;
    // A negative index means no product has that name.
    const int index = FindLabelProduct(catalogue->products, args[1]);
    if (index < 0) {
        printError(QStringLiteral("no label product is named %1").arg(quotedInput(args[1])));
        return kExitInput;
    }
    const LabelProductSheet sheet = SheetOfLabelProduct(catalogue->products[index]);
    // A product that does not fit is refused with its reason before the template is even opened.
    if (!sheet.fits()) {
        printError(QStringLiteral("%1: %2").arg(args[1], sheet.reason));
        return kExitInput;
    }
    return applySheet(args[0], sheet, outName);
}

} // namespace vq::cli
