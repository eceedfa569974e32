// Measuring a Label's text the way the renderer draws it.
#include "designer/LabelSize.h"

#include "designer/FigureEditing.h"
#include "render/GdiCanvas.h"
#include "utils/CodePage.h"

namespace vq {
namespace {

// The canvas only measures here; it never draws.
class MeasureOnlyTarget : public CanvasTarget
{
public:
    void drawLine(QPoint, QPoint, const QPen&) override {}
    void fillRect(const QRect&, const QColor&) override {}
    void drawRoundedRect(const QRect&, qreal, qreal, const QPen&, const QBrush&) override {}
    void drawRect(const QRect&, const QPen&, const QBrush&) override {}
    void drawText(QPoint, const QFont&, const QColor&, const QString&) override {}
    void drawImage(const QRect&, const QImage&) override {}
    void combineAnd(const QImage&) override {}
};

// Lines end at CR LF, LF or CR; a break at the very end starts no further line. Returns the
// number of lines and the first of the longest.
QByteArray longestLine(const QByteArray& text, qint64& lineCount)
{
    QByteArray longest;
    lineCount = 0;
    qsizetype start = 0;
    const auto take = [&](qsizetype end) {
        ++lineCount;
        if (end - start > longest.size())
            longest = text.sliced(start, end - start);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        take(i);
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        take(text.size());
    return longest;
}

} // namespace

bool SetXEndYEndForLabel(TFigureObj& figure, int fontDpi)
{
    if (figure.FType != TFigureType::ftLabel || figure.Text.isEmpty())
        return false;
    MeasureOnlyTarget target;
    GdiCanvas canvas(target, fontDpi);
    canvas.setFont(fromCodePage(figure.FontName), figure.FontSize, Qt::black, figure.FontStyle);
    qint64 lines = 0;
    const QByteArray longest = longestLine(figure.Text, lines);
    const qint32 xEnd =
        clampCoordinate(qint64(figure.XBegin) + canvas.textWidth(fromCodePage(longest)));
    const qint32 yEnd =
        clampCoordinate(qint64(figure.YBegin) + qint64(canvas.textHeight()) * lines);
    const bool changed = xEnd != figure.XEnd || yEnd != figure.YEnd;
    figure.XEnd = xEnd;
    figure.YEnd = yEnd;
    return changed;
}

} // namespace vq
