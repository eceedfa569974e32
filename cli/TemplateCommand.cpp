// "template dump" and "template build": template files as JSON and back.
#include "CliCommand.h"

#include "model/TemplateJson.h"
#include "model/TemplateProject.h"
#include "utils/InputFile.h"
#include "utils/ScreenResolution.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cstdio>
#include <optional>

namespace vq::cli {
namespace {

// The pixels per inch used when no --dpi is given.
constexpr int kDefaultDpi = kHeadlessDpi;

// Removes "--dpi N" from `args`; nullopt (after a usage message) when N is not a positive number.
std::optional<int> takeDpi(QStringList& args)
{
    // Only the first --dpi is looked for; it is taken out before the subcommand is checked, so it
    // may stand anywhere among the arguments.
    const qsizetype at = args.indexOf(QLatin1String("--dpi"));
    if (at < 0)
        return kDefaultDpi;
    bool ok = false;
    // A missing value counts as 0, and a value that is not an integer leaves ok false; both end in
    // the usage message.
    const int dpi = at + 1 < args.size() ? args[at + 1].toInt(&ok) : 0;
    if (!ok || dpi <= 0) {
        printError(QStringLiteral("--dpi needs a positive number of pixels per inch"));
        return std::nullopt;
    }
    args.remove(at, 2);
    return dpi;
}

int dump(const QString& fileName, int dpi)
{
    TemplateProject project;
    TemplateReadInfo info;
    // The reader also fills info, which goes into the JSON together with the page.
    if (!OpenProject(project, fileName, dpi, PageDefaults(), &info))
        return kExitInput; // the reader has said why
    // The QFile wraps standard output; the explicit flush makes a failed write show here, with its
    // reason, rather than at exit.
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly) || !WriteTemplateJson(out, project.page, info) ||
        !out.flush()) {
        printError(QStringLiteral("cannot write the JSON: %1").arg(out.errorString()));
        return kExitInput;
    }
    return kExitOk;
}

int build(const QString& jsonName, const QString& outName, int dpi)
{
    // The overwrite check comes before anything is read, so a refused run touches no file.
    if (refuseOverwrite(outName, jsonName))
        return kExitUsage;
    QFile file(jsonName);
    QString reason;
    if (!openInputFile(file, &reason)) {
        printError(QStringLiteral("cannot read %1: %2").arg(jsonName, reason));
        return kExitInput;
    }
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(file.readAll(), &parseError);
    // A JSON array at the top is refused here just as unparsable text is.
    if (!json.isObject()) {
        printError(
            QStringLiteral("%1 is not a JSON object: %2").arg(jsonName, parseError.errorString()));
        return kExitInput;
    }
    TemplateProject project;
    QString error;
    // Only the page is filled from the JSON; the rest of the project stays default-constructed.
    if (!TemplateFromJson(json.object(), project.page, &error)) {
        printError(QStringLiteral("%1: %2").arg(jsonName, error));
        return kExitInput;
    }
    return SaveProject(project, outName, dpi) ? kExitOk : kExitInput;
}

} // namespace

int runTemplate(const QStringList& arguments, const GlobalOptions& options)
{
    // set-product is passed on before --dpi is taken, so its arguments reach runSetProduct
    // untouched.
    if (arguments.value(0) == QLatin1String("set-product"))
        return runSetProduct(arguments.mid(1), options);
    QStringList args = arguments;
    const std::optional<int> dpi = takeDpi(args);
    if (!dpi)
        return kExitUsage;
    // The argument counts are exact: any extra argument falls through to the usage message.
    if (args.size() == 2 && args[0] == QLatin1String("dump"))
        return dump(args[1], *dpi);
    if (args.size() == 3 && args[0] == QLatin1String("build"))
        return build(args[1], args[2], *dpi);
    printError(QStringLiteral("use: template dump TEMPLATE [--dpi N] | "
                              "template build JSON OUT [--dpi N] | "
                              "template set-product TEMPLATE PRODUCT [--output FILE]"));
    return kExitUsage;
}

} // namespace vq::cli
