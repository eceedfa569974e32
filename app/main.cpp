// The desktop program: the designer window, started as the command line asks.
#include "designer/ui/MainWindow.h"
#include "designer/ui/ObjectInspectorSetup.h"
#include "designer/ui/PrintWindows.h"
#include "designer/ui/SetupCommands.h"
#include "utils/Version.h"
#include "utils/ui/MessageBoxSink.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

const char* const kUsage =
    "Usage: velloquart [TEMPLATE [ADIF]]\n"
    "\n"
    "Designs QSL cards, address labels and log pages and prints them from ADIF logs.\n"
    "  TEMPLATE        open this template (.vqt) in the designer\n"
    "  TEMPLATE ADIF   print the cards of the log with the template through the preview, then end\n"
    "  --help          show this text\n"
    "  --version       show the program version\n"
    "\n"
    "Without arguments the template of the setting DefaultPrintForm opens, if any.\n"
    "velloquart-cli(1) prints without windows.\n";

// --help and --version answer on standard output and end the program before any window (or
// display) is needed; the exit status, or nullopt for a command line that starts the designer.
std::optional<int> answerInformationOption(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("velloquart %s\n", qUtf8Printable(vq::ProgramVersionText()));
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> answered = answerInformationOption(argc, argv))
        return *answered;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velloquart"));
    // Lets the desktop pair the window with the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("velloquart"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("velloquart")));
    vq::MessageBoxSink messages;
    vq::setMessageSink(&messages);

    int result = 1;
    {
        vq::TQSLDesignerForm window(vq::systemFolderInputs(), app.arguments().mid(1));
        new vq::PrintWindows(window); // the window owns it
        vq::connectSetupCommands(window);
        if (window.FormCreate()) {
            vq::InstallObjectInspector(window);
            window.show();
            result = app.exec();
            if (result == 0)
                result = window.exitCode();
        }
    }
    vq::setMessageSink(nullptr);
    return result;
}
