// libemf2svg and libwmf turn a metafile into SVG; QtSvg draws the SVG into a picture.
#include "MetafileRendering.h"

#include "model/PictureBudget.h"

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

// Sets `reason` and returns a null image, so each refusal is one return.
QImage refuse(const QString& text, QString& reason)
{
    reason = text;
    return QImage();
}

QString sizeProblem(qint64 width, qint64 height)
{
    // PictureSizeProblem decides whatever the fixed side limit lets through; its empty text means
    // no problem.
    if (width > kMaxSide || height > kMaxSide)
        return QStringLiteral("the metafile is larger than %1 pixels on a side").arg(kMaxSide);
    return PictureSizeProblem(width, height);
}

QImage renderSvg(const QByteArray& svg, QString& reason)
{
    QSvgRenderer renderer(svg);
    // The SVG's own size becomes the picture size, so a document without one is refused just like
    // one that cannot be parsed.
    const QSize size = renderer.defaultSize();
    if (!renderer.isValid() || size.isEmpty())
        return refuse(QStringLiteral("the metafile draws nothing"), reason);
    // Checked before the image is allocated, so an oversized document takes no memory.
    const QString tooLarge = sizeProblem(size.width(), size.height());
    if (!tooLarge.isEmpty())
        return refuse(tooLarge, reason);
    QImage picture(size, QImage::Format_RGB32);
    // The pixels of a new image are not initialized and the SVG may leave areas unpainted, hence
    // the white ground.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

// Plays the opened metafile into SVG; empty when it cannot be played or is too large.
QByteArray playWmf(wmfAPI* api, QString& reason)
{
    wmfD_Rect bounds{};
    unsigned int width = 0;
    unsigned int height = 0;
    // The display size turns the scanned bounds into pixels at 96 dots per inch. A failure or a
    // zero side returns empty with `reason` untouched, which DrawWmf then reports as unplayable.
    if (wmf_scan(api, 0, &bounds) != wmf_E_None ||
        wmf_display_size(api, &width, &height, 96, 96) != wmf_E_None || width == 0 || height == 0)
        return QByteArray();
    reason = sizeProblem(width, height);
    if (!reason.isEmpty())
        return QByteArray();
    wmf_svg_t* device = WMF_SVG_GetData(api);
    device->out = wmf_stream_create(api, nullptr);
    device->bbox = bounds;
    device->width = width;
    device->height = height;
    const bool played = wmf_play(api, 0, &bounds) == wmf_E_None;
    char* text = nullptr;
    unsigned long length = 0;
    // The stream is destroyed even after a failed play and hands back its text. That text is
    // copied only on success and freed either way.
    wmf_stream_destroy(api, device->out, &text, &length);
    QByteArray svg = played && text ? QByteArray(text, qsizetype(length)) : QByteArray();
    wmf_free(api, text);
    return svg;
}

} // namespace

QImage DrawEmf(const QByteArray& emf, QString& reason)
{
    generatorOptions options{};
    options.svgDelimiter = true;
    char* svg = nullptr;
    size_t svgLength = 0;
    QByteArray input = emf; // the converter takes a writable buffer
    // A zero return and a missing buffer both count as unreadable; the buffer is freed in either
    // case.
    const int ok = emf2svg(input.data(), size_t(input.size()), &svg, &svgLength, &options);
    const QByteArray text = ok && svg ? QByteArray(svg, qsizetype(svgLength)) : QByteArray();
    std::free(svg);
    return text.isEmpty() ? refuse(QStringLiteral("the EMF file cannot be read"), reason)
                          : renderSvg(text, reason);
}

QImage DrawWmf(const QByteArray& wmf, QString& reason)
{
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    wmfAPI* api = nullptr;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return refuse(QStringLiteral("the WMF reader could not start"), reason);
    }
    QByteArray input = wmf;
    QByteArray svg;
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(input.data()), long(input.size())) ==
        wmf_E_None)
        svg = playWmf(api, reason);
    wmf_api_destroy(api);
    if (!svg.isEmpty())
        return renderSvg(svg, reason);
    // A set `reason` here holds the size refusal from playWmf and is kept as it is.
    return reason.isEmpty() ? refuse(QStringLiteral("the WMF file cannot be played"), reason)
                            : QImage();
}

} // namespace vq
