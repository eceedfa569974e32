#include "PrintJob.h"

#include "print/JpegWriter.h"
#include "print/PageImageNames.h"
#include "print/ParallelPages.h"
#include "utils/CodePage.h"
#include "utils/Messages.h"

#include <QDir>
#include <QPainter>

#include <vector>

namespace vq {
namespace {

// Pages drawn at once before they are handed on; bounds the memory of long jobs.
constexpr int kPagesPerGroup = 32;

struct DrawnPage
{
    PageRecording recording;
    QByteArray jpeg;
    QString encodeError;
    QStringList failures;
};

void report(const RenderContext& context, const QStringList& failures)
{
    for (const QString& failure : failures) {
        if (context.reportError)
            context.reportError(failure);
        else
            MSG(failure, kCaptionError, kMbIconError);
    }
}

// The document with failures collected into `failures` instead of shown, for worker threads.
PrintDocument collecting(const PrintDocument& document, QStringList& failures)
{
    PrintDocument copy = document;
    copy.context.reportError = [&failures](const QString& text) { failures.append(text); };
    return copy;
}

QSize pictureSize(const PageGeometry& geometry)
{
    return QSize(geometry.RealPrintPageWidth() - geometry.LeftScreenOffset
                     - geometry.RightScreenOffset,
                 geometry.RealPrintPageHeight() - geometry.TopScreenOffset
                     - geometry.BottomScreenOffset);
}

DrawParams pageParams(QSize size, int xOffset, int yOffset, int pageIndex, int lastPageIndex)
{
    DrawParams params;
    params.PageWidth = size.width();
    params.PageHeight = size.height();
    params.XOffset = xOffset;
    params.YOffset = yOffset;
    params.PageIndex = pageIndex;
    params.LastPageIndex = lastPageIndex;
    return params;
}

void recordPage(const PrintDocument& document, int pageIndex, QSize size, DrawnPage& page)
{
    const PrintDocument local = collecting(document, page.failures);
    GdiCanvas canvas(page.recording, local.context.fontDpi);
    canvas.setBrush(Qt::white, true);
    canvas.fillRect(0, 0, size.width(), size.height());
    DrawPrintPage(canvas, local,
                  pageParams(size, local.geometry.LeftScreenOffset,
                             local.geometry.TopScreenOffset, pageIndex,
                             PrintPageCount(local) - 1));
}

// Runs `draw` for the pages first to last in groups, then `deliver` for each in page order;
// stops when `deliver` fails.
bool inGroups(int first, int last, const std::function<void(int, DrawnPage&)>& draw,
              const std::function<bool(int, DrawnPage&)>& deliver, const PrintProgress& progress)
{
    const int total = last - first + 1;
    for (int start = first; start <= last; start += kPagesPerGroup) {
        const int count = std::min(kPagesPerGroup, last - start + 1);
        std::vector<DrawnPage> pages(static_cast<size_t>(count));
        RunPageTasks(count, [&](int i) { draw(start + i, pages[size_t(i)]); });
        for (int i = 0; i < count; ++i) {
            if (!deliver(start + i, pages[size_t(i)]))
                return false;
        }
        if (progress)
            progress(start + count - first, total);
    }
    return true;
}

bool needsBitmap(const TFigureArray& figures)
{
    for (const TFigureObj& figure : figures) {
        if (!figure.BkgPicture.isNull() || !FillsBox(figure.FillTransparent))
            return true;
    }
    return false;
}

} // namespace

bool PrintPages(const PrintDocument& document, PageRange range, PageSink& sink,
                const PrintProgress& progress)
{
    PrintDocument job = document;
    if (!sink.begin(job.geometry))
        return false;
    const QSize size = pictureSize(job.geometry);
    const bool delivered = inGroups(
        range.first, range.last,
        [&](int pageIndex, DrawnPage& page) { recordPage(job, pageIndex, size, page); },
        [&](int, DrawnPage& page) {
            report(job.context, page.failures);
            return sink.addPage(page.recording, size);
        },
        progress);
    return sink.end() && delivered;
}

bool PrintTemplate(const PrintDocument& document, PageSink& sink)
{
    PrintDocument job = document;
    if (!sink.begin(job.geometry))
        return false;
    const PageGeometry& geometry = job.geometry;
    const QSize size = pictureSize(geometry);
    const QSize pageBitmap(geometry.PageWidthPixels, geometry.PageHeightPixels);
    DrawParams params = pageParams(pageBitmap, geometry.LeftScreenOffset,
                                   geometry.TopScreenOffset, 1, 1);

    PageRecording recording;
    GdiCanvas canvas(recording, job.context.fontDpi);
    canvas.setBrush(Qt::white, true);
    canvas.fillRect(0, 0, size.width(), size.height());
    if (needsBitmap(job.page.figures) && !pageBitmap.isEmpty()) {
        QImage bitmap(pageBitmap, QImage::Format_RGB32);
        bitmap.fill(Qt::white);
        QPainter painter(&bitmap);
        PainterTarget target(painter);
        GdiCanvas bitmapCanvas(target, job.context.fontDpi);
        DrawFigures(bitmapCanvas, job.page.figures, params, job.context);
        painter.end();
        canvas.drawImage(0, 0, bitmap.width(), bitmap.height(), bitmap);
    } else {
        DrawFigures(canvas, job.page.figures, params, job.context);
    }
    const bool added = sink.addPage(recording, size);
    return sink.end() && added;
}

QImage RenderPageImage(const PrintDocument& document, int pageIndex)
{
    const QSize size(document.geometry.RealPrintPageWidth(),
                     document.geometry.RealPrintPageHeight());
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterTarget target(painter);
    GdiCanvas canvas(target, document.context.fontDpi);
    DrawPrintPage(canvas, document,
                  pageParams(size, 0, 0, pageIndex, PrintPageCount(document) - 1));
    return image;
}

bool SaveJpegPages(const PrintDocument& document, PageRange range, const QString& folder,
                   QString* error, const PrintProgress& progress)
{
    const int pages = std::min(PrintPageCount(document), range.last + 1);
    QStringList names;
    CardImageNames cardNames;
    const CardSource* cards = document.context.macros.cards;
    for (int p = 0; p < pages; ++p) {
        if (document.page.pageType != PageType::QslCard)
            names << SheetImageName(p);
        else
            names << cardNames.next(
                fromCodePage(cards ? cards->record(p).text(cards->fields().call) : QByteArray()));
    }
    const QDir dir(folder);
    return inGroups(
        range.first, pages - 1,
        [&](int pageIndex, DrawnPage& page) {
            const PrintDocument local = collecting(document, page.failures);
            page.jpeg = EncodeJpeg(RenderPageImage(local, pageIndex), &page.encodeError);
        },
        [&](int pageIndex, DrawnPage& page) {
            report(document.context, page.failures);
            const QString fileName = dir.filePath(names[pageIndex]);
            QString writeError = page.encodeError;
            if (!page.jpeg.isEmpty() && WriteJpegFile(fileName, page.jpeg, &writeError))
                return true;
            if (error)
                *error = fileName + QStringLiteral(": ") + writeError;
            return false;
        },
        progress);
}

} // namespace vq
