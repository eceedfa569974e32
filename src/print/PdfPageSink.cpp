/*
 * Writes a job to PDF through PdfPart objects, each a PDF of its own, and joins their bytes into
 * the save file at end. begin checks the size and opens the file; openParts makes parts sharing
 * one layout and the calibration; addPage draws into the first part. end joins, drops the parts
 * and commits only after a good join; otherwise writing is cancelled and the existing file stays.
 */
#include "PdfPageSink.h"

#include "model/PageRanges.h"
#include "print/PdfJoin.h"
#include "print/PdfPart.h"
#include "render/CanvasTarget.h"
#include "utils/SaveFileCommit.h"

#include <QPageSize>

namespace vq {

PdfPageSink::PdfPageSink(const QString& fileName, double pageWidthMM, double pageHeightMM)
    : mFile(fileName)
    , mPageWidthMM(pageWidthMM)
    , mPageHeightMM(pageHeightMM)
{}

PdfPageSink::~PdfPageSink() = default;

bool PdfPageSink::begin(PageGeometry& geometry)
{
    // No unprintable border: the page picture is the whole page.
    geometry.ReadPrinterCaps(nullptr);
    geometry.KoefFromScreenToPrinter();

    // ExactMatch keeps the typed size instead of snapping to a nearby standard paper.
    const QPageSize pageSize(QSizeF(mPageWidthMM, mPageHeightMM), QPageSize::Millimeter, QString(),
                             QPageSize::ExactMatch);
    // Any failure here returns before the save file is opened, so nothing is written.
    if (!IsPrintablePageLength(mPageWidthMM) || !IsPrintablePageLength(mPageHeightMM) ||
        !pageSize.isValid()) {
        mError = QStringLiteral("The page size %1 x %2 mm cannot be printed")
                     .arg(mPageWidthMM)
                     .arg(mPageHeightMM);
        return false;
    }
    // Portrait, because the width and height already carry the orientation.
    mLayout = QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF());
    QString reason;
    if (!openSaveFile(mFile, mTemporary, &reason)) {
        mError = QStringLiteral("%1: %2").arg(mFile.fileName(), reason);
        return false;
    }
    return true;
}

bool PdfPageSink::openParts(int count)
{
    // Parts from an earlier call are dropped; if one fails to open, those made before it stay and
    // mError takes its reason.
    mParts.clear();
    for (int i = 0; i < count; ++i) {
        mParts.push_back(std::make_unique<PdfPart>(mLayout, mFile.fileName(), mCalibration));
        if (!mParts.back()->open()) {
            mError = mParts.back()->errorString();
            return false;
        }
    }
    return true;
}

PagePart* PdfPageSink::part(int index)
{
    // Out of range gives null.
    return index >= 0 && size_t(index) < mParts.size() ? mParts[size_t(index)].get() : nullptr;
}

bool PdfPageSink::addPage(const PageRecording& page, QSize size)
{
    // Parts are opened lazily, so a sink fed only through addPage gets one part holding every page
    // in order.
    if (mParts.empty() && !openParts(1))
        return false;
    QPainter* painter = mParts.front()->nextPage(size);
    if (!painter) {
        mError = mParts.front()->errorString();
        return false;
    }
    // An empty size still starts a page but plays nothing onto it.
    if (!size.isEmpty()) {
        PainterTarget target(*painter, PainterTarget::Images::PassOriginal);
        page.play(target);
    }
    return true;
}

void PdfPageSink::discard()
{
    mParts.clear();
    mFile.cancelWriting(); // the temporary file goes when the sink does; the target stays
}

bool PdfPageSink::joinParts()
{
    // A job without pages still makes a PDF: one empty page, as a writer ended at once does.
    if (mParts.empty() && (!openParts(1) || !mParts.front()->nextPage(QSize())))
        return false;
    QList<QByteArrayView> parts;
    for (const std::unique_ptr<PdfPart>& part : mParts) {
        // Parts are finished in index order, and the first that cannot be finished fails the join
        // with its own error.
        if (!part->finish()) {
            mError = part->errorString();
            return false;
        }
        parts << part->bytes();
    }
    QString reason;
    // The joined bytes go into the save file; with a single part, JoinPdfParts copies its bytes
    // unchanged.
    if (!JoinPdfParts(parts, mFile, &reason)) {
        mError = QStringLiteral("%1: %2").arg(mFile.fileName(), reason);
        return false;
    }
    return true;
}

bool PdfPageSink::end()
{
    const bool joined = joinParts();
    // The byte views point into the parts, which are needed only up to the join.
    mParts.clear();
    if (!joined) {
        mFile.cancelWriting();
        return false;
    }
    QString reason;
    // Only this commit replaces the target file.
    if (!commitSaveFile(mFile, &reason)) {
        mError = QStringLiteral("%1: %2").arg(mFile.fileName(), reason);
        return false;
    }
    return true;
}

} // namespace vq
