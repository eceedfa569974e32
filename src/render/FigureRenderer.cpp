/*
 * Draws a template's figures onto a GdiCanvas for one page or card. DrawFigures makes one
 * FigurePainter per call, draws the background when asked, resets the brush and pen, then draws
 * each figure in order; any exception stops the drawing, is reported through the context's
 * reportError or a message box, and makes DrawFigures return false. For each figure, draw scales
 * and clamps its coordinates, sets pen, brush and font, fills or outlines it by kind, then draws
 * its text as a QR code, as one row per QSO of the group, or as a block of lines. The card record
 * is fetched at most once per call, when a figure first needs it.
 */
#include "FigureRenderer.h"

#include "render/QrCodeDrawing.h"
#include "utils/CodePage.h"
#include "utils/Messages.h"
#include "utils/Rounding.h"

#include <algorithm>
#include <climits>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <optional>
#include <typeinfo>

namespace vq {
namespace {

// Scaled coordinates are held within this bound, so sizes and sums of them never overflow
// whatever a damaged template holds; it lies far beyond any page.
constexpr int kCoordinateLimit = 1 << 26;
// Group rows beyond this are never on a page; the bound keeps a damaged QSO count from
// drawing rows for hours.
constexpr int kMaxGroupRows = 1000;
// Longest dash row of an empty group row, in characters.
constexpr int kMaxDashes = 4096;
// Boxes smaller than this on either axis get no fill, no outline and no picture.
constexpr int kMinFillSize = 5;
// Used for a round rectangle whose scaled curve size comes out as 0.
constexpr int kDefaultCurvePixels = 30;
constexpr int kRoundRectTextInset = 5;
constexpr int kGroupRowMaxChars = 255;

// Rounds half to even, then clamps to ±2^26 = ±67,108,864; for example 2.5 becomes 2, 3.5 becomes
// 4, and 1e9 becomes 67,108,864.
int clampCoordinate(long double value)
{
    return std::clamp(roundHalfEven(value), -kCoordinateLimit, kCoordinateLimit);
}

QString className(const std::type_info& type)
{
    // The demangled name is freed with std::free; if demangling fails (nonzero status), the raw
    // type name is used.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : type.name());
}

// The lines of a figure text: split at CR LF, LF or CR; a break at the very end starts no line.
QList<QByteArray> textLines(const QByteArray& text)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    // For "a\r\nb\r": the CR at 1 adds "a" and skips the LF, the CR at 4 adds "b", and start then
    // equals the size, so the result is {a, b}; "a\n\nb" gives {a, "", b}, and an empty text gives
    // no lines.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.append(text.sliced(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.sliced(start));
    return lines;
}

// `text` cut from its end, a character at a time, until it is narrower than `limit` or empty.
// Widths grow with the length, so the cut is found by bisection rather than one by one.
QString shortened(const GdiCanvas& canvas, const QString& text, int limit)
{
    if (canvas.textWidth(text) < limit)
        return text;
    qsizetype fits = 0;
    qsizetype tooWide = text.size();
    // tooWide is always a length that is too wide and fits only moves to lengths that fit; for 10
    // characters of which 6 fit, the middles are 5 (fits), 7 (too wide), 6 (fits), and the loop
    // stops with fits 6.
    while (tooWide - fits > 1) {
        const qsizetype middle = (fits + tooWide) / 2;
        if (canvas.textWidth(text.left(middle)) < limit)
            fits = middle;
        else
            tooWide = middle;
    }
    return text.left(fits);
}

struct Box
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// One DrawFigures call: the inputs and the card, read once when a figure first needs it.
class FigurePainter
{
public:
    FigurePainter(GdiCanvas& canvas, const DrawParams& params, const RenderContext& context)
        : mCanvas(canvas)
        , mParams(params)
        , mContext(context)
    {}

    void drawBackground();
    void draw(const TFigureObj& figure);

private:
    const CardRecord* card();
    // A figure drawn without a card counts as a group of 0 QSOs.
    int groupQsoCount() { return card() ? card()->qsoCount : 0; }
    QString expand(const QByteArray& text, int row);
    void fillShape(const TFigureObj& figure, bool roundRect, int x1, int y1, int x2, int y2);
    void drawBorders(const TFigureObj& figure, int x1, int y1, int x2, int y2);
    void drawBlockText(const TFigureObj& figure, const Box& box);
    void drawQrCode(const TFigureObj& figure, const Box& box);
    void drawGroupRows(const TFigureObj& figure, const Box& box);
    void drawGroupRow(const TFigureObj& figure, const Box& box, const QString& text, int row,
                      int spacing);

    GdiCanvas& mCanvas;
    const DrawParams& mParams;
    const RenderContext& mContext;
    // The record read by card(), kept so a card is fetched from the source once per DrawFigures
    // call.
    std::optional<CardRecord> mCard;
};

const CardRecord* FigurePainter::card()
{
    const CardSource* cards = mContext.macros.cards;
    // A negative QSOIndex or no card source means there is no card, and macros are expanded
    // without a record.
    if (mParams.QSOIndex < 0 || !cards)
        return nullptr;
    if (!mCard)
        mCard = cards->record(mParams.QSOIndex);
    return &*mCard;
}

QString FigurePainter::expand(const QByteArray& text, int row)
{
    // The card is looked up only for a text that contains '['; other texts are expanded with a
    // null record.
    const CardRecord* record = text.contains('[') ? card() : nullptr;
    return fromCodePage(ExpandMacros(text, row, mParams.QSOIndex, mParams.PageIndex,
                                     mParams.LastPageIndex, mContext.macros, record));
}

void FigurePainter::drawBackground()
{
    if (mContext.technicalInfo) {
        mContext.technicalInfo(mCanvas);
        return;
    }
    if (mContext.pageType != PageType::Labels && !mContext.BackgroundPicture.isNull())
        DrawPictureInBox(mContext.BackgroundPicture, mCanvas, 0, 0, mParams.PageWidth,
                         mParams.PageHeight);
}

void FigurePainter::draw(const TFigureObj& figure)
{
    const int penWidth = clampCoordinate(figure.LineWidth * mParams.XScale);
    // The product is clamped to the int range before conversion, since converting an out-of-range
    // long double to int is undefined.
    const int fontSize = static_cast<int>(
        std::clamp<long double>(figure.FontSize * mParams.FontScale, INT_MIN, INT_MAX));
    // The brush is set again in fillShape with the figure's own transparency, once the shape is
    // known to be large enough.
    mCanvas.setBrush(colorFromColorRef(figure.BrushColor), true);
    mCanvas.setPen(colorFromColorRef(figure.PenColor), penWidth, figure.LineStyle);
    mCanvas.setFont(fromCodePage(figure.FontName), fontSize, colorFromColorRef(figure.FontColor),
                    figure.FontStyle);

    const int x1 = clampCoordinate(figure.XBegin * mParams.XScale - mParams.XOffset);
    const int x2 = clampCoordinate(figure.XEnd * mParams.XScale - mParams.XOffset);
    const int y1 = clampCoordinate(figure.YBegin * mParams.YScale - mParams.YOffset);
    int y2 = clampCoordinate(figure.YEnd * mParams.YScale - mParams.YOffset);
    // On card pages the bottom becomes YBegin plus one text height per row, without the row
    // spacing: a text height of 20 with 3 QSOs and a scaled top of 100 gives y2 = 160.
    if (figure.FType == TFigureType::ftField && mParams.QSOIndex != -1 &&
        mContext.pageType != PageType::Log) {
        // The box grows to the rows of the group.
        const int rows = mContext.DrawEmptyLines ? mContext.QSOCountOnQSL : groupQsoCount();
        y2 = clampCoordinate(static_cast<long double>(mCanvas.textHeight()) * rows +
                             figure.YBegin * mParams.YScale - mParams.YOffset);
    }

    switch (figure.FType) {
    case TFigureType::ftLine:
        mCanvas.moveTo(x1, y1);
        mCanvas.lineTo(x2, y2);
        if (mParams.ShowSelection && figure.Selected) {
            DrawSelectionMark(mCanvas, x1, y1);
            DrawSelectionMark(mCanvas, x2, y2);
        }
        // A line ends here: it has no text, and its selection marks are only its two end points.
        return;
    case TFigureType::ftRoundRect:
        fillShape(figure, true, x1, y1, x2, y2);
        break;
    case TFigureType::ftSquare:
    case TFigureType::ftField:
        fillShape(figure, false, x1, y1, x2, y2);
        drawBorders(figure, x1, y1, x2, y2);
        break;
    case TFigureType::ftLabel:
        break;
    default:
        return; // placeholders and unknown kinds are not drawn
    }

    if (!figure.Text.isEmpty()) {
        // The inset is scaled by XScale and applied only to left and right: with XScale 2, the
        // text keeps 10 pixels from each side.
        const int inset = figure.FType == TFigureType::ftRoundRect
                              ? clampCoordinate(kRoundRectTextInset * mParams.XScale)
                              : 0;
        // The text box lies inside the pen width on all four sides.
        const Box box{x1 + penWidth + inset, y1 + penWidth, x2 - penWidth - inset, y2 - penWidth};
        if (IsQrCodeFigure(figure))
            drawQrCode(figure, box); // instead of the text
        else if (figure.FType == TFigureType::ftField)
            drawGroupRows(figure, box);
        else
            drawBlockText(figure, box);
    }
    if (mParams.ShowSelection && figure.Selected) {
        DrawSelectionMark(mCanvas, x1, y1);
        DrawSelectionMark(mCanvas, x2, y2);
        DrawSelectionMark(mCanvas, x1, y2);
        DrawSelectionMark(mCanvas, x2, y1);
    }
}

void FigurePainter::fillShape(const TFigureObj& figure, bool roundRect, int x1, int y1, int x2,
                              int y2)
{
    // The extents are inclusive: x1 = 10 with x2 = 14 gives width 5, which is filled, while x2 =
    // 13 gives 4 and draws nothing.
    const int width = x2 - x1 + 1;
    const int height = y2 - y1 + 1;
    if (width < kMinFillSize || height < kMinFillSize)
        return;
    if (!figure.BkgPicture.isNull())
        mCanvas.drawImage(x1, y1, width, height, figure.BkgPicture);
    // The picture is drawn first and the brush fill goes over it, so the flag FillsBox derives
    // from FillTransparent decides whether the fill hides the picture.
    mCanvas.setBrush(colorFromColorRef(figure.BrushColor), FillsBox(figure.FillTransparent));
    if (!roundRect) {
        // Right and bottom are passed one past x2 and y2, so the fill covers the inclusive end
        // pixels.
        mCanvas.fillRect(x1, y1, x2 + 1, y2 + 1);
        return;
    }
    int ellipseWidth = clampCoordinate(figure.XCurve * mParams.XScale);
    int ellipseHeight = clampCoordinate(figure.YCurve * mParams.YScale);
    if (ellipseWidth == 0)
        ellipseWidth = kDefaultCurvePixels;
    if (ellipseHeight == 0)
        ellipseHeight = kDefaultCurvePixels;
    mCanvas.roundRect(x1, y1, x2 + 1, y2 + 1, ellipseWidth, ellipseHeight);
}

void FigurePainter::drawBorders(const TFigureObj& figure, int x1, int y1, int x2, int y2)
{
    // The sides are ordered first, so borders sit on the box's outer edges even when the figure's
    // begin and end are swapped.
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2);
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    if (figure.LeftLine) {
        mCanvas.moveTo(left, bottom);
        mCanvas.lineTo(left, top);
    }
    if (figure.RightLine) {
        mCanvas.moveTo(right, top);
        mCanvas.lineTo(right, bottom);
    }
    if (figure.TopLine) {
        mCanvas.moveTo(left, top);
        mCanvas.lineTo(right, top);
    }
    if (figure.BottomLine) {
        mCanvas.moveTo(right, bottom);
        mCanvas.lineTo(left, bottom);
    }
}

void FigurePainter::drawBlockText(const TFigureObj& figure, const Box& box)
{
    const QList<QByteArray> lines = textLines(figure.Text);
    const qint64 count = lines.size();
    // Line positions are worked out in qint64, so h * j cannot overflow before clampCoordinate
    // bounds the result.
    for (qint64 j = 0; j < count; ++j) {
        QString s = expand(lines[j], 0);
        // Labels are never cut; other figures are cut to the box width, taken as an absolute value
        // in case the box is reversed.
        if (figure.FType != TFigureType::ftLabel)
            s = shortened(mCanvas, s, std::abs(box.right - box.left));
        const qint64 h = mCanvas.textHeight();
        const int w = mCanvas.textWidth(s);
        qint64 y = box.top + h * j;
        if (figure.VAlign == TVAlign::vaBottom)
            y = box.bottom - (count - j) * h;
        else if (figure.VAlign == TVAlign::vaCentre)
            y = roundHalfEven((box.bottom - (box.top + count * h)) / 2.0L) + box.top + h * j;
        int x = box.left;
        if (figure.HAlign == THAlign::haRight)
            x = box.right - w;
        else if (figure.HAlign == THAlign::haCentre)
            x = roundHalfEven((box.right - box.left - w) / 2.0L) + box.left;
        mCanvas.textOut(x, clampCoordinate(y), s);
    }
}

void FigurePainter::drawQrCode(const TFigureObj& figure, const Box& box)
{
    QrFigureContext qr;
    // Without a card the QR figure is treated as one QSO.
    qr.qsoCount = mParams.QSOIndex == -1 ? 1 : groupQsoCount();
    qr.expand = [this](const QByteArray& line, int row) { return expand(line, row); };
    // The call of the printed card is filled in only when failOnUndrawable is set; otherwise
    // printedCard stays empty.
    if (mContext.failOnUndrawable)
        qr.printedCard =
            card() ? fromCodePage(card()->text(mContext.macros.cards->fields().call)) : QString();
    DrawQrCodeFigure(mCanvas, figure,
                     QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom)), qr);
}

void FigurePainter::drawGroupRows(const TFigureObj& figure, const Box& box)
{
    // Log pages draw one row, a card draws one row per QSO of its group, and without a card the
    // layout's QSOCountOnQSL rows are drawn.
    int rows = mContext.QSOCountOnQSL;
    if (mContext.pageType == PageType::Log)
        rows = 1;
    else if (mParams.QSOIndex != -1)
        rows = groupQsoCount();
    rows = std::min(rows, kMaxGroupRows);
    const int spacing = clampCoordinate(mContext.PointsBetweenQSO * mParams.YScale);
    for (int r = 0; r < rows; ++r) {
        // Each row is first cut to 255 characters, which also bounds the width searches in
        // shortened.
        const QString s = expand(figure.Text, r).left(kGroupRowMaxChars);
        drawGroupRow(figure, box, shortened(mCanvas, s, box.right - box.left), r, spacing);
    }

    // Unused rows of a card show dashes as wide as the last used row. Log pages have one row
    // per card and nothing below it to fill.
    const int wanted = std::min(mContext.QSOCountOnQSL, kMaxGroupRows);
    // Dashes are drawn only with DrawEmptyLines set, when fewer rows were drawn than wanted, and
    // never on log pages.
    if (!mContext.DrawEmptyLines || rows >= wanted || mContext.pageType == PageType::Log)
        return;
    const int limit =
        std::min(mCanvas.textWidth(expand(figure.Text, rows - 1)), box.right - box.left - 2);
    QString dashes = QStringLiteral("-");
    // The row grows until it is at least as wide as the limit or 4096 characters long; a limit no
    // wider than one dash leaves a single dash.
    while (mCanvas.textWidth(dashes) < limit && dashes.size() < kMaxDashes)
        dashes.append(QLatin1Char('-'));
    for (int r = rows; r < wanted; ++r)
        drawGroupRow(figure, box, dashes, r, spacing);
}

void FigurePainter::drawGroupRow(const TFigureObj& figure, const Box& box, const QString& text,
                                 int row, int spacing)
{
    // Each row starts one text height plus the spacing below the one before: with height 20 and
    // spacing 4, row 2 starts 48 pixels below box.top.
    const int top =
        clampCoordinate(box.top + static_cast<long double>(mCanvas.textHeight() + spacing) * row);
    mCanvas.drawText(text, box.left, top, box.right, box.bottom, figure.HAlign, figure.VAlign);
}

void reportFailure(const RenderContext& context, const QString& text)
{
    // A reportError callback from the context takes precedence over the message box.
    if (context.reportError)
        context.reportError(text);
    else
        MSG(text, kCaptionError, kMbIconError);
}

} // namespace

bool DrawFigures(GdiCanvas& canvas, const TFigureArray& figures, const DrawParams& params,
                 const RenderContext& context)
{
    FigurePainter painter(canvas, params, context);
    try {
        if (params.DrawBackground)
            painter.drawBackground();
        canvas.setBrush(Qt::white, true);
        canvas.setPen(Qt::black, 1, TLineStyle::lsLine);
        for (const TFigureObj& figure : figures)
            painter.draw(figure);
        return true;
    } catch (const std::exception& e) {
        // The report is "ClassName = " with the demangled exception type, a CR LF, then what()
        // read as local 8-bit text.
        reportFailure(context, QStringLiteral("ClassName = ") + className(typeid(e)) +
                                   QStringLiteral("\r\n") + QString::fromLocal8Bit(e.what()));
    } catch (...) {
        reportFailure(context, QStringLiteral("ClassName = unknown\r\n"));
    }
    // Reached only after an exception; figures drawn before it stay on the canvas.
    return false;
}

void DrawSelectionMark(GdiCanvas& canvas, int x, int y)
{
    canvas.setBrush(Qt::white, true);
    canvas.setPen(Qt::red, 1, TLineStyle::lsLine);
    // A 7 by 7 pixel square around the point; it leaves the canvas's brush white and its pen red.
    canvas.rectangle(x - 3, y - 3, x + 3, y + 3);
}

void DrawPictureInBox(const QImage& picture, GdiCanvas& canvas, int x, int y, int width, int height)
{
    // Uses the same 5-pixel minimum that fillShape applies to figure boxes.
    if (width < kMinFillSize || height < kMinFillSize)
        return;
    canvas.drawImage(x, y, width, height, picture);
}

} // namespace vq
