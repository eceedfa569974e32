#include "MessageBoxSink.h"

#include <QApplication>
#include <QMessageBox>

namespace vq {

int MessageBoxSink::show(const QString& text, const QString& caption, int flags)
{
    const bool yesNo = (flags & 0xF) == kMbYesNo;
    const bool errorIcon = (flags & 0xF0) == kMbIconError;
    QMessageBox box(errorIcon ? QMessageBox::Critical : QMessageBox::NoIcon, caption, text,
                    yesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // System-modal boxes block every window of the program.
    box.setWindowModality(Qt::ApplicationModal);
    const int pressed = box.exec();
    if (yesNo)
        return pressed == QMessageBox::Yes ? kIdYes : kIdNo;
    return kIdOk;
}

} // namespace vq
