// velloquart-cli: the program's core without windows, for batch work and scripting.
#include "CliCommand.h"
#include "SignalExit.h"

#include "utils/Messages.h"
#include "utils/QuotedInput.h"
#include "utils/StderrMessageSink.h"
#include "utils/Version.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

const char* const kUsage =
    "Usage: velloquart-cli [global options] COMMAND [arguments]\n"
    "\n"
    "Commands:\n"
    "  print TEMPLATE ADIF (--pdf FILE | --jpeg DIR | --printer NAME)\n"
    "        [--pages A-B] [--start-label N] [SELECTION] [--mark-sent OUT.adi]\n"
    "                                          print the cards of an ADIF log; --mark-sent\n"
    "                                          writes a copy of the log with the printed\n"
    "                                          QSOs marked sent (QSL_SENT Y, QSLSDATE today)\n"
    "  print-template TEMPLATE (--pdf FILE | --printer NAME)\n"
    "                                          print the template with sample values\n"
    "  print-calibration [TEMPLATE] (--pdf FILE | --printer NAME)\n"
    "                                          rulers and crosshairs at the template's page\n"
    "                                          size (default: DefaultPrintForm, else a card)\n"
    "  cards [--compact] ADIF [SELECTION]      the cards of a log as JSON (--compact: without\n"
    "                                          fields none of a card's QSOs has)\n"
    "  adif export ADIF --output FILE          the log in the other form: ADX when FILE\n"
    "                                          ends in .adx, else tagged text (.adi)\n"
    "  lookup CALL...                          country data of call signs as JSON\n"
    "  template dump TEMPLATE [--dpi N]        a template as JSON\n"
    "  template build JSON OUT [--dpi N]       a template file from JSON\n"
    "  template set-product TEMPLATE PRODUCT [--output FILE]\n"
    "                                          set up a label template for a label product\n"
    "  products [FILTER]                       the label products, whether each fits\n"
    "\n"
    "Selection (print and cards; LIST is comma-separated, letter case free):\n"
    "  --qsl-sent LIST             QSL_SENT in LIST: Y, N, R, Q, I, empty\n"
    "  --via LIST                  QSL_SENT_VIA in LIST: B, D, E, M, empty\n"
    "  --no-electronic             leave out QSL_SENT_VIA E\n"
    "  --from DATE, --to DATE      QSO date range, YYYYMMDD or YYYY-MM-DD\n"
    "  --band LIST                 ADIF bands (20m, 70cm); BAND, else from FREQ\n"
    "  --mode LIST                 modes (SSB takes USB and LSB)\n"
    "  --station-call CALL         STATION_CALLSIGN, else OPERATOR\n"
    "\n"
    "Global options:\n"
    "  --settings FILE             use this settings file instead of the program's\n"
    "  --set Section/Key=Value     override one setting for this run (repeatable)\n"
    "  --country-data DIR          read the country data files from DIR\n"
    "  --help                      show this text\n"
    "  --version                   show the program version\n"
    "\n"
    "ADIF means a log in either form, tagged text (.adi) or XML (.adx), told by content.\n"
    "\n"
    "Exit status: 0 success, 1 the input could not be used, 2 bad usage.\n";

using Command = int (*)(const QStringList&, const vq::cli::GlobalOptions&);

// Qt's own notes (a missing XDG_RUNTIME_DIR, fonts, the platform plugin) mean nothing to a user of
// the tool and would mix with its messages: only the program's categories ("vq.*") and fatal
// errors get through, as one line each.
void keepOwnMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool own = context.category && std::strncmp(context.category, "vq.", 3) == 0;
    if (own || type == QtFatalMsg)
        vq::printMessageLine(message);
}

Command findCommand(const QString& name)
{
    using namespace vq::cli;
    if (name == QLatin1String("print"))
        return runPrint;
    if (name == QLatin1String("print-template"))
        return runPrintTemplate;
    if (name == QLatin1String("cards"))
        return runCards;
    if (name == QLatin1String("lookup"))
        return runLookup;
    if (name == QLatin1String("template"))
        return runTemplate;
    if (name == QLatin1String("products"))
        return runProducts;
    if (name == QLatin1String("adif"))
        return runAdif;
    if (name == QLatin1String("print-calibration"))
        return runPrintCalibration;
    return nullptr;
}

// What a command wrote to standard output must have arrived (a redirection to a full disk fails
// only when the buffer is written): a lost write fails the run like any other.
int checkStandardOutput(int result)
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return result;
    vq::cli::printError(QStringLiteral("cannot write to standard output: ") +
                        QString::fromLocal8Bit(std::strerror(errno)));
    return result == vq::cli::kExitOk ? vq::cli::kExitInput : result;
}

} // namespace

int main(int argc, char* argv[])
{
    qInstallMessageHandler(keepOwnMessages);
    // Past a file size limit a write fails with EFBIG and is reported like any write error;
    // the default action of SIGXFSZ would end the tool without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    vq::cli::exitCleanlyOnSignals();
    // Printing and fonts need a GUI application; without a display the offscreen platform serves.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Velloquart"));

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.contains(QLatin1String("--help")) ||
        args.contains(QLatin1String("-h"))) {
        std::fputs(kUsage, args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? vq::cli::kExitUsage : vq::cli::kExitOk;
    }
    if (args.contains(QLatin1String("--version"))) {
        std::printf("velloquart-cli %s\n", qUtf8Printable(vq::ProgramVersionText()));
        return vq::cli::kExitOk;
    }
    const auto options = vq::cli::takeGlobalOptions(args);
    if (!options)
        return vq::cli::kExitUsage;
    const Command command = args.isEmpty() ? nullptr : findCommand(args.first());
    if (!command) {
        vq::cli::printError(args.isEmpty() ? QStringLiteral("no command given")
                                           : QStringLiteral("unknown command ") +
                                                 vq::quotedInput(args.first()));
        return vq::cli::kExitUsage;
    }
    return checkStandardOutput(command(args.mid(1), *options));
}
