// PDF output: one PDF page per printed page, at the template's paper size.
#pragma once

#include "print/PageSink.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <memory>

namespace vq {

// Writes a PDF whose pages have the template's PageWidthMM x PageHeightMM and no unprintable
// border, so a card comes out at its true size; text stays text. The file is replaced only
// when the job ends well: a failed job leaves an existing file as it was.
class PdfPageSink : public PageSink
{
public:
    PdfPageSink(const QString& fileName, double pageWidthMM, double pageHeightMM);
    ~PdfPageSink() override;

    bool begin(PageGeometry& geometry) override;
    bool addPage(const PageRecording& page, QSize size) override;
    bool end() override;

private:
    void discard() override;

    QSaveFile mFile;
    double mPageWidthMM;
    double mPageHeightMM;
    std::unique_ptr<QPdfWriter> mWriter;
    QPainter mPainter;
    bool mFirstPage = true;
};

} // namespace vq
