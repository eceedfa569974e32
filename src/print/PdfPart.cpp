#include "PdfPart.h"

#include "print/FastDeflate.h"
#include "print/PageCalibration.h"

#include <QPdfWriter>

namespace vq {

PdfPart::PdfPart(const QPageLayout& layout, const QString& outputName,
                 const PrinterCalibration& calibration)
    : mLayout(layout)
    , mOutputName(outputName)
    , mCalibration(calibration)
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
    if (mFile.open()) {
        mTemporary.reset(mFile.fileName());
        mChecked = std::make_unique<WriteCheckingDevice>(mFile);
        return true;
    }
    mError = QStringLiteral("%1: no temporary file for the PDF: %2")
                 .arg(mOutputName, mFile.errorString());
    return false;
}

QPainter* PdfPart::nextPage(QSize size)
{
    const FastDeflateScope fast; // a new page writes the one before
    if (!mWriter) {
        mWriter = std::make_unique<QPdfWriter>(mChecked.get());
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
    const double dots = dotsPerMM(mWriter->resolution());
    mPainter.setTransform(calibrationTransform(mCalibration, dots, dots), true);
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
    if (!ended || mChecked->failed() || !(mFile.flush() || mFile.flush()) ||
        mFile.error() != QFileDevice::NoError) {
        fail(QStringLiteral("the PDF could not be finished"));
        return false;
    }
    return true;
}

void PdfPart::fail(const QString& reason)
{
    // A write that failed (a full disk, a file size limit) is the cause; say it in the system's
    // words. (The second flush above gives a flush cut short its reason.)
    QString cause = reason;
    if (mChecked && mChecked->failed())
        cause = mChecked->errorString();
    else if (mFile.error() != QFileDevice::NoError)
        cause = mFile.errorString();
    mError = QStringLiteral("%1: %2").arg(mOutputName, cause);
}

QByteArrayView PdfPart::bytes()
{
    if (!mMapped && mFile.size() > 0)
        mMapped = mFile.map(0, mFile.size());
    return mMapped ? QByteArrayView(mMapped, mFile.size()) : QByteArrayView();
}

} // namespace vq
