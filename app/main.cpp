// The desktop program: starts the designer window.
#include "utils/ui/MessageBoxSink.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velloquart"));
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
