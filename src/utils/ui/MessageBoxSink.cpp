#include "MessageBoxSink.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>

namespace vq {

int MessageBoxSink::show(const QString& text, const QString& caption, int flags)
{
    const bool yesNo = (flags & 0xF) == kMbYesNo;
    const bool errorIcon = (flags & 0xF0) == kMbIconError;
    QMessageBox box(errorIcon ? QMessageBox::Critical : QMessageBox::NoIcon, caption, text,
                    yesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok,
                    QApplication::activeWindow());
    // System-modal boxes block every window of the program. QMessageBox resets its window flags
    // when the modality is set, so the on-top hint comes after it.
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // A box shown during long work gets the ordinary pointer back while it waits for an answer.
    QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    const int pressed = box.exec();
    QApplication::restoreOverrideCursor();
    if (yesNo)
        return pressed == QMessageBox::Yes ? kIdYes : kIdNo;
    return kIdOk;
}

} // namespace vq
