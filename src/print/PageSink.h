// Where printed pages go: a PDF file, a printer, or a test's recorder.
#pragma once

#include "model/PageGeometry.h"
#include "render/PageRecording.h"

#include <QSize>
#include <QString>

namespace vq {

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

    QString errorString() const { return mError; }

protected:
    // Drops what begin and addPage produced (an unfinished file, a spooled job).
    virtual void discard() {}

    QString mError;
};

} // namespace vq
