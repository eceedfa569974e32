// What the metafile player sends back to the program: a picture or a refusal with its reason.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vq {

// The reply for a picture: a mark, the size, and the rows as 32-bit RGB.
QByteArray PictureReply(const QImage& picture);

// The reply for a metafile that could not be played, with the reason.
QByteArray RefusalReply(const QString& reason);

// The longest reply a picture within kMaxPicturePixels gives.
qint64 LongestReply();

// The picture of a reply; a null image when it is a refusal or damaged, with `reason` saying why.
QImage ReadReply(const QByteArray& reply, QString& reason);

} // namespace vq
