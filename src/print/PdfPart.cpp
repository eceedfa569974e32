#include "PdfPart.h"

#include "print/FastDeflate.h"

#include <QPdfWriter>

#include <cerrno>
#include <cstring>

namespace vq {

PdfPart::PdfPart(const QPageLayout& layout)
    : mLayout(layout)
{}

PdfPart::~PdfPart()
{
    closePage();
    if (mPainter.isActive())
        mPainter.end();
}

void PdfPart::closePage()
{
    if (mPageOpen)
        mPainter.restore();
    mPageOpen = false;
}

bool PdfPart::open()
{
    if (mFile.open())
        return true;
    mError = QStringLiteral("no temporary file for the PDF: ") + mFile.errorString();
    return false;
}

QPainter* PdfPart::nextPage(QSize size)
{
    const FastDeflateScope fast; // a new page writes the one before
    if (!mWriter) {
        mWriter = std::make_unique<QPdfWriter>(&mFile);
        mWriter->setCreator(QStringLiteral("Velloquart"));
        mWriter->setPageLayout(mLayout);
        if (!mPainter.begin(mWriter.get())) {
            fail(QStringLiteral("The PDF file cannot be written"));
            return nullptr;
        }
    } else {
        closePage();
        if (!mWriter->newPage()) {
            fail(QStringLiteral("The PDF file cannot take another page"));
            return nullptr;
        }
    }
    mPainter.save();
    mPageOpen = true;
    if (!size.isEmpty())
        mPainter.scale(qreal(mWriter->width()) / size.width(),
                       qreal(mWriter->height()) / size.height());
    return &mPainter;
}

bool PdfPart::finish()
{
    if (!mWriter)
        return mError.isEmpty();
    const FastDeflateScope fast; // ending writes the last page, fonts and pictures
    closePage();
    // The painter writes the part's last objects and trailer while it ends.
    const bool ended = mPainter.end();
    mWriter.reset();
    if (!ended || !mFile.flush() || mFile.error() != QFileDevice::NoError) {
        fail(QStringLiteral("the PDF could not be finished"));
        return false;
    }
    return true;
}

void PdfPart::fail(const QString& reason)
{
    // A write that failed (a full disk, a file size limit) is the cause; say it in the system's
    // words. A write cut short leaves its reason only in errno, not in the file's error text.
    const int code = errno;
    if (mFile.error() == QFileDevice::NoError)
        mError = reason;
    else
        mError = code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : mFile.errorString();
}

QByteArrayView PdfPart::bytes()
{
    if (!mMapped && mFile.size() > 0)
        mMapped = mFile.map(0, mFile.size());
    return mMapped ? QByteArrayView(mMapped, mFile.size()) : QByteArrayView();
}

} // namespace vq
