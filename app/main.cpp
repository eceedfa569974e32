// The desktop program: starts the designer window.
#include "utils/ui/MessageBoxSink.h"

#include <QApplication>
#include <QIcon>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velloquart"));
    // Lets the desktop pair the window with the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("velloquart"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("velloquart")));
    vq::MessageBoxSink messages;
    vq::setMessageSink(&messages);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("QSL designer - "));
    window.resize(1024, 700);
    window.show();
    const int result = app.exec();
    vq::setMessageSink(nullptr);
    return result;
}
