// Where printed pages go: a PDF file, a printer, or a test's recorder.
#pragma once

#include "config/PrinterCalibration.h"
#include "model/PageGeometry.h"
#include "render/PageRecording.h"

#include <QSize>
#include <QString>

class QPainter;

namespace vq {

// A run of consecutive pages of a job that one thread draws straight onto the output.
class PagePart
{
public:
    virtual ~PagePart() = default;

    // Starts the next page and gives its painter, scaled so that page pixels over `size`
    // cover the page; null when the page cannot be started (errorString says why). The painter
    // stays the part's; its state is reset at the next page.
    virtual QPainter* nextPage(QSize size) = 0;
    // Ends the run; false when its output cannot be finished. Called on the thread that drew it.
    virtual bool finish() = 0;

    QString errorString() const { return mError; }

protected:
    QString mError;
};

// A print job's output. The job calls begin once, addPage for every page in order, then end;
// after a false result it stops and errorString says why. A job that fails after begin calls
// abort instead of end: nothing of it reaches the output.
class PageSink
{
public:
    virtual ~PageSink() = default;

    // Gives the job up with `reason` as its error; an output started by begin is discarded.
    void abort(const QString& reason)
    {
        mError = reason;
        discard();
    }

    // Opens the output for pages of `geometry`'s page size and sets the geometry's printer
    // figures and screen offsets (the unprintable border in page pixels) for it.
    virtual bool begin(PageGeometry& geometry) = 0;
    // One page: `page` was drawn in page pixels over `size` and is stretched over the
    // output's printable area.
    virtual bool addPage(const PageRecording& page, QSize size) = 0;
    virtual bool end() = 0;

    // True for sinks that join runs of pages drawn on several threads at once. Such a sink
    // makes `count` parts in openParts, after begin and on the job's thread (false with
    // errorString set when it cannot); each part is then drawn by one thread, its pages in
    // order, and end joins the parts in index order. Other sinks take pages through addPage.
    virtual bool drawsInParts() const { return false; }
    virtual bool openParts(int count)
    {
        Q_UNUSED(count);
        return false;
    }
    // Part `index` of those openParts made.
    virtual PagePart* part(int index)
    {
        Q_UNUSED(index);
        return nullptr;
    }

    QString errorString() const { return mError; }

    // The name the output's calibration is kept under: the printer's queue, kPdfCalibrationName
    // for a PDF file; empty for outputs that take none.
    virtual QString calibrationName() const { return {}; }
    // The correction every page gets from begin on; none by default.
    void setCalibration(const PrinterCalibration& calibration) { mCalibration = calibration; }
    const PrinterCalibration& calibration() const { return mCalibration; }

protected:
    // Drops what begin and addPage produced (an unfinished file, a spooled job).
    virtual void discard() {}

    QString mError;
    PrinterCalibration mCalibration;
};

} // namespace vq
