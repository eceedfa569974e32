// Loading pictures from image files: Qt's image readers, the BMP reader and the metafile renderers.
#include "model/Picture.h"

#include "model/BmpFile.h"
#include "model/ByteCursor.h"
#include "model/MetafilePicture.h"
#include "model/PictureBudget.h"
#include "utils/InputFile.h"

#include <QFile>
#include <QImageReader>

namespace vq {
namespace {

constexpr quint32 kEmfHeaderRecord = 1;
constexpr quint32 kPlaceableWmfKey = 0x9AC6CDD7;

bool isEmf(const QByteArray& bytes)
{
    return readLe32(bytes, 0) == kEmfHeaderRecord && bytes.mid(40, 4) == " EMF";
}

bool isWmf(const QByteArray& bytes)
{
    if (readLe32(bytes, 0) == kPlaceableWmfKey)
        return true;
    const quint16 type = readLe16(bytes, 0);
    return (type == 1 || type == 2) && readLe16(bytes, 2) == 9 && bytes.size() >= 18;
}

QImage readFile(const QString& fileName, QString& reason)
{
    QImageReader reader(fileName);
    if (reader.canRead() && reader.format() != "bmp") {
        // The size from the file's header, before anything is decoded.
        reason = PictureSizeProblem(reader.size().width(), reader.size().height());
        if (!reason.isEmpty())
            return QImage();
        const QImage picture = reader.read();
        if (picture.isNull())
            reason = reader.errorString();
        return picture;
    }
    QFile file(fileName);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return QImage();
    }
    // BMP files go through the template's own reader, so that pictures keep their bit depth.
    if (bytes.startsWith("BM"))
        return DecodeBmp(bytes, &reason);
    if (isEmf(bytes))
        return RenderEmf(bytes, &reason);
    if (isWmf(bytes))
        return RenderWmf(bytes, &reason);
    reason = reader.errorString();
    return QImage();
}

} // namespace

bool LoadPictureFromFile(QImage& picture, const QString& fileName, QString* error)
{
    // The image readers open the name themselves: anything but a regular file is refused first.
    QString reason = notRegularFileReason(fileName);
    const QImage loaded = reason.isEmpty() ? readFile(fileName, reason) : QImage();
    if (loaded.isNull()) {
        if (error)
            *error = QStringLiteral("Cannot load picture from \"%1\": %2").arg(fileName, reason);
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
