/*
 * Opens web addresses and new mails through the desktop's default handlers; a failure is not
 * returned to the caller but shown to the user in an error box.
 */
#include "WebLinks.h"

#include "Messages.h"

#include <QDesktopServices>
#include <QUrl>

namespace vq {

void OpenURL(const QString& address)
{
    // fromUserInput adds a scheme to a bare host name, so callers may pass an address without one.
    if (!QDesktopServices::openUrl(QUrl::fromUserInput(address)))
        MSG(QStringLiteral("Unable to open ") + address +
                QStringLiteral(". Make sure you have it properly set-up on your system."),
            kCaptionError, kMbSystemError);
}

void OpenMail(const QString& address)
{
    if (!QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + address)))
        MSG(QStringLiteral("Unable to start mail client. Make sure you have it properly set-up on "
                           "your system."),
            kCaptionError, kMbSystemError);
}

} // namespace vq
