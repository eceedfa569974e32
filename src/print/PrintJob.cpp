/*
 * Drives print jobs and JPEG export: pages are drawn on worker threads, their failures collected
 * per page, and the results handed to a PageSink or written to files in page order. printPages
 * either records pages in groups and passes each recording to the sink, or, when the sink draws in
 * parts, splits the range into runs that each task paints straight onto its own part. Each drawing
 * path gets its own PrintDocument copy whose reportError appends to a list, and any failure or
 * exception aborts the job. The public entry points catch exceptions so they fail the job instead
 * of escaping.
 */
#include "PrintJob.h"

#include "print/JpegWriter.h"
#include "print/PageCalibration.h"
#include "print/PageImageNames.h"
#include "print/ParallelPages.h"
#include "utils/CodePage.h"
#include "utils/Messages.h"

#include <QDir>
#include <QPainter>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <climits>
#include <vector>

namespace vq {
namespace {

// Pages drawn at once before they are handed on; bounds the memory of long jobs.
constexpr int kPagesPerGroup = 32;
// Fewest pages of a part drawn straight to a sink: each part holds its own fonts and pictures.
constexpr int kMinPagesPerPart = 64;
// Parts per thread: more parts even out threads that the machine gives less time.
constexpr int kPartsPerThread = 4;

// One page's result from a worker: a recording for a sink, or JPEG bytes and an encode error for
// export, plus the failures met while drawing.
struct DrawnPage
{
    PageRecording recording;
    QByteArray jpeg;
    QString encodeError;
    QStringList failures;
};

// Runs on the job's thread; with no reportError set, each failure is shown as an error message
// box.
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
// A figure that cannot be drawn as designed is such a failure: the job must not print without it.
PrintDocument collecting(const PrintDocument& document, QStringList& failures)
{
    // The lambda captures `failures` by reference, so that list must outlive every use of the
    // copy.
    PrintDocument copy = document;
    copy.context.reportError = [&failures](const QString& text) { failures.append(text); };
    copy.context.failOnUndrawable = true;
    return copy;
}

QSize pictureSize(const PageGeometry& geometry)
{
    // The drawn picture is the real print page less the four screen offsets.
    return QSize(
        geometry.RealPrintPageWidth() - geometry.LeftScreenOffset - geometry.RightScreenOffset,
        geometry.RealPrintPageHeight() - geometry.TopScreenOffset - geometry.BottomScreenOffset);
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

// Page `pageIndex` on white, drawn by `local` (whose failures go to its own list).
void drawPage(CanvasTarget& target, const PrintDocument& local, int pageIndex, QSize size)
{
    GdiCanvas canvas(target, local.context.fontDpi);
    canvas.setBrush(Qt::white, true);
    canvas.fillRect(0, 0, size.width(), size.height());
    DrawPrintPage(canvas, local,
                  pageParams(size, local.geometry.LeftScreenOffset, local.geometry.TopScreenOffset,
                             pageIndex, PrintPageCount(local) - 1));
}

void recordPage(const PrintDocument& document, int pageIndex, QSize size, DrawnPage& page)
{
    // A collecting copy is made per page, so each worker appends only to its own page's list.
    drawPage(page.recording, collecting(document, page.failures), pageIndex, size);
}

// What the exception being handled says; called inside a catch block only.
QString currentFailure()
{
    try {
        // Rethrows the exception in flight so its type can be tested; outside a catch block this
        // would call std::terminate.
        throw;
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

QString pageFailure(int pageIndex)
{
    // Pages are numbered from 1 for the user: index 0 is "page 1".
    return QStringLiteral("page %1 could not be drawn").arg(pageIndex + 1);
}

// Runs `draw` for one page on a worker thread; what it throws becomes the page's failure.
void drawCatching(const std::function<void(int, DrawnPage&)>& draw, int pageIndex, DrawnPage& page)
{
    try {
        // An exception ends only this page's drawing; the other pages of the group go on.
        draw(pageIndex, page);
    } catch (...) {
        page.failures << currentFailure();
    }
}

// Runs `draw` for the pages first to last in groups, then `deliver` for each in page order.
// A page whose drawing failed has its failures reported and stops the job with `error` set;
// so does a delivery that fails (its own error stays with whoever delivered).
bool inGroups(int first, int last, const std::function<void(int, DrawnPage&)>& draw,
              const std::function<bool(int, DrawnPage&)>& deliver, const PrintProgress& progress,
              const RenderContext& context, QString& error)
{
    const int total = last - first + 1;
    // Example: pages 0..69 give groups of 32, 32 and 6, each drawn in parallel and then delivered
    // in order.
    for (int start = first; start <= last; start += kPagesPerGroup) {
        const int count = std::min(kPagesPerGroup, last - start + 1);
        // A group's pages live only until its deliveries end, which bounds memory to one group.
        std::vector<DrawnPage> pages(static_cast<size_t>(count));
        RunPageTasks(count, [&](int i) { drawCatching(draw, start + i, pages[size_t(i)]); });
        for (int i = 0; i < count; ++i) {
            DrawnPage& page = pages[size_t(i)];
            // Failures are reported here, on the calling thread; the job stops at the first failed
            // page, and later pages of the group are neither reported nor delivered.
            report(context, page.failures);
            if (!page.failures.isEmpty()) {
                error = pageFailure(start + i);
                return false;
            }
            // A failed delivery returns without setting `error`; the caller then falls back to the
            // sink's or the deliverer's own message.
            if (!deliver(start + i, page))
                return false;
        }
        // Progress counts the pages delivered since `first`, after each whole group.
        if (progress)
            progress(start + count - first, total);
    }
    return true;
}

bool needsBitmap(const TFigureArray& figures)
{
    for (const TFigureObj& figure : figures) {
        // Any figure with a background picture, or whose FillTransparent fails FillsBox, makes the
        // template draw through a bitmap.
        if (!figure.BkgPicture.isNull() || !FillsBox(figure.FillTransparent))
            return true;
    }
    return false;
}

// Runs a print job; whatever it throws fails the job without an output.
bool guarded(PageSink& sink, const std::function<bool()>& job)
{
    try {
        return job();
    } catch (...) {
        // The sink is aborted with the exception's text and the job returns false.
        sink.abort(currentFailure());
    }
    return false;
}

// Pages first to last of a job drawn straight onto one part of the sink, on one thread.
struct PartRun
{
    int first = 0;
    int last = 0;
    int failedPage = -1; // the page that could not be drawn
    QStringList failures;
    QString error; // the part's own failure
};

// Counts the pages drawn by all parts and reports them from the job's thread.
class PartProgress
{
public:
    PartProgress(const PrintProgress& progress, int total)
        : mProgress(progress)
        , mTotal(total)
        , mJobThread(QThread::currentThread())
    {}

    // Called from every drawing thread: the counter is atomic, but only the job's thread reports,
    // and only after kPagesPerGroup new pages, so mReported is touched by that thread alone.
    void pageDone()
    {
        const int done = ++mDone;
        if (mProgress && QThread::currentThread() == mJobThread &&
            done - mReported >= kPagesPerGroup) {
            mReported = done;
            mProgress(done, mTotal);
        }
    }

private:
    // Held by reference: the PrintProgress must outlive this object.
    const PrintProgress& mProgress;
    int mTotal;
    QThread* mJobThread;
    std::atomic<int> mDone{0};
    int mReported = 0;
};

void drawPart(const PrintDocument& job, QSize size, PagePart& part, PartRun& run,
              PartProgress& progress, const std::atomic<int>& firstFailedPart, int partIndex)
{
    // One collecting copy per part; its failures land in run.failures.
    const PrintDocument local = collecting(job, run.failures);
    for (int pageIndex = run.first; pageIndex <= run.last; ++pageIndex) {
        // A part after one that failed is not needed any more.
        if (firstFailedPart.load() < partIndex)
            return;
        QPainter* painter = part.nextPage(size);
        // A null painter means the part cannot take the page; its error becomes the run's.
        if (!painter) {
            run.error = part.errorString();
            return;
        }
        // An empty picture size still opens the page, so the part gets a blank page, but nothing
        // is drawn on it.
        if (!size.isEmpty()) {
            PainterTarget target(*painter, PainterTarget::Images::PassOriginal);
            try {
                drawPage(target, local, pageIndex, size);
            } catch (...) {
                run.failures << currentFailure();
            }
        }
        // Failures come both from reportError during drawing and from exceptions; either ends the
        // run at this page.
        if (!run.failures.isEmpty()) {
            run.failedPage = pageIndex;
            return;
        }
        progress.pageDone();
    }
    // finish runs only when every page of the run was drawn; an early return leaves the part
    // unfinished.
    if (!part.finish())
        run.error = part.errorString();
}

int partCount(int pages)
{
    const int threads = std::max(1, QThreadPool::globalInstance()->maxThreadCount());
    // Example: 300 pages give ceil(300 / 64) = 5 parts, then at most four parts per pool thread.
    const int wanted = (pages + kMinPagesPerPart - 1) / kMinPagesPerPart;
    return std::clamp(wanted, 1, threads * kPartsPerThread);
}

// Splits the pages into runs drawn straight onto the sink's parts, on all cores.
bool printInParts(const PrintDocument& job, PageRange range, PageSink& sink,
                  const PrintProgress& progress)
{
    const int total = range.last - range.first + 1;
    const int count = partCount(total);
    if (!sink.openParts(count)) {
        sink.abort(sink.errorString());
        return false;
    }
    std::vector<PartRun> runs(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The range splits evenly by integer division in 64 bits: 10 pages in 3 parts give 0..2,
        // 3..5 and 6..9.
        runs[size_t(i)].first = range.first + int(qint64(total) * i / count);
        runs[size_t(i)].last = range.first + int(qint64(total) * (i + 1) / count) - 1;
    }
    const QSize size = pictureSize(job.geometry);
    PartProgress counter(progress, total);
    std::atomic<int> firstFailedPart{INT_MAX};
    // Each part is one task, so a part's pages are drawn in order on one thread.
    RunPageTasks(count, [&](int i) {
        PartRun& run = runs[size_t(i)];
        drawPart(job, size, *sink.part(i), run, counter, firstFailedPart, i);
        if (run.failedPage >= 0 || !run.error.isEmpty()) {
            int failed = firstFailedPart.load();
            // Lowers firstFailedPart to `i` by compare-exchange; a lower index already stored
            // wins, and a failed exchange reloads `failed` and retries.
            while (i < failed && !firstFailedPart.compare_exchange_weak(failed, i)) {
            }
        }
    });
    // Runs are checked in part order, so the earliest part's failure is the one the job reports, a
    // drawing failure before the part's own error.
    for (const PartRun& run : runs) {
        if (run.failedPage >= 0) {
            report(job.context, run.failures);
            sink.abort(pageFailure(run.failedPage));
            return false;
        }
        if (!run.error.isEmpty()) {
            sink.abort(run.error);
            return false;
        }
    }
    // The final report reaches the total, since PartProgress reports only in steps.
    if (progress)
        progress(total, total);
    return sink.end();
}

bool printPages(const PrintDocument& document, PageRange range, PageSink& sink,
                const PrintProgress& progress)
{
    PrintDocument job = document;
    sink.setCalibration(CalibrationFor(document, sink.calibrationName()));
    if (!sink.begin(job.geometry))
        return false;
    // An empty range never goes to parts; it falls through to inGroups, which delivers nothing
    // before end.
    if (sink.drawsInParts() && range.last >= range.first)
        return printInParts(job, range, sink, progress);
    const QSize size = pictureSize(job.geometry);
    QString failure;
    const bool delivered = inGroups(
        range.first, range.last,
        [&](int pageIndex, DrawnPage& page) { recordPage(job, pageIndex, size, page); },
        [&](int, DrawnPage& page) { return sink.addPage(page.recording, size); }, progress,
        job.context, failure);
    if (!delivered) {
        // A drawing failure's text wins; a failed addPage leaves `failure` empty, so the sink's
        // error is used.
        sink.abort(failure.isEmpty() ? sink.errorString() : failure);
        return false;
    }
    return sink.end();
}

// The template page: drawn into `recording`, through a bitmap when it needs one. False when
// it could not be drawn (the failures are in `failures`).
bool recordTemplate(const PrintDocument& job, QSize size, PageRecording& recording,
                    QStringList& failures)
{
    const PrintDocument local = collecting(job, failures);
    const PageGeometry& geometry = local.geometry;
    // The bitmap covers the whole page in pixels, unlike `size`, which is the page less the screen
    // offsets.
    const QSize pageBitmap(geometry.PageWidthPixels, geometry.PageHeightPixels);
    DrawParams params =
        pageParams(pageBitmap, geometry.LeftScreenOffset, geometry.TopScreenOffset, 1, 1);
    GdiCanvas canvas(recording, local.context.fontDpi);
    canvas.setBrush(Qt::white, true);
    canvas.fillRect(0, 0, size.width(), size.height());
    // An empty page bitmap falls back to drawing straight into the recording.
    if (needsBitmap(local.page.figures) && !pageBitmap.isEmpty()) {
        QImage bitmap(pageBitmap, QImage::Format_RGB32);
        // A QImage that cannot be allocated is null; that is reported as a failure instead of
        // drawing into it.
        if (bitmap.isNull()) {
            failures << QStringLiteral("no memory for a page bitmap of %1 x %2 pixels")
                            .arg(pageBitmap.width())
                            .arg(pageBitmap.height());
            return false;
        }
        bitmap.fill(Qt::white);
        QPainter painter(&bitmap);
        PainterTarget target(painter);
        GdiCanvas bitmapCanvas(target, local.context.fontDpi);
        DrawFigures(bitmapCanvas, local.page.figures, params, local.context);
        // The painter is ended before the bitmap is drawn into the recording.
        painter.end();
        canvas.drawImage(0, 0, bitmap.width(), bitmap.height(), bitmap);
    } else {
        DrawFigures(canvas, local.page.figures, params, local.context);
    }
    // Failures reported through the collecting context also fail the template, even when drawing
    // returned normally.
    return failures.isEmpty();
}

bool printTemplate(const PrintDocument& document, PageSink& sink)
{
    PrintDocument job = document;
    sink.setCalibration(CalibrationFor(document, sink.calibrationName()));
    if (!sink.begin(job.geometry))
        return false;
    const QSize size = pictureSize(job.geometry);
    PageRecording recording;
    QStringList failures;
    const bool drawn = recordTemplate(job, size, recording, failures);
    // The failures are shown before the abort; report does nothing with an empty list.
    report(job.context, failures);
    if (!drawn) {
        sink.abort(pageFailure(0));
        return false;
    }
    if (!sink.addPage(recording, size)) {
        sink.abort(sink.errorString());
        return false;
    }
    return sink.end();
}

} // namespace

PrinterCalibration CalibrationFor(const PrintDocument& document, const QString& outputName)
{
    // Without a lookup or an output name the calibration is default-constructed.
    return document.calibrationFor && !outputName.isEmpty() ? document.calibrationFor(outputName)
                                                            : PrinterCalibration();
}

bool PrintPages(const PrintDocument& document, PageRange range, PageSink& sink,
                const PrintProgress& progress)
{
    return guarded(sink, [&] { return printPages(document, range, sink, progress); });
}

bool PrintTemplate(const PrintDocument& document, PageSink& sink)
{
    return guarded(sink, [&] { return printTemplate(document, sink); });
}

QImage RenderPageImage(const PrintDocument& document, int pageIndex)
{
    // The image covers the whole real print page with zero offsets, unlike the sink path, which
    // uses the picture size and the screen offsets.
    const QSize size(document.geometry.RealPrintPageWidth(),
                     document.geometry.RealPrintPageHeight());
    // An empty geometry gives a null image.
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

namespace {

bool saveJpegPages(const PrintDocument& document, PageRange range, const QString& folder,
                   QString& error, const PrintProgress& progress)
{
    // The range is cut at the page count; a range starting past it leaves last below first, and
    // inGroups draws nothing.
    const int pages = std::min(PrintPageCount(document), range.last + 1);
    QStringList names;
    CardImageNames cardNames;
    const CardSource* cards = document.context.macros.cards;
    // Names are built for every page from 0, not only from range.first, so the sequence fed to
    // CardImageNames is the same whatever the range.
    for (int p = 0; p < pages; ++p) {
        if (document.page.pageType != PageType::QslCard)
            names << SheetImageName(p);
        else
            names << cardNames.next(
                fromCodePage(cards ? cards->record(p).text(cards->fields().call) : QByteArray()));
    }
    const QDir dir(folder);
    const PrinterCalibration calibration = CalibrationFor(document, kJpegCalibrationName);
    // Calibration is applied in pixels per millimetre at the geometry's screen DPI.
    const double pixelsPerMM = document.geometry.ScreenDpiWidth / double(kMMPerInch);
    return inGroups(
        range.first, pages - 1,
        [&](int pageIndex, DrawnPage& page) {
            // Encoding runs on the worker along with the drawing; an encode error is kept for
            // delivery to report.
            const PrintDocument local = collecting(document, page.failures);
            page.jpeg = EncodeJpeg(
                calibratedImage(RenderPageImage(local, pageIndex), calibration, pixelsPerMM),
                &page.encodeError);
        },
        [&](int pageIndex, DrawnPage& page) {
            const QString fileName = dir.filePath(names[pageIndex]);
            QString writeError = page.encodeError;
            // Empty JPEG bytes mean encoding failed, and its error then stands as the write error.
            if (!page.jpeg.isEmpty() && WriteJpegFile(fileName, page.jpeg, &writeError))
                return true;
            error = fileName + QStringLiteral(": ") + writeError;
            return false;
        },
        progress, document.context, error);
}

} // namespace

bool SaveJpegPages(const PrintDocument& document, PageRange range, const QString& folder,
                   QString* error, const PrintProgress& progress)
{
    QString failure;
    bool saved = false;
    // Exceptions from drawing or writing are caught here and their text returned through `error`.
    try {
        saved = saveJpegPages(document, range, folder, failure, progress);
    } catch (...) {
        failure = currentFailure();
    }
    // `error` may be null; it is written only when saving failed.
    if (!saved && error)
        *error = failure;
    return saved;
}

} // namespace vq
