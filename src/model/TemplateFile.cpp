// The template file layout: a signature, the page settings, the pictures and the figure records.
#include "model/TemplateFile.h"

#include "model/BmpFile.h"
#include "model/ByteCursor.h"
#include "model/PageRanges.h"
#include "model/PictureBudget.h"
#include "utils/CodePage.h"
#include "utils/FileIo.h"
#include "utils/Messages.h"
#include "utils/Rounding.h"

#include <QBuffer>
#include <QtEndian>

#include <cstring>

namespace vq {
namespace {

// Each of these texts goes both to MSG and into TemplateReadInfo::errorString.
const QString kUnknownFormat = QStringLiteral("Unknown format!");
const QString kErrorLoad = QStringLiteral("Error load from file!");

// The prefix is "VELLOQUART" and four spaces, 14 bytes, and one version digit follows, so 14 + 1 =
// 15 bytes are compared.
constexpr int kSignatureSize = 15;
constexpr char kSignaturePrefix[] = "VELLOQUART    "; // the version digit follows
constexpr int kOldestFormat = 4;
constexpr int kFormNameCapacity = 50;
constexpr int kFormat4TextCapacity = 80;
constexpr int kFormat4FontNameCapacity = 100;
// A picture block whose stored size is 2^31 bytes or more fails the load before any of its bytes
// are taken.
constexpr qint64 kPictureSizeLimit = qint64(1) << 31;

// Bytes of a figure record without its variable parts (text bytes and picture block).
int minimumRecordSize(int format)
{
    // The 54 bytes are FType 1, font size, style and colour 12, two alignments 2, pen and brush
    // colours 8, line width 4, line style 1, four line flags 4, four coordinates 16,
    // FillTransparent 4, Selected 1 and the picture flag 1.
    constexpr int kFixedFields = 54; // every field but the texts and curves, picture flag included
    constexpr int kCurves = 8;
    constexpr int kTextLengths = 8;
    // Format 4 texts are fixed fields, a length byte and 80 bytes, then a length byte and 100
    // bytes, giving 236 in all. Later formats give each text an i32 length, giving 62, and format
    // 7 adds the two i32 curves, giving 70.
    if (format == kOldestFormat)
        return kFixedFields + 1 + kFormat4TextCapacity + 1 + kFormat4FontNameCapacity;
    return kFixedFields + kTextLengths + (format >= 7 ? kCurves : 0);
}

// The version digit of a known signature, or 0.
int signatureFormat(const QByteArray& signatureBytes)
{
    // Tries each version from 4 up to the written one. A short read or any other prefix matches
    // none and yields 0, which LoadFromStream reports as an unknown format.
    for (int format = kOldestFormat; format <= kTemplateWriteFormat; ++format) {
        const QByteArray signature = kSignaturePrefix + QByteArray::number(format);
        if (signatureBytes == signature)
            return format;
    }
    return 0;
}

// --- reading ---

class TemplateReader
{
public:
    // `page` and `info` are held by reference and must outlive the reader. Its PictureBudget
    // starts empty, so each reader counts the pictures of one template.
    TemplateReader(QIODevice& device, int format, PageDocument& page, int screenDpi,
                   TemplateReadInfo& info)
        : mCursor(device)
        , mFormat(format)
        , mPage(page)
        , mScreenDpi(screenDpi)
        , mInfo(info)
    {}

    // Reads everything after the signature, which the device has just passed; settings take
    // effect as they are read.
    void read(const PageDefaults& defaults)
    {
        // The kind is read raw. A value outside the page types skips the reset and leaves the
        // page's earlier kind and settings in place, and only a raw value equal to Labels makes
        // the label block follow.
        const qint32 type = mCursor.i32();
        if (IsPageType(type))
            ResetPage(mPage, PageType(type), defaults);
        readPaper();
        // Every format stores this slot, so it is always consumed to keep the cursor aligned.
        // Formats 4 and 5 then mark it -1, which turns rescaling off.
        mInfo.storedDpi = mCursor.i32();
        if (mFormat <= 5)
            mInfo.storedDpi = -1;
        // One slot serves both counts: the page's kind picks the field that takes it, and the raw
        // value is also kept in info for pageToJson.
        mInfo.storedQsoCount = mCursor.i32();
        (mPage.pageType == PageType::Log ? mPage.QSOCountOnPaper : mPage.QSOCountOnQSL) =
            mInfo.storedQsoCount;
        mPage.PointsBetweenQSO = mCursor.i32();
        mPage.GridStep = mCursor.i32();
        mPage.GridUnit = mCursor.i32();
        // Cleared first, so a clear flag leaves no picture from an earlier page.
        mPage.BackgroundPicture = QImage();
        if (mCursor.flag())
            mPage.BackgroundPicture = readPicture(QStringLiteral("BackgroundPicture"));
        if (type == qint32(PageType::Labels))
            readLabelBlock();
        mPage.figures = readFigures();
    }

private:
    void readPaper()
    {
        // The name is a fixed 50-byte field led by its length. All 50 bytes are taken whatever the
        // length, and a length over 50 fails the load.
        const int nameLength = mCursor.u8();
        const QByteArray name = mCursor.bytes(kFormNameCapacity);
        if (nameLength > kFormNameCapacity)
            throw TruncatedData();
        mPage.PageFormName = fromCodePage(name.left(nameLength));
        mPage.PageOrientation = mCursor.u8();
        mPage.PageWidthMM = mCursor.f64();
        mPage.PageHeightMM = mCursor.f64();
        mPage.MarginLeftMM = mCursor.f64();
        mPage.MarginTopMM = mCursor.f64();
        mPage.MarginRightMM = mCursor.f64();
        mPage.MarginBottomMM = mCursor.f64();
    }

    void readLabelBlock()
    {
        mPage.LabelLeftMarginMM = mCursor.f64();
        mPage.LabelTopMarginMM = mCursor.f64();
        mPage.LabelHorzStepMM = mCursor.f64();
        mPage.LabelVertStepMM = mCursor.f64();
        mPage.LabelWidthMM = mCursor.f64();
        mPage.LabelHeightMM = mCursor.f64();
        mPage.LabelColumns = mCursor.i32();
        mPage.LabelRows = mCursor.i32();
    }

    // A picture block. A picture beyond the budget is noted as left out and read as none.
    QImage readPicture(const QString& where)
    {
        // The block is an i64 size, then that many BMP bytes, as PictureBlock writes it.
        const qint64 size = mCursor.i64();
        if (size < 0 || size >= kPictureSizeLimit)
            throw TruncatedData();
        const QByteArray bmp = mCursor.bytes(size);
        // The bytes are taken before the budget decides. A refused picture therefore still leaves
        // the cursor after its block, and the rest of the page reads on.
        const QString refusal = ChargeBmp(bmp, mBudget);
        if (!refusal.isEmpty()) {
            mInfo.picturesLeftOut.append(where + QStringLiteral(": ") + refusal);
            return QImage();
        }
        // A picture the budget accepts but that does not decode fails the whole load, unlike a
        // refused one.
        const QImage picture = DecodeBmp(bmp);
        if (picture.isNull())
            throw TruncatedData();
        return picture;
    }

    TFigureArray readFigures()
    {
        // The count is checked against what remains before anything is reserved. For example, 1000
        // figures in format 7 need at least 70,000 bytes, so with fewer bytes left the load fails
        // at once.
        const qint32 count = mCursor.i32();
        if (count < 0 || qint64(count) * minimumRecordSize(mFormat) > mCursor.remaining())
            throw TruncatedData();
        TFigureArray figures;
        figures.reserve(count);
        for (qint32 index = 0; index < count; ++index) {
            figures.append(readFigure(index));
            // When several figures are selected, the last one read wins.
            if (figures.last().Selected)
                mInfo.selectedIndex = index;
        }
        return figures;
    }

    QByteArray readText(int format4Capacity)
    {
        // Format 4 takes the length byte and then the whole fixed field. For example, length 5
        // with capacity 80 takes 81 bytes and keeps the first 5.
        if (mFormat == kOldestFormat) {
            const int length = mCursor.u8();
            const QByteArray text = mCursor.bytes(format4Capacity);
            if (length > format4Capacity)
                throw TruncatedData();
            return text.left(length);
        }
        // Later formats take an i32 length and then that many bytes, as appendText writes them.
        return mCursor.bytes(mCursor.i32());
    }

    TFigureObj readFigure(qint32 index)
    {
        TFigureObj figure;
        figure.FType = TFigureType(mCursor.u8());
        figure.Text = readText(kFormat4TextCapacity);
        figure.FontName = readText(kFormat4FontNameCapacity);
        figure.FontSize = mCursor.i32();
        figure.FontStyle = mCursor.i32();
        figure.FontColor = mCursor.u32();
        figure.VAlign = TVAlign(mCursor.u8());
        figure.HAlign = THAlign(mCursor.u8());
        figure.PenColor = mCursor.u32();
        figure.BrushColor = mCursor.u32();
        figure.LineWidth = mCursor.i32();
        figure.LineStyle = TLineStyle(mCursor.u8());
        figure.LeftLine = mCursor.flag();
        figure.RightLine = mCursor.flag();
        figure.TopLine = mCursor.flag();
        figure.BottomLine = mCursor.flag();
        figure.XBegin = mCursor.i32();
        figure.YBegin = mCursor.i32();
        figure.XEnd = mCursor.i32();
        figure.YEnd = mCursor.i32();
        readCurves(figure);
        figure.FillTransparent = mCursor.i32();
        figure.Selected = mCursor.flag();
        // Runs before the picture flag is read. Only the four end points change; the curves keep
        // their stored values.
        rescale(figure);
        if (mCursor.flag())
            figure.BkgPicture = readPicture(QStringLiteral("Figures[%1].BkgPicture").arg(index));
        return figure;
    }

    void readCurves(TFigureObj& figure)
    {
        if (mFormat >= 7) {
            figure.XCurve = mCursor.i32();
            figure.YCurve = mCursor.i32();
            return;
        }
        // Formats before 7 store no curves. A round rectangle gets kDefaultCurve on both axes, and
        // every other figure gets 0.
        const qint32 curve = figure.FType == TFigureType::ftRoundRect ? kDefaultCurve : 0;
        figure.XCurve = curve;
        figure.YCurve = curve;
    }

    // Figures are stored in the writer's page pixels; the horizontal factor serves both axes.
    void rescale(TFigureObj& figure) const
    {
        // Formats 4 and 5 carry storedDpi -1, and a zero or equal resolution leaves the
        // coordinates as stored.
        if (mFormat < 6 || mInfo.storedDpi <= 0 || mScreenDpi <= 0 || mInfo.storedDpi == mScreenDpi)
            return;
        // Dividing by stored/screen scales by screen/stored. Stored 120 and screen 96 give a
        // factor of 1.25, so XBegin 250 becomes 200. A tie rounds to even: 5 with a factor of 2 is
        // 2.5, which becomes 2.
        const long double factor = static_cast<long double>(mInfo.storedDpi) / mScreenDpi;
        for (qint32* coordinate : {&figure.XBegin, &figure.XEnd, &figure.YBegin, &figure.YEnd})
            *coordinate = roundHalfEven(*coordinate / factor);
    }

    ByteCursor mCursor;
    int mFormat;
    PageDocument& mPage;
    int mScreenDpi;
    TemplateReadInfo& mInfo;
    // One budget covers the background and every figure picture of this template.
    PictureBudget mBudget;
};

// One message for the pictures a read left out; the first few are named.
QString leftOutMessage(const QStringList& leftOut)
{
    // With 13 pictures left out, 10 are named and "... and 3 more" ends the message.
    constexpr int kNamed = 10;
    QString message = QStringLiteral("Pictures left out of the template:");
    for (const QString& line : leftOut.mid(0, kNamed))
        message += QLatin1Char('\n') + line;
    if (leftOut.size() > kNamed)
        message += QStringLiteral("\n... and %1 more").arg(leftOut.size() - kNamed);
    return message;
}

// --- writing ---

void appendI32(QByteArray& out, qint32 value)
{
    // Every multi-byte number is written little-endian.
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void appendU8(QByteArray& out, quint8 value)
{
    out.append(char(value));
}

void appendF64(QByteArray& out, double value)
{
    // The double's bit pattern is copied into an integer, so its eight bytes go out unchanged in
    // little-endian order.
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[8];
    qToLittleEndian(bits, bytes);
    out.append(bytes, 8);
}

void appendText(QByteArray& out, const QByteArray& text)
{
    // Always the length-prefixed text layout of the later formats, never the fixed fields of
    // format 4.
    appendI32(out, qint32(text.size()));
    out.append(text);
}

void appendPicture(QByteArray& out, const QImage& picture)
{
    // A flag byte of 1 is followed by a picture block. A null picture writes only the 0 flag,
    // which the reader takes as no picture.
    appendU8(out, picture.isNull() ? 0 : 1);
    if (!picture.isNull())
        out.append(PictureBlock(picture));
}

void appendFormName(QByteArray& out, const QString& name)
{
    // The encoded name is cut to 50 bytes and padded with zeros, so the field is always 51 bytes.
    // For example, a 12-byte name writes its length 12, its 12 bytes and 38 zeros.
    const QByteArray bytes = toCodePage(name).left(kFormNameCapacity);
    appendU8(out, quint8(bytes.size()));
    out.append(bytes);
    out.append(kFormNameCapacity - bytes.size(), '\0');
}

void appendFigure(QByteArray& out, const TFigureObj& figure)
{
    // Fields go in the order readFigure reads them for format 7: curves included, and the picture
    // flag and block last.
    appendU8(out, quint8(figure.FType));
    appendText(out, figure.Text);
    appendText(out, figure.FontName);
    appendI32(out, figure.FontSize);
    appendI32(out, figure.FontStyle);
    appendI32(out, qint32(figure.FontColor));
    appendU8(out, quint8(figure.VAlign));
    appendU8(out, quint8(figure.HAlign));
    appendI32(out, qint32(figure.PenColor));
    appendI32(out, qint32(figure.BrushColor));
    appendI32(out, figure.LineWidth);
    appendU8(out, quint8(figure.LineStyle));
    appendU8(out, figure.LeftLine);
    appendU8(out, figure.RightLine);
    appendU8(out, figure.TopLine);
    appendU8(out, figure.BottomLine);
    appendI32(out, figure.XBegin);
    appendI32(out, figure.YBegin);
    appendI32(out, figure.XEnd);
    appendI32(out, figure.YEnd);
    appendI32(out, figure.XCurve);
    appendI32(out, figure.YCurve);
    appendI32(out, figure.FillTransparent);
    appendU8(out, figure.Selected);
    appendPicture(out, figure.BkgPicture);
}

QByteArray templateBytes(const PageDocument& page, int screenDpi)
{
    // The fields after the signature follow the order TemplateReader::read expects.
    QByteArray out = kSignaturePrefix + QByteArray::number(kTemplateWriteFormat);
    appendI32(out, qint32(page.pageType));
    appendFormName(out, page.PageFormName);
    appendU8(out, page.PageOrientation);
    for (double mm : {page.PageWidthMM, page.PageHeightMM, page.MarginLeftMM, page.MarginTopMM,
                      page.MarginRightMM, page.MarginBottomMM})
        appendF64(out, mm);
    // The caller's screen resolution becomes the stored one, so a reader at a different resolution
    // rescales the figures.
    appendI32(out, screenDpi);
    // This is the single slot the reader fills; the page's kind picks which count is written.
    appendI32(out, page.pageType == PageType::Log ? page.QSOCountOnPaper : page.QSOCountOnQSL);
    appendI32(out, page.PointsBetweenQSO);
    appendI32(out, page.GridStep);
    appendI32(out, page.GridUnit);
    appendPicture(out, page.BackgroundPicture);
    // Matches the reader, which reads this block only when the stored kind is Labels.
    if (page.pageType == PageType::Labels) {
        for (double mm : {page.LabelLeftMarginMM, page.LabelTopMarginMM, page.LabelHorzStepMM,
                          page.LabelVertStepMM, page.LabelWidthMM, page.LabelHeightMM})
            appendF64(out, mm);
        appendI32(out, page.LabelColumns);
        appendI32(out, page.LabelRows);
    }
    appendI32(out, qint32(page.figures.size()));
    for (const TFigureObj& figure : page.figures)
        appendFigure(out, figure);
    return out;
}

} // namespace

QByteArray PictureBlock(const QImage& picture)
{
    const QByteArray bmp = EncodeBmp(picture);
    // The 8 bytes hold the BMP size as a little-endian i64.
    QByteArray block(8, Qt::Uninitialized);
    qToLittleEndian(qint64(bmp.size()), block.data());
    return block + bmp;
}

bool LoadFromStream(QIODevice& device, PageDocument& page, int screenDpi,
                    const PageDefaults& defaults, TemplateReadInfo* info)
{
    // ownInfo gives the reader a place to write when the caller passes no info. Either way it
    // starts reset.
    TemplateReadInfo ownInfo;
    TemplateReadInfo& result = info ? *info : ownInfo;
    result = TemplateReadInfo();
    if (device.isSequential()) {
        // The reader measures what remains, which a stream cannot tell: read it whole first.
        QBuffer buffer;
        buffer.setData(device.readAll());
        buffer.open(QIODevice::ReadOnly);
        // The buffer is seekable, and the caller's info is passed on and reset again in the nested
        // call.
        return LoadFromStream(buffer, page, screenDpi, defaults, info);
    }
    // Reading always starts at the device's beginning, whatever its position.
    device.seek(0);
    result.format = signatureFormat(device.read(kSignatureSize));
    if (result.format == 0) {
        result.errorString = kUnknownFormat;
        MSG(kUnknownFormat, kCaptionError, kMbOk);
        return false;
    }
    try {
        TemplateReader(device, result.format, page, screenDpi, result).read(defaults);
        // Runs only after every field has been read without error.
        HoldPageToRanges(page);
        // A load with pictures left out still returns true after this message.
        if (!result.picturesLeftOut.isEmpty())
            MSG(leftOutMessage(result.picturesLeftOut), kCaptionError, kMbOk);
    } catch (const TruncatedData&) {
        // Settings read before the error stay on the page. Only the figures go, and no figure
        // counts as selected.
        page.figures.clear();
        result.selectedIndex = -1;
        result.errorString = kErrorLoad;
        MSG(kErrorLoad, kCaptionError, kMbOk);
        return false;
    }
    return true;
}

bool SaveToStream(QIODevice& device, const PageDocument& page, int screenDpi)
{
    // The whole template is built in memory, then handed to writeFully in one piece.
    return writeFully(device, templateBytes(page, screenDpi));
}

} // namespace vq
