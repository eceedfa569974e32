// Metafiles become SVG through libemf2svg and libwmf, and SVG becomes a picture through QtSvg.
#include "model/MetafilePicture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <cstdlib>

namespace vq {
namespace {

// Metafiles larger than this on either side are refused rather than rendered.
constexpr int kMaxSide = 10000;

// A null image with `reason` in `error` when given.
QImage refuse(const QString& reason, QString* error)
{
    if (error)
        *error = reason;
    return QImage();
}

QImage renderSvg(const QByteArray& svg, QString* error)
{
    // Texts need the platform's fonts, which exist only within a GUI application.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return refuse(QStringLiteral("metafiles are drawn in a GUI application only"), error);
    QSvgRenderer renderer(svg);
    const QSize size = renderer.defaultSize();
    if (!renderer.isValid() || size.isEmpty())
        return refuse(QStringLiteral("the metafile draws nothing"), error);
    if (size.width() > kMaxSide || size.height() > kMaxSide)
        return refuse(
            QStringLiteral("the metafile is larger than %1 pixels on a side").arg(kMaxSide), error);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

quint32 readLe(const QByteArray& bytes, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Whether the metafile's header and records stay within its bytes. The library sizes its buffers
// from the largest record the header declares and trusts every record's length, so a few damaged
// bytes could make it ask for gigabytes.
bool wmfFitsItsBytes(const QByteArray& wmf)
{
    constexpr quint32 kPlaceableKey = 0x9AC6CDD7;
    constexpr qsizetype kPlaceableSize = 22;
    constexpr qsizetype kHeaderSize = 18;
    qsizetype at = wmf.size() >= 4 && readLe(wmf, 0, 4) == kPlaceableKey ? kPlaceableSize : 0;
    if (wmf.size() - at < kHeaderSize)
        return false;
    const quint64 largestRecord = quint64(readLe(wmf, at + 12, 4)) * 2;
    at += kHeaderSize;
    if (largestRecord > quint64(wmf.size() - at))
        return false;
    while (wmf.size() - at >= 6) {
        const quint64 record = quint64(readLe(wmf, at, 4)) * 2;
        if (record < 6 || record > quint64(wmf.size() - at))
            return false;
        if (readLe(wmf, at + 4, 2) == 0) // the last record
            return true;
        at += qsizetype(record);
    }
    return true;
}

// Whether an enhanced metafile's header and records stay within its bytes and its records are
// of known types: the converter trusts the header's offsets and every record's length.
bool emfFitsItsBytes(const QByteArray& emf)
{
    constexpr qsizetype kHeaderFields = 88;
    if (emf.size() < kHeaderFields || readLe(emf, 0, 4) != 1)
        return false;
    const quint64 headerSize = readLe(emf, 4, 4);
    if (headerSize < quint64(kHeaderFields) || headerSize > quint64(emf.size()) ||
        quint64(readLe(emf, 48, 4)) > quint64(emf.size()))
        return false;
    // A description or pixel format the header points to lies within the header; a description
    // without a length would be read up to a terminator that may not come.
    const auto withinHeader = [&](qsizetype countAt, qsizetype offsetAt, quint64 unit) {
        const quint64 count = readLe(emf, countAt, 4);
        const quint64 offset = readLe(emf, offsetAt, 4);
        return offset == 0 || (count > 0 && offset + unit * count <= headerSize);
    };
    if (!withinHeader(60, 64, 2) || (headerSize >= kHeaderFields + 12 && !withinHeader(88, 92, 1)))
        return false;
    constexpr quint32 kLastRecordType = 122; // the record types an enhanced metafile knows
    for (qsizetype at = 0; emf.size() - at >= 8;) {
        const quint32 type = readLe(emf, at, 4);
        const quint64 record = readLe(emf, at + 4, 4);
        if (type == 0 || type > kLastRecordType || record < 8 || record % 4 != 0 ||
            record > quint64(emf.size() - at))
            return false;
        if (type == 14) // the last record
            return true;
        at += qsizetype(record);
    }
    return true;
}

} // namespace

QImage RenderEmf(const QByteArray& emf, QString* error)
{
    if (!emfFitsItsBytes(emf))
        return refuse(QStringLiteral("the EMF file cannot be read"), error);
    generatorOptions options{};
    options.svgDelimiter = true;
    char* svg = nullptr;
    size_t svgLength = 0;
    QByteArray input = emf; // the converter takes a writable buffer
    const int ok = emf2svg(input.data(), size_t(input.size()), &svg, &svgLength, &options);
    const QByteArray text = ok && svg ? QByteArray(svg, qsizetype(svgLength)) : QByteArray();
    std::free(svg);
    return text.isEmpty() ? refuse(QStringLiteral("the EMF file cannot be read"), error)
                          : renderSvg(text, error);
}

QImage RenderWmf(const QByteArray& wmf, QString* error)
{
    if (!wmfFitsItsBytes(wmf))
        return refuse(QStringLiteral("the WMF file cannot be played"), error);
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    wmfAPI* api = nullptr;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return refuse(QStringLiteral("the WMF reader could not start"), error);
    }
    QByteArray input = wmf;
    wmfD_Rect bounds{};
    unsigned int width = 0;
    unsigned int height = 0;
    QByteArray svg;
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(input.data()), long(input.size())) ==
            wmf_E_None &&
        wmf_scan(api, 0, &bounds) == wmf_E_None &&
        wmf_display_size(api, &width, &height, 96, 96) == wmf_E_None && width > 0 && height > 0 &&
        width <= unsigned(kMaxSide) && height <= unsigned(kMaxSide)) {
        wmf_svg_t* device = WMF_SVG_GetData(api);
        device->out = wmf_stream_create(api, nullptr);
        device->bbox = bounds;
        device->width = width;
        device->height = height;
        const bool played = wmf_play(api, 0, &bounds) == wmf_E_None;
        char* text = nullptr;
        unsigned long length = 0;
        wmf_stream_destroy(api, device->out, &text, &length);
        if (played && text)
            svg = QByteArray(text, qsizetype(length));
        wmf_free(api, text);
    }
    wmf_api_destroy(api);
    return svg.isEmpty() ? refuse(QStringLiteral("the WMF file cannot be played"), error)
                         : renderSvg(svg, error);
}

} // namespace vq
