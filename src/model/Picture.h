// Pictures of figures and pages: loading them from image files and releasing them.
#pragma once

#include <QImage>
#include <QString>

namespace vq {

// Loads an image file (GIF, JPEG, BMP, ICO, PNG, SVG, EMF, WMF) into `picture`, replacing what
// it held. Returns false and leaves `picture` as it was when the file cannot be read or its
// header claims more than kMaxPicturePixels; `error` then says why.
bool LoadPictureFromFile(QImage& picture, const QString& fileName, QString* error = nullptr);

// Releases the picture: afterwards there is none.
void FreePicture(QImage& picture);

} // namespace vq
