// velloquart-cli print and print-template: the cards of a log, or the template itself, to a PDF
// file, JPEG images or a printer.
#include "CliCommand.h"
#include "CliSession.h"
#include "LogConversion.h"
#include "PrintArguments.h"

#include "config/PrinterCalibration.h"
#include "config/SelectionSettings.h"
#include "config/Settings.h"
#include "model/PageRanges.h"
#include "model/TemplateProject.h"
#include "print/PdfPageSink.h"
#include "print/PrintJob.h"
#include "print/PrintedCards.h"
#include "print/TemplatePaper.h"
#include "print/printer/PrinterPageSink.h"
#include "qso/AdifSentMarking.h"
#include "qso/QsoTable.h"
#include "qso/ZkTable.h"
#include "render/TableCardSource.h"
#include "utils/CodePage.h"
#include "utils/ScreenResolution.h"
#include "utils/Version.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace vq::cli {
namespace {

// Page pixels per inch of the command-line tool (it has no screen).
constexpr int kScreenDpi = kHeadlessDpi;

bool onTerminal()
{
    return isatty(fileno(stderr));
}

// Reads the template as the designer opens it: a fresh QSL card page with the settings'
// counts, replaced by the file's page. False after the reader's message.
bool loadTemplate(const QString& fileName, const Settings& settings, PageDocument& page)
{
    const PageDefaults defaults{settings.QSOCountOnQSL, settings.QSOCountOnPaper,
                                settings.PointsBetweenQSO};
    TemplateProject project;
    ResetPage(project.page, PageType::QslCard, defaults);
    if (!OpenProject(project, fileName, kScreenDpi, defaults))
        return false;
    page = project.page;
    if (!HasPrintablePageSize(page)) {
        printError(QStringLiteral("%1: the page size %2 x %3 mm cannot be printed")
                       .arg(fileName)
                       .arg(page.PageWidthMM)
                       .arg(page.PageHeightMM));
        return false;
    }
    return true;
}

// A printer is asked for the template's own paper, so that pages print at their true size.
std::unique_ptr<PageSink> vectorSink(const PrintArguments& args, const PageDocument& page)
{
    if (args.output == PrintOutput::Printer) {
        auto sink =
            std::make_unique<PrinterPageSink>(args.target, QFileInfo(args.templateFile).fileName());
        sink->setPageLayout(TemplatePageLayout(page));
        return sink;
    }
    return std::make_unique<PdfPageSink>(args.target, page.PageWidthMM, page.PageHeightMM);
}

// A printer that could not take the template's paper printed on its own: the user is told.
void reportStretchedPaper(const PageSink& sink, const PageDocument& page)
{
    const auto* printer = dynamic_cast<const PrinterPageSink*>(&sink);
    if (printer && !HoldsTemplatePaper(printer->pageLayout(), page))
        printError(PaperDiffersText(printer->pageLayout(), page));
}

PrintProgress progressLine()
{
    if (!onTerminal())
        return {};
    return [](int done, int total) {
        std::fprintf(stderr, "\rPage %d of %d", done, total);
        if (done == total)
            std::fputs("\r\033[K", stderr);
    };
}

// The zero-based page range the arguments ask for; false after a message when it lies outside
// the document.
bool pageRange(const PrintArguments& args, int pages, PageRange& range)
{
    if (pages == 0) {
        printError(QStringLiteral("the log gives no cards: nothing to print"));
        return false;
    }
    range = {args.firstPage ? args.firstPage - 1 : 0,
             args.lastPage ? args.lastPage - 1 : pages - 1};
    if (range.last >= pages) {
        printError(QStringLiteral("--pages %1-%2 asks for more than the %3 pages")
                       .arg(args.firstPage)
                       .arg(args.lastPage)
                       .arg(pages));
        return false;
    }
    return true;
}

bool writePages(const PrintArguments& args, const PrintDocument& document, PageRange range)
{
    if (args.output == PrintOutput::Jpeg) {
        QString error;
        if (!QDir().mkpath(args.target)) {
            printError(QStringLiteral("cannot create the folder ") + args.target);
            return false;
        }
        if (!SaveJpegPages(document, range, args.target, &error, progressLine())) {
            printError(error);
            return false;
        }
        return true;
    }
    const std::unique_ptr<PageSink> sink = vectorSink(args, document.page);
    if (!PrintPages(document, range, *sink, progressLine())) {
        printError(sink->errorString());
        return false;
    }
    reportStretchedPaper(*sink, document.page);
    return true;
}

void reportDone(const PrintArguments& args, PageRange range)
{
    const int count = range.last - range.first + 1;
    const char* what = args.output == PrintOutput::Printer ? "sent to" : "written to";
    std::fprintf(stderr, "%d page%s %s %s\n", count, count == 1 ? "" : "s", what,
                 qUtf8Printable(args.output == PrintOutput::Printer
                                    ? args.target
                                    : QFileInfo(args.target).absoluteFilePath()));
}

// Writes the log with the QSOs of the printed pages marked sent to --mark-sent's file.
bool markPrinted(const PrintArguments& args, const PrintDocument& document, PageRange range,
                 const CardQsos& cardQsos, QByteArrayView log, const QByteArray& via)
{
    const CardRange cards = CardsOnPages(document, range);
    const std::vector<LogSpan> printed = cardQsos.spansOfCards(cards.first, cards.last);
    const SentMark mark{QDateTime::currentDateTimeUtc().date(), via};
    QString reason;
    if (!writeSentLog(args.markSent, args.adifFile, log, printed, mark, &reason)) {
        printError(QStringLiteral("cannot write %1: %2").arg(args.markSent, reason));
        return false;
    }
    std::fprintf(stderr, "%s marked as sent in %s\n",
                 qUtf8Printable(qsoCountText(int(printed.size()))),
                 qUtf8Printable(QFileInfo(args.markSent).absoluteFilePath()));
    return true;
}

// What both print commands start from.
struct PrintStart
{
    PrintArguments args;
    CliSession session;
    Settings settings;
    PageDocument page;
};

// Parses the arguments, opens the session and loads the template; the exit code when one fails.
std::optional<int> startPrint(const QStringList& arguments, const GlobalOptions& options,
                              bool withLog, PrintStart& start)
{
    std::optional<PrintArguments> args = parsePrintArguments(arguments, withLog);
    if (!args)
        return kExitUsage;
    start.args = std::move(*args);
    if (!start.session.open(options, withLog))
        return kExitInput;
    start.settings = readSettings(start.session.settings());
    if (!loadTemplate(start.args.templateFile, start.settings, start.page))
        return kExitInput;
    return std::nullopt;
}

} // namespace

int runPrint(const QStringList& arguments, const GlobalOptions& options)
{
    PrintStart start;
    if (const std::optional<int> failed = startPrint(arguments, options, true, start))
        return *failed;
    const PrintArguments& args = start.args;
    const Settings& settings = start.settings;
    const PageDocument& page = start.page;
    const qint64 cells = qint64(page.LabelColumns) * page.LabelRows;
    if (args.startLabel && (page.pageType != PageType::Labels || args.startLabel > cells)) {
        printError(page.pageType == PageType::Labels
                       ? QStringLiteral("--start-label goes from 1 to %1 here").arg(cells)
                       : QStringLiteral("--start-label is for label sheets only"));
        return kExitUsage;
    }

    TZkTable table;
    CreateQsoTable(table);
    AdifConversionSettings conversion = start.session.conversionSettings();
    conversion.qsoCountOnQsl = page.QSOCountOnQSL; // the template's count wins over the setting
    if (!args.selection.selectsEverything())
        conversion.selection = &args.selection;
    const bool marking = !args.markSent.isEmpty();
    conversion.keepCardQsos = marking;
    QByteArray log;
    const AdifConversionResult converted =
        convertLogFile(args.adifFile, start.session, conversion, table, marking ? &log : nullptr);
    // The reader has said why; printing what came before would replace the user's output
    // with a part of the job, and a log without QSOs would replace it with nothing.
    if (!converted.opened || !converted.completed || converted.foundNoQsos())
        return kExitInput;

    const TableCardSource cards(table);
    MacroContext macros = MacroContextFromSettings(settings);
    macros.cards = &cards;
    macros.AdifProgramId = converted.programId;
    macros.AdifProgramVersion = converted.programVersion;
    macros.replacePageMacros = true; // printed as from the preview
    PrintDocument document = MakePrintDocument(page, settings.DrawEmptyLines, macros, kScreenDpi);
    document.StartLabel = args.startLabel ? args.startLabel - 1 : 0;
    document.calibrationFor = calibrationLookup(start.session.settings());

    PageRange range;
    if (!pageRange(args, PrintPageCount(document), range) || !writePages(args, document, range))
        return kExitInput;
    reportDone(args, range);
    if (marking && !markPrinted(args, document, range, *converted.cardQsos, log,
                                readMarkSentVia(start.session.settings())))
        return kExitInput;
    return kExitOk;
}

int runPrintTemplate(const QStringList& arguments, const GlobalOptions& options)
{
    PrintStart start;
    if (const std::optional<int> failed = startPrint(arguments, options, false, start))
        return *failed;
    PrintDocument document =
        MakePrintDocument(start.page, start.settings.DrawEmptyLines,
                          MacroContextFromSettings(start.settings), kScreenDpi);
    document.calibrationFor = calibrationLookup(start.session.settings());
    const std::unique_ptr<PageSink> sink = vectorSink(start.args, start.page);
    if (!PrintTemplate(document, *sink)) {
        printError(sink->errorString());
        return kExitInput;
    }
    reportStretchedPaper(*sink, start.page);
    reportDone(start.args, {0, 0});
    return kExitOk;
}

} // namespace vq::cli
