// velloquart-cli print-calibration: the calibration page on a printer or into a PDF file.
#include "CliCommand.h"
#include "CliSession.h"

#include "config/PrinterCalibration.h"
#include "config/Settings.h"
#include "model/PageRanges.h"
#include "model/TemplateProject.h"
#include "print/CalibrationPage.h"
#include "print/PdfPageSink.h"
#include "print/TemplatePaper.h"
#include "print/printer/PrinterPageSink.h"
#include "render/Macros.h"
#include "utils/QuotedInput.h"
#include "utils/ScreenResolution.h"

#include <memory>

namespace vq::cli {
namespace {

// Holds the command line as parsed: the template to size the page from, and where the page goes.
struct CalibrationArguments
{
    QString templateFile; // empty: the settings' DefaultPrintForm, else a new QSL card
    bool toPrinter = false;
    QString target; // printer name or PDF file
};

// "[TEMPLATE] (--pdf FILE | --printer NAME)"; nullopt after a usage message.
std::optional<CalibrationArguments> parseArguments(const QStringList& args)
{
    CalibrationArguments parsed;
    QStringList positional;
    int outputs = 0;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const bool pdf = args[i] == QLatin1String("--pdf");
        const bool printer = args[i] == QLatin1String("--printer");
        if (!pdf && !printer) {
            positional << args[i];
            continue;
        }
        // Each --pdf or --printer takes the next argument as its target. When the flag is the last
        // argument, the loop ends without counting it, which leads to the usage message.
        if (++i >= args.size())
            break;
        parsed.toPrinter = printer;
        parsed.target = args[i];
        ++outputs;
    }
    // A leftover argument beginning with "--" is an unknown option, so the whole command line is
    // rejected.
    const bool optionsOnly = std::none_of(positional.cbegin(), positional.cend(),
                                          [](const QString& a) { return a.startsWith("--"); });
    if (outputs != 1 || positional.size() > 1 || !optionsOnly) {
        printError(QStringLiteral("print-calibration takes an optional TEMPLATE and one of "
                                  "--pdf FILE, --printer NAME"));
        return std::nullopt;
    }
    parsed.templateFile = positional.value(0);
    // The overwrite check applies only to a PDF target; a printer name is not a file.
    if (!parsed.toPrinter && refuseOverwrite(parsed.target, parsed.templateFile))
        return std::nullopt;
    return parsed;
}

// The page whose size the calibration page takes; false after the reader's message.
bool calibrationPage(const QString& templateFile, PageDocument& page)
{
    // Starts from a fresh QSL card, so an empty template name leaves a default card as the page to
    // calibrate.
    ResetPage(page, PageType::QslCard, PageDefaults{});
    if (templateFile.isEmpty())
        return true;
    TemplateProject project;
    if (!OpenProject(project, templateFile, kHeadlessDpi, PageDefaults{}))
        return false;
    page = project.page;
    // A template that opens but has a size that cannot be printed is rejected, naming its width
    // and height.
    if (HasPrintablePageSize(page))
        return true;
    printError(QStringLiteral("%1: the page size %2 x %3 mm cannot be printed")
                   .arg(templateFile)
                   .arg(page.PageWidthMM)
                   .arg(page.PageHeightMM));
    return false;
}

std::unique_ptr<PageSink> calibrationSink(const CalibrationArguments& args,
                                          const PageDocument& page)
{
    // The PDF sink takes its size in millimetres straight from the page, while the printer sink
    // gets a page layout built from the template.
    if (!args.toPrinter)
        return std::make_unique<PdfPageSink>(args.target, page.PageWidthMM, page.PageHeightMM);
    auto sink = std::make_unique<PrinterPageSink>(args.target, QStringLiteral("Calibration page"));
    sink->setPageLayout(TemplatePageLayout(page));
    return sink;
}

} // namespace

int runPrintCalibration(const QStringList& arguments, const GlobalOptions& options)
{
    std::optional<CalibrationArguments> args = parseArguments(arguments);
    if (!args)
        return kExitUsage;
    CliSession session;
    if (!session.open(options, false))
        return kExitInput;
    const Settings settings = readSettings(session.settings());
    // The template is chosen in order: the argument, then the DefaultPrintForm setting, then (if
    // that is empty too) the new QSL card made by calibrationPage.
    if (args->templateFile.isEmpty())
        args->templateFile = settings.DefaultPrintForm;
    PageDocument page;
    if (!calibrationPage(args->templateFile, page))
        return kExitInput;
    PrintDocument document =
        MakePrintDocument(page, false, MacroContextFromSettings(settings), kHeadlessDpi);
    // Gives the document the stored printer calibrations, looked up through the session's
    // settings.
    document.calibrationFor = calibrationLookup(session.settings());
    const std::unique_ptr<PageSink> sink = calibrationSink(*args, page);
    // A failure is reported with the sink's error string and ends with the input status.
    if (!PrintCalibrationPage(document, *sink)) {
        printError(sink->errorString());
        return kExitInput;
    }
    return kExitOk;
}

} // namespace vq::cli
