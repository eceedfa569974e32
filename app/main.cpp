// The desktop program: the designer window, started as the command line asks.
#include "designer/ui/MainWindow.h"
#include "designer/ui/ObjectInspectorSetup.h"
#include "designer/ui/SetupCommands.h"
#include "print/ui/PrintWindows.h"
#include "utils/ui/MessageBoxSink.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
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
