// Opening web addresses in the browser and new mails in the mail client.
#pragma once

#include <QString>

namespace vq {

// Opens the address with the desktop's default browser; a failure shows "Unable to open " + the
// address + ". Make sure you have it properly set-up on your system." in an "Error!" box.
void OpenURL(const QString& address);

// Asks the desktop to open a new mail to `address`; a failure shows "Unable to start mail
// client. Make sure you have it properly set-up on your system." in an "Error!" box.
void OpenMail(const QString& address);

} // namespace vq
