// libjpeg-turbo is called directly: Qt's own JPEG writer always subsamples the colour.
#include "JpegWriter.h"

#include "utils/InputFile.h"
#include "utils/TemporaryFiles.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <jpeglib.h>

namespace vq {
namespace {

struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onFatalError(j_common_ptr info)
{
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

void ignoreMessage(j_common_ptr) {}

// Plain C data only between setjmp and longjmp: no destructor may be skipped by the jump.
// `rgb32` holds `height` rows of `stride` bytes in QImage::Format_RGB32 (B, G, R, X in memory).
bool compress(const uchar* rgb32, int width, int height, qsizetype stride, unsigned char** out,
              unsigned long* outSize, char* message)
{
    jpeg_compress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onFatalError;
    errors.base.output_message = ignoreMessage;
    errors.message[0] = '\0';
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, outSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb32 + stride * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

QByteArray EncodeJpeg(const QImage& image, QString* error)
{
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("no image to encode");
        return {};
    }
    const QImage rgb = image.format() == QImage::Format_RGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {};
    const bool ok = compress(rgb.constBits(), rgb.width(), rgb.height(), rgb.bytesPerLine(),
                             &buffer, &size, message);
    QByteArray bytes;
    if (ok)
        bytes = QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    else if (error)
        *error = QString::fromLocal8Bit(message);
    std::free(buffer);
    return bytes;
}

// The image goes to a new file beside the target that is renamed over it when complete. It is
// not forced to the disk first: a job saves hundreds of pages, and waiting for the disk after
// each would make saving many times slower.
bool WriteJpegFile(const QString& fileName, const QByteArray& jpeg, QString* error)
{
    if (const QString refusal = notRegularFileReason(fileName); !refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return false;
    }
    const QByteArray target = QFile::encodeName(fileName);
    const QByteArray temporary =
        target + ".part" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
    const TemporaryFileGuard listed(QFile::decodeName(temporary));
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    bool ok = fd >= 0;
    for (qsizetype done = 0; ok && done < jpeg.size();) {
        const ssize_t written = ::write(fd, jpeg.constData() + done, size_t(jpeg.size() - done));
        ok = written > 0 || (written < 0 && errno == EINTR);
        done += written > 0 ? written : 0;
    }
    const int failure = ok ? 0 : errno;
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
    }
    if (ok && ::rename(temporary.constData(), target.constData()) == 0)
        return true;
    const int reason = failure ? failure : errno;
    if (fd >= 0)
        ::unlink(temporary.constData());
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(reason));
    return false;
}

} // namespace vq
