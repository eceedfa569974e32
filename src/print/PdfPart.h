// One run of pages of a PDF job, written by its own QPdfWriter into a temporary file.
#pragma once

#include "print/PageSink.h"
#include "utils/TemporaryFiles.h"
#include "utils/WriteCheckingDevice.h"

#include <QByteArrayView>
#include <QPageLayout>
#include <QPainter>
#include <QTemporaryFile>

#include <memory>

class QPdfWriter;

namespace vq {

// Made on the job's thread; nextPage and finish may then run on one other thread. The writer
// is made at the first page and goes at finish, both on the drawing thread. Its errors name
// `outputName`, the file the job writes.
class PdfPart : public PagePart
{
public:
    // Every page gets `calibration`.
    PdfPart(const QPageLayout& layout, const QString& outputName,
            const PrinterCalibration& calibration);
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
    QString mOutputName;
    PrinterCalibration mCalibration;
    QTemporaryFile mFile;
    TemporaryFileGuard mTemporary;
    std::unique_ptr<WriteCheckingDevice> mChecked; // what the writer writes to: mFile
    std::unique_ptr<QPdfWriter> mWriter;
    QPainter mPainter;
    bool mPageOpen = false;
    uchar* mMapped = nullptr;
};

} // namespace vq
