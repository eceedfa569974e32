#include "PdfPageSink.h"

#include "render/CanvasTarget.h"
#include "utils/SaveFileCommit.h"

#include <QPageLayout>
#include <QPageSize>

namespace vq {

PdfPageSink::PdfPageSink(const QString& fileName, double pageWidthMM, double pageHeightMM)
    : mFile(fileName)
    , mPageWidthMM(pageWidthMM)
    , mPageHeightMM(pageHeightMM)
{}

PdfPageSink::~PdfPageSink()
{
    if (mPainter.isActive())
        mPainter.end();
}

bool PdfPageSink::begin(PageGeometry& geometry)
{
    // No unprintable border: the page picture is the whole page.
    geometry.ReadPrinterCaps(nullptr);
    geometry.KoefFromScreenToPrinter();

    const QPageSize pageSize(QSizeF(mPageWidthMM, mPageHeightMM), QPageSize::Millimeter, QString(),
                             QPageSize::ExactMatch);
    if (!pageSize.isValid()) {
        mError = QStringLiteral("The page size %1 x %2 mm cannot be printed")
                     .arg(mPageWidthMM)
                     .arg(mPageHeightMM);
        return false;
    }
    if (!mFile.open(QIODevice::WriteOnly)) {
        mError = mFile.errorString();
        return false;
    }
    mWriter = std::make_unique<QPdfWriter>(&mFile);
    mWriter->setCreator(QStringLiteral("Velloquart"));
    mWriter->setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF()));
    if (!mPainter.begin(mWriter.get())) {
        mError = QStringLiteral("The PDF file cannot be written");
        return false;
    }
    return true;
}

bool PdfPageSink::addPage(const PageRecording& page, QSize size)
{
    if (!mFirstPage && !mWriter->newPage()) {
        mError = QStringLiteral("The PDF file cannot take another page");
        return false;
    }
    mFirstPage = false;
    if (size.isEmpty())
        return true;
    const QRect device(0, 0, mWriter->width(), mWriter->height());
    mPainter.save();
    mPainter.scale(qreal(device.width()) / size.width(), qreal(device.height()) / size.height());
    PainterTarget target(mPainter, PainterTarget::Images::PassOriginal);
    page.play(target);
    mPainter.restore();
    return true;
}

void PdfPageSink::discard()
{
    if (mPainter.isActive())
        mPainter.end();
    mFile.cancelWriting(); // the temporary file goes when the sink does; the target stays
}

bool PdfPageSink::end()
{
    // The painter writes the PDF's last objects and trailer while it ends; only then can the
    // file be judged.
    if (!mPainter.end() && mFile.error() == QFileDevice::NoError) {
        mError = QStringLiteral("%1: the PDF could not be finished").arg(mFile.fileName());
        mFile.cancelWriting();
        return false;
    }
    QString reason;
    if (!commitSaveFile(mFile, &reason)) {
        mError = QStringLiteral("%1: %2").arg(mFile.fileName(), reason);
        return false;
    }
    return true;
}

} // namespace vq
