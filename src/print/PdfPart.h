// One run of pages of a PDF job, written by its own QPdfWriter into a temporary file.
#pragma once

#include "print/PageSink.h"

#include <QByteArrayView>
#include <QPageLayout>
#include <QPainter>
#include <QTemporaryFile>

#include <memory>

class QPdfWriter;

namespace vq {

// Made on the job's thread; nextPage and finish may then run on one other thread. The writer
// is made at the first page and goes at finish, both on the drawing thread.
class PdfPart : public PagePart
{
public:
    explicit PdfPart(const QPageLayout& layout);
    ~PdfPart() override;

    // Opens the temporary file; false with errorString set when it cannot be made.
    bool open();
    QPainter* nextPage(QSize size) override;
    bool finish() override;
    // The finished part's bytes (empty when it has no page); valid while the part lives.
    QByteArrayView bytes();

private:
    void closePage();
    void fail(const QString& reason);

    QPageLayout mLayout;
    QTemporaryFile mFile;
    std::unique_ptr<QPdfWriter> mWriter;
    QPainter mPainter;
    bool mPageOpen = false;
    uchar* mMapped = nullptr;
};

} // namespace vq
