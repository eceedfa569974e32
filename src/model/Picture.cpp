// Loading pictures from image files through the image readers.
#include "model/Picture.h"

#include "model/BmpFile.h"

#include <QFile>
#include <QImageReader>

namespace vq {

bool LoadPictureFromFile(QImage& picture, const QString& fileName, QString* error)
{
    QImageReader reader(fileName);
    QImage loaded;
    if (reader.format() == "bmp") {
        // Through the template's own BMP reader, so that the picture keeps its bit depth.
        QFile file(fileName);
        if (file.open(QIODevice::ReadOnly))
            loaded = DecodeBmp(file.readAll());
    } else {
        loaded = reader.read();
    }
    if (loaded.isNull()) {
        if (error)
            *error = QStringLiteral("Cannot load picture from \"%1\": %2")
                         .arg(fileName, reader.errorString());
        return false;
    }
    picture = loaded;
    return true;
}

void FreePicture(QImage& picture)
{
    picture = QImage();
}

} // namespace vq
