// Converting a page to and from JSON, field by field under the names the model uses.
#include "model/TemplateJson.h"

#include "model/BmpFile.h"
#include "model/PageRanges.h"
#include "model/PictureBudget.h"
#include "utils/CodePage.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace vq {
namespace {

// Names of the page's millimetre settings that every page has, and those of label pages.
const char* const kPaperKeys[] = {"PageWidthMM", "PageHeightMM",  "MarginLeftMM",
                                  "MarginTopMM", "MarginRightMM", "MarginBottomMM"};
// Both key lists must keep the order of paperField and labelField, since each key is matched to
// its field by position.
const char* const kLabelKeys[] = {"LabelLeftMarginMM", "LabelTopMarginMM", "LabelHorzStepMM",
                                  "LabelVertStepMM",   "LabelWidthMM",     "LabelHeightMM"};

// The page's field under kPaperKeys[index]; `Page` is PageDocument, const or not.
template<typename Page> auto paperField(Page& page, int index)
{
    // decltype yields const double* for a const page and double* otherwise, so the same helper
    // serves pageToJson and pageFromJson. `index` must be from 0 to 5.
    decltype(&page.PageWidthMM) fields[] = {&page.PageWidthMM,   &page.PageHeightMM,
                                            &page.MarginLeftMM,  &page.MarginTopMM,
                                            &page.MarginRightMM, &page.MarginBottomMM};
    return fields[index];
}

// The page's field under kLabelKeys[index].
template<typename Page> auto labelField(Page& page, int index)
{
    // Same scheme as paperField for the six label fields; `index` must be from 0 to 5.
    decltype(&page.LabelLeftMarginMM) fields[] = {&page.LabelLeftMarginMM, &page.LabelTopMarginMM,
                                                  &page.LabelHorzStepMM,   &page.LabelVertStepMM,
                                                  &page.LabelWidthMM,      &page.LabelHeightMM};
    return fields[index];
}

QString qsoCountKey(PageType type)
{
    // Log pages keep their count under QSOCountOnPaper; every other kind uses QSOCountOnQSL.
    return type == PageType::Log ? QStringLiteral("QSOCountOnPaper")
                                 : QStringLiteral("QSOCountOnQSL");
}

// --- to JSON ---

// The text that stands for a picture's BMP file image in the JSON.
using BmpText = std::function<QString(const QImage&)>;

// Puts the whole BMP file image into the JSON value at once. WriteTemplateJson uses marks instead,
// so it can write each picture out in chunks.
QString base64Bmp(const QImage& picture)
{
    return QString::fromLatin1(EncodeBmp(picture).toBase64());
}

QJsonValue pictureToJson(const QImage& picture, const BmpText& bmpText)
{
    // A null picture becomes JSON null, which JsonFields::picture reads back as no picture.
    if (picture.isNull())
        return QJsonValue::Null;
    // Width, Height and BitCount repeat what the Bmp holds; JsonFields::picture checks them
    // against the decoded picture.
    return QJsonObject{{"Width", picture.width()},
                       {"Height", picture.height()},
                       {"BitCount", PictureBitCount(picture)},
                       {"Bmp", bmpText(picture)}};
}

QJsonObject figureToJson(const TFigureObj& figure, const BmpText& bmpText)
{
    // Colours are widened to qint64 so values above the qint32 range stay positive, matching
    // colour()'s range of 0 to 2^32 - 1. Texts go from the code page to Unicode here, and back
    // through toCodePage on reading.
    return QJsonObject{{"FType", int(figure.FType)},
                       {"Text", fromCodePage(figure.Text)},
                       {"FontName", fromCodePage(figure.FontName)},
                       {"FontSize", figure.FontSize},
                       {"FontStyle", figure.FontStyle},
                       {"FontColor", qint64(figure.FontColor)},
                       {"VAlign", int(figure.VAlign)},
                       {"HAlign", int(figure.HAlign)},
                       {"BkgPicture", pictureToJson(figure.BkgPicture, bmpText)},
                       {"PenColor", qint64(figure.PenColor)},
                       {"BrushColor", qint64(figure.BrushColor)},
                       {"LineWidth", figure.LineWidth},
                       {"LineStyle", int(figure.LineStyle)},
                       {"LeftLine", figure.LeftLine},
                       {"RightLine", figure.RightLine},
                       {"TopLine", figure.TopLine},
                       {"BottomLine", figure.BottomLine},
                       {"XBegin", figure.XBegin},
                       {"YBegin", figure.YBegin},
                       {"XEnd", figure.XEnd},
                       {"YEnd", figure.YEnd},
                       {"XCurve", figure.XCurve},
                       {"YCurve", figure.YCurve},
                       {"FillTransparent", figure.FillTransparent},
                       {"Selected", figure.Selected}};
}

// --- from JSON ---

// Thrown with the message for the user when a value cannot be taken.
class JsonValueError : public std::runtime_error
{
public:
    // The user's message is carried in what() as UTF-8; TemplateFromJson turns it back into a
    // QString.
    explicit JsonValueError(const QString& message)
        : std::runtime_error(message.toStdString())
    {}
};

// Typed reads from one JSON object. A missing key gives the fallback; a present key must have the
// right JSON type and range, or fail throws. The object is held by reference, so it must outlive
// these fields.
class JsonFields
{
public:
    // Pictures are counted against `budget` when one is given.
    JsonFields(const QJsonObject& object, QString where, PictureBudget* budget = nullptr)
        : mObject(object)
        , mWhere(std::move(where))
        , mBudget(budget)
    {}

    // A missing key returns `fallback` unchecked. Otherwise the value must be a JSON number with
    // no fraction, within min..max: 3.5 fails anywhere, and 256 fails for u8's 0 to 255.
    // Non-numbers are caught by isDouble before the NaN is compared.
    qint64 integer(const char* key, qint64 fallback, qint64 min, qint64 max) const
    {
        const QJsonValue value = mObject.value(QLatin1String(key));
        if (value.isUndefined())
            return fallback;
        const double number = value.toDouble(std::numeric_limits<double>::quiet_NaN());
        if (!value.isDouble() || number != std::floor(number) || number < double(min) ||
            number > double(max))
            fail(key, QStringLiteral("an integer from %1 to %2").arg(min).arg(max));
        return qint64(number);
    }
    qint32 i32(const char* key, qint32 fallback) const
    {
        return qint32(integer(key, fallback, std::numeric_limits<qint32>::min(),
                              std::numeric_limits<qint32>::max()));
    }
    quint8 u8(const char* key, quint8 fallback) const
    {
        return quint8(integer(key, fallback, 0, 255));
    }
    quint32 colour(const char* key, quint32 fallback) const
    {
        return quint32(integer(key, fallback, 0, std::numeric_limits<quint32>::max()));
    }
    // Any JSON number passes, fractions included, with no range check.
    double real(const char* key, double fallback) const
    {
        const QJsonValue value = mObject.value(QLatin1String(key));
        if (value.isUndefined())
            return fallback;
        if (!value.isDouble())
            fail(key, QStringLiteral("a number"));
        return value.toDouble();
    }
    bool flag(const char* key, bool fallback) const
    {
        const QJsonValue value = mObject.value(QLatin1String(key));
        if (value.isUndefined())
            return fallback;
        if (!value.isBool())
            fail(key, QStringLiteral("true or false"));
        return value.toBool();
    }
    QString text(const char* key, const QString& fallback) const
    {
        const QJsonValue value = mObject.value(QLatin1String(key));
        if (value.isUndefined())
            return fallback;
        if (!value.isString())
            fail(key, QStringLiteral("a string"));
        return value.toString();
    }
    QImage picture(const char* key) const;
    // A missing key gives an empty array, so a page without "Figures" has no figures.
    QJsonArray array(const char* key) const
    {
        const QJsonValue value = mObject.value(QLatin1String(key));
        if (value.isUndefined())
            return QJsonArray();
        if (!value.isArray())
            fail(key, QStringLiteral("an array"));
        return value.toArray();
    }

    // mWhere prefixes the key. With where "Figures[2].", a bad font size reads
    // Figures[2]."FontSize" must be an integer from ... to .... The page-level fields have an
    // empty where, so their messages start at the key.
    [[noreturn]] void fail(const char* key, const QString& expected) const
    {
        throw JsonValueError(QStringLiteral("%1\"%2\" must be %3").arg(mWhere, key, expected));
    }

private:
    const QJsonObject& mObject;
    QString mWhere;
    PictureBudget* mBudget;
};

// A missing or null value means no picture. Otherwise it must be a picture object whose "Bmp"
// base64 text decodes and whose size fields match.
QImage JsonFields::picture(const char* key) const
{
    const QJsonValue value = mObject.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return QImage();
    if (!value.isObject())
        fail(key, QStringLiteral("null or a picture object"));
    const QJsonObject object = value.toObject();
    const QJsonValue bmp = object.value(QLatin1String("Bmp"));
    // A missing or non-string Bmp gives empty bytes here; unless the budget refuses first, it
    // fails below with the "no Bmp text" reason.
    const QByteArray bytes = QByteArray::fromBase64(bmp.toString().toLatin1());
    // Refused as a later read of the written template would refuse it.
    const QString refusal = mBudget ? ChargeBmp(bytes, *mBudget) : QString();
    if (!refusal.isEmpty())
        throw JsonValueError(QStringLiteral("%1\"%2\": %3").arg(mWhere, key, refusal));
    QString reason = QStringLiteral("no \"Bmp\" text");
    const QImage picture = bmp.isString() ? DecodeBmp(bytes, &reason) : QImage();
    if (picture.isNull())
        fail(key,
             QStringLiteral("a picture whose \"Bmp\" is a BMP file image in base64: ") + reason);
    // A second JsonFields, with no where and no budget, reads the size fields. Missing ones
    // default to the decoded values and so always match, while a value of the wrong type fails
    // with a message naming only the inner key.
    const JsonFields fields(object, QString());
    if (fields.integer("Width", picture.width(), 0, INT_MAX) != picture.width() ||
        fields.integer("Height", picture.height(), 0, INT_MAX) != picture.height() ||
        fields.integer("BitCount", PictureBitCount(picture), 0, 32) != PictureBitCount(picture))
        fail(key, QStringLiteral("a picture whose Width, Height and BitCount match its \"Bmp\""));
    return picture;
}

// Missing keys take 0, false or empty text. `budget` is shared across the page, so every picture
// counts against one total.
TFigureObj figureFromJson(const QJsonValue& value, int index, PictureBudget& budget)
{
    const QString where = QStringLiteral("Figures[%1].").arg(index);
    // The message drops the trailing dot, for example "Figures[3] must be an object".
    if (!value.isObject())
        throw JsonValueError(where.chopped(1) + QStringLiteral(" must be an object"));
    const QJsonObject object = value.toObject();
    const JsonFields in(object, where, &budget);
    TFigureObj figure;
    figure.FType = TFigureType(in.u8("FType", 0));
    figure.Text = toCodePage(in.text("Text", QString()));
    figure.FontName = toCodePage(in.text("FontName", QString()));
    figure.FontSize = in.i32("FontSize", 0);
    figure.FontStyle = in.i32("FontStyle", 0);
    figure.FontColor = in.colour("FontColor", 0);
    figure.VAlign = TVAlign(in.u8("VAlign", 0));
    figure.HAlign = THAlign(in.u8("HAlign", 0));
    figure.BkgPicture = in.picture("BkgPicture");
    figure.PenColor = in.colour("PenColor", 0);
    figure.BrushColor = in.colour("BrushColor", 0);
    figure.LineWidth = in.i32("LineWidth", 0);
    figure.LineStyle = TLineStyle(in.u8("LineStyle", 0));
    figure.LeftLine = in.flag("LeftLine", false);
    figure.RightLine = in.flag("RightLine", false);
    figure.TopLine = in.flag("TopLine", false);
    figure.BottomLine = in.flag("BottomLine", false);
    figure.XBegin = in.i32("XBegin", 0);
    figure.YBegin = in.i32("YBegin", 0);
    figure.XEnd = in.i32("XEnd", 0);
    figure.YEnd = in.i32("YEnd", 0);
    figure.XCurve = in.i32("XCurve", 0);
    figure.YCurve = in.i32("YCurve", 0);
    figure.FillTransparent = in.i32("FillTransparent", 0);
    figure.Selected = in.flag("Selected", false);
    return figure;
}

void pageFromJson(const QJsonObject& json, PageDocument& page)
{
    // One budget covers the background and all figures, as TemplateReader keeps one per template.
    PictureBudget budget;
    const JsonFields in(json, QString(), &budget);
    // Starting from a default PageDocument, each missing key keeps that default, not any setting
    // of an earlier page.
    page = PageDocument();
    // PageType must be 1 to 3; a missing one means QslCard.
    page.pageType = PageType(in.integer("PageType", qint32(PageType::QslCard), 1, 3));
    const QString formName = in.text("PageFormName", page.PageFormName);
    // The binary form-name field holds at most 50 code-page bytes. A longer name fails here
    // instead of being cut by appendFormName: 51 bytes fails, 50 passes.
    if (toCodePage(formName).size() > 50)
        in.fail("PageFormName", QStringLiteral("at most 50 characters"));
    page.PageFormName = formName;
    page.PageOrientation = in.u8("PageOrientation", page.PageOrientation);
    for (int i = 0; i < int(std::size(kPaperKeys)); ++i)
        *paperField(page, i) = in.real(kPaperKeys[i], *paperField(page, i));
    // The key and field follow the page type just read, so a Log page reads QSOCountOnPaper and
    // every other kind reads QSOCountOnQSL.
    qint32& qsoCount = page.pageType == PageType::Log ? page.QSOCountOnPaper : page.QSOCountOnQSL;
    qsoCount = in.i32(qPrintable(qsoCountKey(page.pageType)), qsoCount);
    page.PointsBetweenQSO = in.i32("PointsBetweenQSO", page.PointsBetweenQSO);
    page.GridStep = in.i32("GridStep", page.GridStep);
    page.GridUnit = in.i32("GridUnit", page.GridUnit);
    page.BackgroundPicture = in.picture("BackgroundPicture");
    // Label fields are read for every kind of page. pageToJson writes them only for label pages,
    // so other pages keep the defaults.
    for (int i = 0; i < int(std::size(kLabelKeys)); ++i)
        *labelField(page, i) = in.real(kLabelKeys[i], *labelField(page, i));
    page.LabelColumns = in.i32("LabelColumns", page.LabelColumns);
    page.LabelRows = in.i32("LabelRows", page.LabelRows);
    const QJsonArray figures = in.array("Figures");
    // Index i names the figure in error messages.
    for (int i = 0; i < figures.size(); ++i)
        page.figures.append(figureFromJson(figures[i], i, budget));
}

QJsonObject pageToJson(const PageDocument& page, const TemplateReadInfo& info,
                       const BmpText& bmpText)
{
    // Format and ScreenDpiWidth come from the read info, and pageFromJson reads neither.
    // ScreenDpiWidth is -1 for formats 4 and 5.
    QJsonObject json{{"Format", info.format},
                     {"PageType", qint32(page.pageType)},
                     {"PageFormName", page.PageFormName},
                     {"PageOrientation", page.PageOrientation},
                     {"ScreenDpiWidth", info.storedDpi},
                     {"PointsBetweenQSO", page.PointsBetweenQSO},
                     {"GridStep", page.GridStep},
                     {"GridUnit", page.GridUnit},
                     {"BackgroundPicture", pictureToJson(page.BackgroundPicture, bmpText)}};
    for (int i = 0; i < int(std::size(kPaperKeys)); ++i)
        json.insert(QLatin1String(kPaperKeys[i]), *paperField(page, i));
    // The count is the value read from the file, not the page's field, so it shows what was stored
    // before HoldPageToRanges ran.
    json.insert(qsoCountKey(page.pageType), info.storedQsoCount);
    // Like the binary file, only label pages carry the label block.
    if (page.pageType == PageType::Labels) {
        for (int i = 0; i < int(std::size(kLabelKeys)); ++i)
            json.insert(QLatin1String(kLabelKeys[i]), *labelField(page, i));
        json.insert(QStringLiteral("LabelColumns"), page.LabelColumns);
        json.insert(QStringLiteral("LabelRows"), page.LabelRows);
    }
    QJsonArray figures;
    for (const TFigureObj& figure : page.figures)
        figures.append(figureToJson(figure, bmpText));
    json.insert(QStringLiteral("Figures"), figures);
    return json;
}

bool writeAll(QIODevice& out, QByteArrayView bytes)
{
    // True only when the device takes every byte; a short write or an error of -1 gives false.
    return out.write(bytes.data(), bytes.size()) == bytes.size();
}

// The BMP file image of `picture` in base64, a few megabytes at a time.
bool writeBase64Bmp(QIODevice& out, const QImage& picture)
{
    // Each 3 MiB chunk turns into exactly 4 MiB of base64 with no '=' padding, so the joined
    // chunks equal the base64 of the whole image. Only the last chunk may pad.
    constexpr qsizetype kChunk = 3 * 1024 * 1024; // a multiple of 3: no padding inside
    const QByteArray bmp = EncodeBmp(picture);
    // An empty image writes nothing.
    for (qsizetype at = 0; at < bmp.size(); at += kChunk)
        if (!writeAll(out, bmp.mid(at, kChunk).toBase64()))
            return false;
    return true;
}

// Stands for a picture in the document until it is written: U+FFFF comes from no code page
// text, so the marks are the only ones in the document.
const QString kPictureMark = QString(QChar(0xFFFF));

} // namespace

QJsonObject TemplateToJson(const PageDocument& page, const TemplateReadInfo& info)
{
    // The base64 text of every picture is built into the object itself.
    return pageToJson(page, info, base64Bmp);
}

bool WriteTemplateJson(QIODevice& out, const PageDocument& page, const TemplateReadInfo& info)
{
    QList<QImage> pictures;
    // Each picture is recorded and replaced in the text by U+FFFF, its index and U+FFFF. The first
    // picture pageToJson visits becomes mark 0, the second mark 1.
    const BmpText mark = [&pictures](const QImage& picture) {
        pictures.append(picture);
        return kPictureMark + QString::number(pictures.size() - 1) + kPictureMark;
    };
    const QByteArray document =
        QJsonDocument(pageToJson(page, info, mark)).toJson(QJsonDocument::Indented);
    // The marks are searched for as UTF-8 bytes in the indented document.
    const QByteArray markBytes = kPictureMark.toUtf8();
    qsizetype at = 0;
    // Each pass writes the text up to a mark, then the picture's base64 in its place, and resumes
    // after the closing mark. The text after the last mark is written at the end.
    for (qsizetype start; (start = document.indexOf(markBytes, at)) >= 0;) {
        const qsizetype number = start + markBytes.size();
        const qsizetype end = document.indexOf(markBytes, number);
        // The digits between the two marks are the index the lambda gave.
        const QImage& picture = pictures.at(document.mid(number, end - number).toInt());
        if (!writeAll(out, QByteArrayView(document).sliced(at, start - at)) ||
            !writeBase64Bmp(out, picture))
            return false;
        at = end + markBytes.size();
    }
    return writeAll(out, QByteArrayView(document).sliced(at));
}

bool TemplateFromJson(const QJsonObject& json, PageDocument& page, QString* error)
{
    // The page is built in a local copy, so on any JsonValueError the caller's page is left
    // untouched.
    try {
        PageDocument built;
        pageFromJson(json, built);
        HoldPageToRanges(built);
        page = std::move(built);
        return true;
    } catch (const JsonValueError& failure) {
        // With no `error` given, the message is dropped and only false reports the failure.
        if (error)
            *error = QString::fromStdString(failure.what());
        return false;
    }
}

} // namespace vq
