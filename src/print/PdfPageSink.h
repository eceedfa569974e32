// PDF output: one PDF page per printed page, at the template's paper size.
#pragma once

#include "print/PageSink.h"
#include "utils/TemporaryFiles.h"

#include <QPageLayout>
#include <QSaveFile>

#include <memory>
#include <vector>

namespace vq {

class PdfPart;

// Writes a PDF whose pages have the template's PageWidthMM x PageHeightMM and no unprintable
// border, so a card comes out at its true size; text stays text. Pages are written in parts
// (temporary files, one QPdfWriter each) that several threads can draw at once; end joins them
// into the file. The file is replaced only when the job ends well: a failed job leaves an
// existing file as it was; a target that is a device, a FIFO or a folder is refused, never
// replaced. Each part holds the fonts and pictures its pages use once.
class PdfPageSink : public PageSink
{
public:
    PdfPageSink(const QString& fileName, double pageWidthMM, double pageHeightMM);
    ~PdfPageSink() override;

    QString calibrationName() const override { return kPdfCalibrationName; }
    bool begin(PageGeometry& geometry) override;
    // Pages handed on one by one go into a single part.
    bool addPage(const PageRecording& page, QSize size) override;
    bool drawsInParts() const override { return true; }
    bool openParts(int count) override;
    PagePart* part(int index) override;
    bool end() override;

private:
    void discard() override;
    bool joinParts();

    QSaveFile mFile;
    TemporaryFileGuard mTemporary;
    double mPageWidthMM;
    double mPageHeightMM;
    QPageLayout mLayout;
    std::vector<std::unique_ptr<PdfPart>> mParts;
};

} // namespace vq
